// sd-bus, libsystemd's D-Bus client, loaded when the first notification is sent, so
// that the programs do not link it and a run without notifications pays nothing for it.
// sd-bus rather than libdbus or GDBus: two calls (connect to the session bus, call a method
// and wait for its answer) with no main loop and no object system, from a library that is
// on almost every Linux system. Only the calls the notification view uses.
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
};

// The library's calls, loaded once; nullptr when libsystemd is not installed or lacks one.
const Bus* LoadBus();

}  // namespace bios

#endif  // HOST_BIOS_VIEW_BUS_LOADER_H_
