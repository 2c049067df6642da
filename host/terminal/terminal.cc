// The controlling terminal over POSIX termios.
#include "host/terminal/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "host/dos/signals.h"
#include "host/terminal/charset.h"
#include "host/terminal/escapes.h"

namespace term {
namespace {

constexpr int kCursorAnswerMs = 250;  // a terminal that has not answered by then never will

struct State {
  int fd = -1;             // the terminal, or -1
  bool opened = false;     // Open has run
  bool taken = false;      // raw mode was taken at open (and is taken again after a stop)
  bool raw = false;        // settings changed and not yet put back
  struct termios saved;    // the terminal's own settings
  struct termios raw_settings;
  Abilities abilities;
  // Set when the charset is not UTF-8.
  std::unique_ptr<CharsetEncoder> encoder;
  std::unique_ptr<CharsetDecoder> decoder;
  std::string pending;     // input read and not yet handed on (UTF-8)
  // A cursor query went out and its answer has not been read; until the deadline it may
  // still come, and is read before the terminal is given back. The bytes read meanwhile
  // wait in `awaited` until the answer is taken out of them.
  bool answer_awaited = false;
  long long answer_deadline_ms = 0;  // on the monotonic clock
  std::string awaited;
  bool repaint_due = false;  // a repaint request came while the answer was awaited
  // Keys typed before raw mode went through the terminal's own input settings: an Enter
  // among them arrives as LF and is put back to CR.
  size_t typed_ahead = 0;
  bool typed_ahead_crlf = false;
};

State& S() {
  static State* state = new State;
  return *state;
}

int InputFd() { return S().fd >= 0 ? S().fd : 0; }
int OutputFd() { return S().fd >= 0 ? S().fd : 1; }

void EnterRawMode() {
  State& s = S();
  if (tcgetattr(s.fd, &s.saved) != 0) return;
  struct termios raw = s.saved;
  // Ctrl-S and Ctrl-Q are editing keys, CR is Enter: no flow control, no CR translation.
  raw.c_iflag &= ~tcflag_t(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP | INPCK);
  raw.c_oflag &= ~tcflag_t(OPOST);  // LF moves down only, CR to the first column
  raw.c_cflag |= CS8;
  // ISIG stays: the interrupt key raises SIGINT (Ctrl-Break). Suspend and quit arrive as bytes.
  raw.c_lflag &= ~tcflag_t(ECHO | ICANON | IEXTEN);
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
#ifdef VDSUSP
  raw.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(s.fd, TCSANOW, &raw) != 0) return;  // type-ahead is kept
  s.raw_settings = raw;
  s.taken = s.raw = true;
  int queued = 0;
  if (ioctl(s.fd, FIONREAD, &queued) == 0 && queued > 0) s.typed_ahead = size_t(queued);
  s.typed_ahead_crlf = (s.saved.c_iflag & ICRNL) != 0;
}

// Raw mode again after a stop, or after the terminal was handed to someone else.
void TakeAgain() {
  State& s = S();
  if (!s.taken) return;
  if (tcsetattr(s.fd, TCSANOW, &s.raw_settings) == 0) s.raw = true;
}

void DecideAbilities() {
  State& s = S();
  s.abilities = Decide(GatherFacts(s.fd >= 0));
  if (s.abilities.kind != Kind::kNone && !s.abilities.Utf8()) {
    s.encoder = std::make_unique<CharsetEncoder>(s.abilities.charset);
    s.decoder = std::make_unique<CharsetDecoder>(s.abilities.charset);
  }
}

// 0, or the host error of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;  // the terminal is gone: nothing more shows
    bytes.remove_prefix(size_t(n));
  }
  return 0;
}

bool RequestPending() { return dos::BreakPending() || dos::TerminatePending(); }

void RestoreTypedAheadEnter(uint8_t* bytes, size_t count) {
  State& s = S();
  size_t n = count < s.typed_ahead ? count : s.typed_ahead;
  if (s.typed_ahead_crlf)
    for (size_t i = 0; i < n; ++i)
      if (bytes[i] == '\n') bytes[i] = '\r';
  s.typed_ahead -= n;
}

