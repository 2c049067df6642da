// A library that a command loads when it runs (libical, libcurl, libxml2), so that nothing
// links it and the package only recommends it: opened by its file name, its functions found
// by name, and why it cannot serve said in one line.
#ifndef EDITOR_LIBRARY_LOAD_H_
#define EDITOR_LIBRARY_LOAD_H_

#include <string>

#include "host/dos/shared_library.h"

namespace editor {

class LibraryLoad {
 public:
  // file as the loader finds it ("libcurl.so.4"), package the Debian package that brings it.
  LibraryLoad(const char* file, const char* package);
  // Sets *pointer to the function of that name, unless the library has failed already; the
  // first one it lacks is the error.
  template <typename Pointer>
  void Find(const char* name, Pointer* pointer) {
    if (handle_ && error_.empty() && !dos::LibraryFunction(handle_, name, pointer))
      error_ = std::string(file_) + " lacks " + name;
  }
  // "" while the library serves, else why not.
  const std::string& error() const { return error_; }

 private:
  const char* file_;
  void* handle_;
  std::string error_;
};

}  // namespace editor

#endif  // EDITOR_LIBRARY_LOAD_H_
