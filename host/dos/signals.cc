// Signal handlers that only set flags, and the restores run on the way out.
#include "host/dos/signals.h"

#include <signal.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace dos {
namespace {

volatile sig_atomic_t g_break = 0;
volatile sig_atomic_t g_terminate = 0;

void OnInterrupt(int) { g_break = 1; }
void OnTerminate(int) { g_terminate = 1; }

struct SavedAction {
  int signal;
  struct sigaction action;
};
SavedAction g_saved[5];
bool g_installed = false;
std::vector<void (*)()> g_restores;

}  // namespace

void InstallHandlers() {
  if (g_installed) return;
  struct Wanted {
    int signal;
    void (*handler)(int);
  };
  const Wanted wanted[] = {{SIGINT, OnInterrupt}, {SIGTERM, OnTerminate}, {SIGHUP, OnTerminate},
                           {SIGXFSZ, SIG_IGN},  // a file size limit is a full disk, not a crash
                           {SIGPIPE, SIG_IGN}};
  for (size_t i = 0; i < 5; ++i) {
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = wanted[i].handler;  // no SA_RESTART: a blocking read sees EINTR
    sigemptyset(&action.sa_mask);
    g_saved[i].signal = wanted[i].signal;
    sigaction(wanted[i].signal, &action, &g_saved[i].action);
  }
  g_installed = true;
}

void OnRestore(void (*restore)()) { g_restores.push_back(restore); }

void RestoreHandlers() {
  while (!g_restores.empty()) {
    void (*restore)() = g_restores.back();
    g_restores.pop_back();
    restore();
  }
  if (!g_installed) return;
  for (const SavedAction& saved : g_saved) sigaction(saved.signal, &saved.action, nullptr);
  g_installed = false;
}

bool BreakPending() { return g_break != 0; }
void ClearBreak() { g_break = 0; }
bool TerminatePending() { return g_terminate != 0; }

}  // namespace dos
