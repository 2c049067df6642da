// Xlib ends the process itself when the connection to the X server is lost (the server
// went away, or the window's client was killed) or a request fails, without the program's
// exit sequence: the terminal would stay in raw mode. Once SDL has loaded Xlib, these
// failures end the program as a hangup does instead: terminal and signal handlers put back,
// exit code 255.
#ifndef HOST_BIOS_VIEW_WINDOW_X11_H_
#define HOST_BIOS_VIEW_WINDOW_X11_H_

namespace bios {

void EndLikeHangUpOnX11Failure();

}  // namespace bios

#endif  // HOST_BIOS_VIEW_WINDOW_X11_H_
