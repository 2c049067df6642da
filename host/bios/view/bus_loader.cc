#include "host/bios/view/bus_loader.h"

#include "host/dos/shared_library.h"

namespace bios {
namespace {

const Bus* Load() {
  // The run-time name of libsystemd's shared library, which holds sd-bus.
  void* library = dos::LoadLibrary("libsystemd.so.0");
  if (library == nullptr) return nullptr;
  static Bus bus;
  if (!dos::LibraryFunction(library, "sd_bus_open_user", &bus.OpenUser) ||
      !dos::LibraryFunction(library, "sd_bus_call_method", &bus.CallMethod) ||
      !dos::LibraryFunction(library, "sd_bus_message_read", &bus.MessageRead) ||
      !dos::LibraryFunction(library, "sd_bus_message_unref", &bus.MessageUnref) ||
      !dos::LibraryFunction(library, "sd_bus_error_free", &bus.ErrorFree))
    return nullptr;  // not the library it is named after: the notification view goes without
  return &bus;  // stays loaded while the connection is open
}

}  // namespace

const Bus* LoadBus() {
  static const Bus* bus = Load();
  return bus;
}

}  // namespace bios
