/*
 * Blocks signals through the process mask and later restores the mask it saved; holds don't nest,
 * so one release ends them all.
 */
#include "host/dos/held_signals.h"

#include <signal.h>

#include <initializer_list>

namespace dos {
namespace {

bool g_held = false;
sigset_t g_before;

}  // namespace

void HoldSignals() {
  // Saving again would overwrite g_before with the blocked mask.
  if (g_held) return;
  sigset_t all;
  sigfillset(&all);
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS}) sigdelset(&all, fault);
  sigprocmask(SIG_BLOCK, &all, &g_before);
  g_held = true;
}

void ReleaseSignals() {
  if (!g_held) return;
  g_held = false;
  sigprocmask(SIG_SETMASK, &g_before, nullptr);
}

}  // namespace dos
