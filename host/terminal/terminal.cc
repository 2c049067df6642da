// The controlling terminal over POSIX termios.
#include "host/terminal/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/dos/dos.h"

namespace term {
namespace {

int g_fd = -1;            // the terminal, or -1
bool g_opened = false;    // Open has run
bool g_raw = false;       // settings changed and not yet put back
struct termios g_saved;   // the terminal's own settings
std::string g_pending;    // bytes read while waiting for a cursor report
// Keys typed before raw mode went through the terminal's own input settings: an Enter
// among them arrives as LF and is put back to CR.
size_t g_typed_ahead = 0;
bool g_typed_ahead_crlf = false;

int InputFd() { return g_fd >= 0 ? g_fd : 0; }
int OutputFd() { return g_fd >= 0 ? g_fd : 1; }

void EnterRawMode() {
  if (tcgetattr(g_fd, &g_saved) != 0) return;
  struct termios raw = g_saved;
  // Ctrl-S and Ctrl-Q are editing keys, CR is Enter: no flow control, no CR translation.
  raw.c_iflag &= ~(tcflag_t)(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP | INPCK);
  raw.c_oflag &= ~(tcflag_t)OPOST;  // LF moves down only, CR to the first column
  raw.c_cflag |= CS8;
  // ISIG stays: the interrupt key raises SIGINT (Ctrl-Break). Suspend and quit arrive as bytes.
  raw.c_lflag &= ~(tcflag_t)(ECHO | ICANON | IEXTEN);
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
#ifdef VDSUSP
  raw.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(g_fd, TCSANOW, &raw) != 0) return;  // type-ahead is kept
  g_raw = true;
  int queued = 0;
  if (ioctl(g_fd, FIONREAD, &queued) == 0 && queued > 0) g_typed_ahead = size_t(queued);
  g_typed_ahead_crlf = (g_saved.c_iflag & ICRNL) != 0;
  dos::OnRestore(Restore);
}

// Blocks the signals that set the break and termination flags; returns the old mask.
sigset_t BlockRequests() {
  sigset_t block, old;
  sigemptyset(&block);
  sigaddset(&block, SIGINT);
  sigaddset(&block, SIGTERM);
  sigaddset(&block, SIGHUP);
  sigprocmask(SIG_BLOCK, &block, &old);
  return old;
}

bool RequestPending() { return dos::BreakPending() || dos::TerminatePending(); }

}  // namespace

bool Open() {
  if (!g_opened) {
    g_opened = true;
    g_fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (g_fd >= 0 && !isatty(g_fd)) {
      close(g_fd);
      g_fd = -1;
    }
    if (g_fd >= 0) EnterRawMode();
  }
  return g_fd >= 0;
}

void Restore() {
  if (!g_raw) return;
  g_raw = false;
  tcsetattr(g_fd, TCSADRAIN, &g_saved);
}

void Size(int* rows, int* columns) {
  *rows = 25;
  *columns = 80;
  struct winsize ws;
  if (Open() && ioctl(g_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    *rows = ws.ws_row;
    *columns = ws.ws_col;
  }
}

bool TermNameHasColors(const char* term, const char* colorterm) {
  if (colorterm && *colorterm) return true;
  if (!term || !*term) return false;
  std::string name(term);
  if (name == "dumb" || name.find("mono") != std::string::npos) return false;
  static const char* const kColorful[] = {"color", "xterm", "screen", "tmux",   "linux",
                                          "rxvt",  "ansi",  "konsole", "kitty", "alacritty",
                                          "foot",  "putty", "cygwin", "vte",   "wezterm", "st-"};
  for (const char* part : kColorful)
    if (name.find(part) != std::string::npos) return true;
  return false;
}

bool HasColors() { return TermNameHasColors(getenv("TERM"), getenv("COLORTERM")); }

void Write(std::string_view bytes) {
  int fd = OutputFd();
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone: nothing more can be shown
    bytes.remove_prefix(size_t(n));
  }
}

namespace {

void RestoreTypedAheadEnter(uint8_t* bytes, size_t count) {
  size_t n = count < g_typed_ahead ? count : g_typed_ahead;
  if (g_typed_ahead_crlf)
    for (size_t i = 0; i < n; ++i)
      if (bytes[i] == '\n') bytes[i] = '\r';
  g_typed_ahead -= n;
}

}  // namespace

ReadResult Read(uint8_t* buffer, size_t capacity, size_t* got, int timeout_ms) {
  *got = 0;
  if (!g_pending.empty()) {
    size_t n = g_pending.size() < capacity ? g_pending.size() : capacity;
    memcpy(buffer, g_pending.data(), n);
    g_pending.erase(0, n);
    *got = n;
    return ReadResult::kData;
  }
  struct pollfd pfd = {InputFd(), POLLIN, 0};
  struct timespec limit = {timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
  sigset_t old = BlockRequests();
  int ready = RequestPending() ? -1 : ppoll(&pfd, 1, timeout_ms < 0 ? nullptr : &limit, &old);
  int poll_errno = errno;
  sigprocmask(SIG_SETMASK, &old, nullptr);
  if (ready < 0) return poll_errno == EINTR || RequestPending() ? ReadResult::kInterrupted
                                                                : ReadResult::kEnd;
  if (ready == 0) return ReadResult::kTimeout;
  for (;;) {
    ssize_t n = read(pfd.fd, buffer, capacity);
    if (n > 0) {
      *got = size_t(n);
      if (g_fd >= 0) RestoreTypedAheadEnter(buffer, *got);
      return ReadResult::kData;
    }
    if (n < 0 && errno == EINTR) return ReadResult::kInterrupted;
    if (n < 0 && errno == EAGAIN) return ReadResult::kTimeout;
    return ReadResult::kEnd;
  }
}

bool QueryCursor(int* row, int* column) {
  if (!Open()) return false;
  Write("\x1b[6n");
  std::string seen;
  for (int tries = 0; tries < 10; ++tries) {
    uint8_t chunk[64];
    size_t got = 0;
    ReadResult result = Read(chunk, sizeof chunk, &got, 25);
    if (result == ReadResult::kEnd || result == ReadResult::kInterrupted) break;
    seen.append(reinterpret_cast<char*>(chunk), got);
    // The report is ESC [ row ; column R.
    for (size_t at = seen.find("\x1b["); at != std::string::npos; at = seen.find("\x1b[", at + 1)) {
      int r = 0, c = 0;
      size_t i = at + 2;
      auto number = [&](int* value) {
        size_t start = i;
        while (i < seen.size() && seen[i] >= '0' && seen[i] <= '9' && i - start < 5)
          *value = *value * 10 + (seen[i++] - '0');
        return i > start;
      };
      if (!number(&r) || i >= seen.size() || seen[i++] != ';' || !number(&c) ||
          i >= seen.size() || seen[i] != 'R')
        continue;
      g_pending += seen.substr(0, at) + seen.substr(i + 1);
      *row = r - 1;
      *column = c - 1;
      return true;
    }
  }
  g_pending += seen;
  return false;
}

void DiscardInput() {
  g_pending.clear();
  if (g_fd >= 0) tcflush(g_fd, TCIFLUSH);
}

}  // namespace term
