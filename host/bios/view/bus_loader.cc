#include "host/bios/view/bus_loader.h"

#include "host/dos/shared_library.h"

namespace bios {
namespace {

template <typename F>
bool Resolve(void* library, const char* name, F* function) {
  void* symbol = dos::LibraryFunction(library, name);
  if (symbol == nullptr) return false;
  *function = reinterpret_cast<F>(symbol);
  return true;
}

const Bus* Load() {
  // The run-time name of libsystemd's shared library, which holds sd-bus.
  void* library = dos::LoadLibrary("libsystemd.so.0");
  if (library == nullptr) return nullptr;
  static Bus bus;
  if (!Resolve(library, "sd_bus_open_user", &bus.OpenUser) ||
      !Resolve(library, "sd_bus_call_method", &bus.CallMethod) ||
      !Resolve(library, "sd_bus_message_read", &bus.MessageRead) ||
      !Resolve(library, "sd_bus_message_unref", &bus.MessageUnref) ||
      !Resolve(library, "sd_bus_error_free", &bus.ErrorFree))
    return nullptr;  // not the library it is named after: the notification view goes without
  return &bus;  // stays loaded while the connection is open
}

}  // namespace

const Bus* LoadBus() {
  static const Bus* bus = Load();
  return bus;
}

}  // namespace bios
