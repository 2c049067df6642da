// Shared libraries loaded only when a feature needs them, so that a program's start maps
// none of them, and their functions found by name.
#ifndef HOST_DOS_SHARED_LIBRARY_H_
#define HOST_DOS_SHARED_LIBRARY_H_

#include <string>

namespace dos {

// The library by its file name ("libical.so.3"), looked up where the system keeps its
// libraries; nullptr when it cannot be loaded.
void* LoadLibrary(const char* file_name);
// A function of a loaded library; nullptr when it has none of that name.
void* LibraryFunction(void* library, const char* name);
// The same, or a variable's address, as a pointer of its own type; false when it is missing.
template <typename Pointer>
bool LibraryFunction(void* library, const char* name, Pointer* pointer) {
  void* found = LibraryFunction(library, name);
  *pointer = reinterpret_cast<Pointer>(found);
  return found != nullptr;
}
// Lets go of a library loaded by LoadLibrary (one that lacks what was looked for).
void UnloadLibrary(void* library);
// Why the last load or look-up failed.
std::string LibraryError();

}  // namespace dos

#endif  // HOST_DOS_SHARED_LIBRARY_H_
