/*
 * Opens a shared library on construction and, when that fails, words the reason at once, with the
 * package that brings it.
 */
#include "editor/library_load.h"

namespace editor {

LibraryLoad::LibraryLoad(const char* file, const char* package)
    : file_(file), handle_(dos::LoadLibrary(file)) {
  if (!handle_)
    error_ = std::string(file) + " (Debian package " + package +
             ") cannot be loaded: " + dos::LibraryError();
}

}  // namespace editor