// Bytes from the terminal, or the request that ended the wait. The flags are looked at
// with their signals blocked and the wait lets them in, so none waits for the next key.
ReadResult ReadInput(uint8_t* buffer, size_t capacity, size_t* got, int timeout_ms) {
  *got = 0;
  struct pollfd pfd = {InputFd(), POLLIN, 0};
  struct timespec limit = {timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
  for (;;) {
    sigset_t handled = dos::HandledSignals(), old;
    sigprocmask(SIG_BLOCK, &handled, &old);
    ReadResult request = ReadResult::kData;
    if (RequestPending()) request = ReadResult::kInterrupted;
    else if (dos::StopPending() || dos::TakeRepaint()) request = ReadResult::kRepaint;
    int ready = 0, poll_errno = 0;
    if (request == ReadResult::kData) {
      ready = ppoll(&pfd, 1, timeout_ms < 0 ? nullptr : &limit, &old);
      poll_errno = errno;
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
    if (request == ReadResult::kRepaint) {
      dos::ObeyStop();  // when a stop is what came: back here after SIGCONT
      TakeAgain();
      return request;
    }
    if (request != ReadResult::kData) return request;
    if (ready < 0 && poll_errno == EINTR) continue;  // a signal: its flag is looked at
    if (ready < 0) return ReadResult::kEnd;
    if (ready == 0) return ReadResult::kTimeout;
    ssize_t n = read(pfd.fd, buffer, capacity);
    if (n > 0) {
      *got = size_t(n);
      return ReadResult::kData;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return ReadResult::kTimeout;
    return ReadResult::kEnd;
  }
}

// Bytes read from the terminal appended to text, as UTF-8 whatever the locale's charset.
void AppendText(uint8_t* bytes, size_t count, std::string* text) {
  if (S().fd >= 0) RestoreTypedAheadEnter(bytes, count);
  std::string_view view(reinterpret_cast<char*>(bytes), count);
  if (S().decoder) S().decoder->Decode(view, text);
  else text->append(view);
}

ReadResult ReadText(std::string* text, int timeout_ms) {
  uint8_t chunk[64];
  size_t got = 0;
  ReadResult result = ReadInput(chunk, sizeof chunk, &got, timeout_ms);
  AppendText(chunk, got, text);
  return result;
}

long long NowMs() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

int MsUntil(long long deadline_ms) {
  const long long ms = deadline_ms - NowMs();
  return ms <= 0 ? 0 : ms > kCursorAnswerMs ? kCursorAnswerMs : int(ms);
}

// The answer taken out of the bytes read while it was awaited, which go on to Read.
bool FoundCursorAnswer(int* row, int* column) {
  State& s = S();
  size_t start = 0, end = 0;
  if (!FindCursorReport(s.awaited, row, column, &start, &end)) return false;
  s.pending += s.awaited.substr(0, start) + s.awaited.substr(end);
  s.awaited.clear();
  s.answer_awaited = false;
  return true;
}

// The time for the answer is over: what was read meanwhile are keys.
void GiveUpCursorAnswer() {
  State& s = S();
  s.pending += s.awaited;
  s.awaited.clear();
  s.answer_awaited = false;
}

// Reads until the answer to the cursor query comes, or the terminal has had long enough.
// A break or a termination request ends the wait early; the answer is then still
// awaited, and read before the terminal is given back.
bool TakeCursorAnswer(int* row, int* column) {
  State& s = S();
  constexpr int kSlice = 25;
  for (int left = MsUntil(s.answer_deadline_ms); left > 0; left = MsUntil(s.answer_deadline_ms)) {
    ReadResult result = ReadText(&s.awaited, left < kSlice ? left : kSlice);
    if (FoundCursorAnswer(row, column)) return true;
    if (result == ReadResult::kRepaint) s.repaint_due = true;
    if (result == ReadResult::kInterrupted) return false;
    if (result == ReadResult::kEnd) break;
  }
  GiveUpCursorAnswer();
  return false;
}

// Reads an awaited answer out of the input, whatever requests are pending, so that no
// byte of it is left for the program that gets the terminal next.
void ReadAwaitedAnswer() {
  State& s = S();
  int row = 0, column = 0;
  for (int left = MsUntil(s.answer_deadline_ms); s.answer_awaited && left > 0;
       left = MsUntil(s.answer_deadline_ms)) {
    struct pollfd pfd = {s.fd, POLLIN, 0};
    int ready = poll(&pfd, 1, left);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    uint8_t chunk[64];
    ssize_t n = read(s.fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    AppendText(chunk, size_t(n), &s.awaited);
    FoundCursorAnswer(&row, &column);
  }
  if (s.answer_awaited) GiveUpCursorAnswer();
}

void SendCursorQuery() {
  State& s = S();
  if (s.answer_awaited) return;  // the answer to the last one is still to come
  if (WriteAll(s.fd, kCursorQuery) != 0) return;
  s.answer_awaited = true;
  s.answer_deadline_ms = NowMs() + kCursorAnswerMs;
}

}  // namespace

bool Open() {
  State& s = S();
  if (!s.opened) {
    s.opened = true;
    s.fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (s.fd >= 0 && !isatty(s.fd)) {
      close(s.fd);
      s.fd = -1;
    }
    if (s.fd >= 0) EnterRawMode();
    if (s.taken) dos::OnStop(Restore, TakeAgain);
    DecideAbilities();
  }
  return s.fd >= 0;
}

void Restore() {
  State& s = S();
  if (s.answer_awaited) ReadAwaitedAnswer();
  if (!s.raw) return;
  s.raw = false;
  tcsetattr(s.fd, TCSADRAIN, &s.saved);
}

const Abilities& Current() { return S().abilities; }

bool Plain() { return !S().abilities.cursor_addressing; }

bool HasColors() { return S().abilities.kind == Kind::kColor; }

void Size(int* rows, int* columns) {
  *rows = 25;
  *columns = 80;
  struct winsize ws;
  if (S().fd >= 0 && ioctl(S().fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    *rows = ws.ws_row;
    *columns = ws.ws_col;
  }
}

int Write(std::string_view bytes) {
  State& s = S();
  if (s.encoder) return WriteAll(OutputFd(), s.encoder->Encode(bytes));
  return WriteAll(OutputFd(), bytes);
}

ReadResult Read(uint8_t* buffer, size_t capacity, size_t* got, int timeout_ms) {
  State& s = S();
  *got = 0;
  if (s.answer_awaited) {
    // The answer to a query cut short is taken out of the input before any key.
    int row = 0, column = 0;
    TakeCursorAnswer(&row, &column);
  }
  if (s.repaint_due) {
    s.repaint_due = false;
    return ReadResult::kRepaint;
  }
  // Bytes that were no character leave nothing to hand on: the wait goes on.
  while (s.pending.empty()) {
    ReadResult result = ReadText(&s.pending, timeout_ms);
    if (result != ReadResult::kData) return result;
  }
  size_t n = s.pending.size() < capacity ? s.pending.size() : capacity;
  memcpy(buffer, s.pending.data(), n);
  s.pending.erase(0, n);
  *got = n;
  return ReadResult::kData;
}

bool QueryCursor(int* row, int* column) {
  State& s = S();
  if (s.fd < 0 || !s.abilities.cursor_addressing) return false;
  SendCursorQuery();
  return s.answer_awaited && TakeCursorAnswer(row, column);
}

void DiscardInput() {
  State& s = S();
  if (s.answer_awaited) {
    int row = 0, column = 0;
    TakeCursorAnswer(&row, &column);  // the answer is no typed key to throw away
  }
  s.pending.clear();
  if (s.fd >= 0) tcflush(s.fd, TCIFLUSH);
}

}  // namespace term
