// The console over the video BIOS and the BIOS keyboard.
#include "shared/crt.h"

#include <string_view>

#include "host/dos/dos.h"
#include "host/dos/signals.h"
#include "host/bios/keys/keyboard.h"
#include "host/bios/video.h"
#include "shared/line_input.h"
#include "shared/runtime.h"

namespace crt {
namespace {

constexpr uint8_t kBlinkBit = 0x80;

uint8_t g_text_attr = 7;

void Show(std::string_view bytes) {
  for (char b : bytes) bios::WriteTeletype(uint8_t(b), g_text_attr);
  bios::Show();
}

// What a break or a hang-up does, from the terminal or from the window alike.
// Ctrl-Break: keyboard emptied, "^C" and a line end, exit code 255 with no report.
[[noreturn]] void TakeBreak() {
  dos::ClearBreak();
  bios::FlushKeyboard();
  Show("^C\r\n");
  rt::Stop(rt::kExitBreak);
}

[[noreturn]] void Terminate() { rt::StopForTermination(); }

class Console : public rt::TextDevice {
 public:
  int Fill(uint8_t* buffer, size_t capacity, size_t* got) override {
    *got = 0;
    LineInput line(buffer, capacity);
    line.Start();
    for (;;) {
      bios::Key key;
      switch (bios::ReadKey(&key)) {
        case bios::KeyWait::kKey: {
          std::string echo;
          bool done = line.Take(key, &echo);
          Show(echo);
          if (done) {
            *got = line.Length();
            return 0;
          }
          break;
        }
        case bios::KeyWait::kBreak:
          TakeBreak();
        case bios::KeyWait::kTerminate:
          Terminate();
        case bios::KeyWait::kRepaint:
          bios::ShowAgain();  // the screen is painted again, whole, at the terminal's size
          break;
        case bios::KeyWait::kEnd:
          // Without a terminal: a last line without its line end still counts.
          if (line.Length() == 0) return kInputEnded;
          Show("\r\n");
          line.Finish();
          *got = line.Length();
          return 0;
      }
    }
  }

  int Flush(const uint8_t* data, size_t count) override {
    Show(std::string_view(reinterpret_cast<const char*>(data), count));
    if (dos::BreakPending()) TakeBreak();
    // Output that could not be written is a failed write, not a success.
    if (int err = bios::TakeWriteError()) return dos::ErrorFromErrno(err);
    return 0;
  }
};

Console g_console;

void Bind(rt::TextFile& f, rt::FileMode mode) {
  rt::BindDevice(f, &g_console, mode);
  rt::ClearBuffer(f);  // nothing to recall before the first line
}

}  // namespace

void InitCrt() {
  bios::AttachTerminal();
  uint8_t mode = bios::VideoMode();
  if (mode != bios::kMonoTextMode && mode > 3) bios::SetVideoMode(bios::kTextMode);
  g_text_attr = bios::AttributeAtCursor() & ~kBlinkBit;
  Bind(rt::Input(), rt::FileMode::kInput);
  Bind(rt::Output(), rt::FileMode::kOutput);
}

void ClrScr() {
  bios::ClearScreen(g_text_attr);
  bios::SetCursor(0, 0);
  bios::Show();
}

void ShowScreen() { bios::Show(); }

void TakeRequests() {
  if (dos::BreakPending()) TakeBreak();
  if (dos::TerminatePending()) Terminate();
  dos::ObeyStop();  // the terminal given back while stopped, and taken again after
  if (dos::TakeRepaint()) bios::ShowAgain();
}

void ForgetTypedKeys() { bios::FlushKeyboard(); }

}  // namespace crt
