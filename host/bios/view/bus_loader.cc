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
      !dos::LibraryFunction(library, "sd_bus_error_free", &bus.ErrorFree) ||
      !dos::LibraryFunction(library, "sd_bus_message_new_method_call", &bus.NewMethodCall) ||
      !dos::LibraryFunction(library, "sd_bus_message_append", &bus.Append) ||
      !dos::LibraryFunction(library, "sd_bus_message_append_strv", &bus.AppendStrv) ||
      !dos::LibraryFunction(library, "sd_bus_call", &bus.Call) ||
      !dos::LibraryFunction(library, "sd_bus_message_enter_container", &bus.EnterContainer) ||
      !dos::LibraryFunction(library, "sd_bus_message_exit_container", &bus.ExitContainer) ||
      !dos::LibraryFunction(library, "sd_bus_match_signal", &bus.MatchSignal) ||
      !dos::LibraryFunction(library, "sd_bus_process", &bus.Process) ||
      !dos::LibraryFunction(library, "sd_bus_get_fd", &bus.GetFd) ||
      !dos::LibraryFunction(library, "sd_bus_flush_close_unref", &bus.CloseUnref))
    return nullptr;  // not the library it is named after: the notification view goes without
  return &bus;  // stays loaded while the connection is open
}

}  // namespace

const Bus* LoadBus() {
  static const Bus* bus = Load();
  return bus;
}

}  // namespace bios
