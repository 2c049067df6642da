// sd-bus, libsystemd's D-Bus client, loaded when the first notification is sent, so
// that the programs do not link it and a run without notifications pays nothing for it.
// sd-bus rather than libdbus or GDBus: a few calls (connect to the session bus, call a
// method and wait for its answer, hear a signal when the caller looks) with no main loop and
// no object system, from a library that is on almost every Linux system. Only the calls the
// notification view uses.
#ifndef HOST_BIOS_VIEW_BUS_LOADER_H_
#define HOST_BIOS_VIEW_BUS_LOADER_H_

#include <systemd/sd-bus.h>

namespace bios {

struct Bus {
  decltype(&sd_bus_open_user) OpenUser;
  decltype(&sd_bus_call_method) CallMethod;
  decltype(&sd_bus_message_read) MessageRead;
  decltype(&sd_bus_message_unref) MessageUnref;
  decltype(&sd_bus_error_free) ErrorFree;
  // A call built step by step (an array of strings), the capabilities read, and the
  // signals of a watcher's notifications heard.
  decltype(&sd_bus_message_new_method_call) NewMethodCall;
  decltype(&sd_bus_message_append) Append;
  decltype(&sd_bus_message_append_strv) AppendStrv;
  decltype(&sd_bus_call) Call;
  decltype(&sd_bus_message_enter_container) EnterContainer;
  decltype(&sd_bus_message_exit_container) ExitContainer;
  decltype(&sd_bus_match_signal) MatchSignal;
  decltype(&sd_bus_process) Process;
  decltype(&sd_bus_get_fd) GetFd;
  decltype(&sd_bus_flush_close_unref) CloseUnref;
};

// The library's calls, loaded once; nullptr when libsystemd is not installed or lacks one.
const Bus* LoadBus();

}  // namespace bios

#endif  // HOST_BIOS_VIEW_BUS_LOADER_H_
