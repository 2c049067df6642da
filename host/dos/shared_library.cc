/*
 * Wraps dlfcn; RTLD_NOW makes an unresolved symbol fail the load itself.
 */
#include "host/dos/shared_library.h"

#include <dlfcn.h>

namespace dos {

void* LoadLibrary(const char* file_name) { return dlopen(file_name, RTLD_NOW | RTLD_LOCAL); }

void* LibraryFunction(void* library, const char* name) { return dlsym(library, name); }

void UnloadLibrary(void* library) { dlclose(library); }

std::string LibraryError() {
  // dlerror clears the message, so a second call gives "".
  const char* error = dlerror();
  return error ? error : "";
}

}  // namespace dos
