// The text-screen console: standard input and output bound to the screen and keyboard.
// Output goes straight to the screen in the text attribute; input is read a line at a
// time with echo and editing keys. Ctrl-Break ends the program with exit code 255.
#ifndef SHARED_CRT_H_
#define SHARED_CRT_H_

#include <cstdint>

#include "shared/run_errors.h"

namespace crt {

// Start-up, after the run time: a text mode on the screen, the whole screen as window, the
// text attribute from the cell under the cursor, the Ctrl-Break flag taken over, standard
// input and output bound to the console with 128-byte buffers.
void InitCrt();
// Blanks the screen in the text attribute; cursor to the top left.
void ClrScr();
// Brings what was drawn since the last write onto the screen (a picture drawn with the
// graphics library): called where the program waits for the person to read it.
void ShowScreen();
// After a wait outside the console (a program that stays, between its scans), what the
// signals asked for, as at the keyboard: a break ends the program ("^C", 255), a
// termination too (rt::StopForTermination), a stop is obeyed, and a screen lost to a resize
// or a stop is painted again.
void TakeRequests();
// Keys typed while nothing asked for them thrown away, so that none answers the next screen.
void ForgetTypedKeys();

// Error number of a read when there is no terminal and standard input has ended.
constexpr int kInputEnded = rt::kDiskReadError;

}  // namespace crt

#endif  // SHARED_CRT_H_
