#include "host/bios/view/window_x11.h"

#include <dlfcn.h>
#include <unistd.h>

#include "host/dos/dos.h"
#include "host/dos/dos_errors.h"
#include "host/dos/signals.h"
#include "host/terminal/terminal.h"

namespace bios {
namespace {

// Xlib's handler types, without its headers: the display and the error event are opaque.
using ErrorHandler = int (*)(void* display, void* event);
using IOErrorHandler = int (*)(void* display);

[[noreturn]] void EndLikeHangUp() {
  term::Restore();
  dos::RestoreHandlers();
  dos::Exit(dos::kExitBreak);
}

int OnError(void*, void*) {
  static const char kMessage[] = "daymind: the desktop refused a request of the window\n";
  ssize_t ignored = write(2, kMessage, sizeof kMessage - 1);
  (void)ignored;
  EndLikeHangUp();
}

int OnIOError(void*) { EndLikeHangUp(); }

}  // namespace

void EndLikeHangUpOnX11Failure() {
  // Only when SDL has loaded Xlib already; this never loads it.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (x11 == nullptr) return;
  auto set_error = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(x11, "XSetErrorHandler"));
  auto set_io_error =
      reinterpret_cast<IOErrorHandler (*)(IOErrorHandler)>(dlsym(x11, "XSetIOErrorHandler"));
  if (set_error != nullptr) set_error(OnError);
  if (set_io_error != nullptr) set_io_error(OnIOError);
  dlclose(x11);  // SDL keeps it loaded
}

}  // namespace bios
