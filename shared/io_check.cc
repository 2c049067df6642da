// The recorded failure, the I/O check and the one exit sequence with its report.
#include <cstdio>
#include <cstring>

#include "host/dos/dos.h"
#include "host/dos/fnv.h"
#include "host/dos/signals.h"
#include "host/terminal/terminal.h"
#include "shared/runtime.h"
#include "shared/runtime_internal.h"

namespace rt {
namespace {

int g_in_out_res = 0;
bool g_result_kept = false;  // the failure is of a file whose caller takes it (KeepFailures)
bool g_exiting = false;
bool g_report_on_error_output = false;
int g_termination_code = kExitBreak;

uint16_t Hash16(const char* text) {
  const uint32_t h = dos::HashFnv1a<uint32_t>(text);
  return uint16_t(h ^ (h >> 16));
}

// A stop while the pending output is written (a break seen by the console) comes back
// here; the handlers and the terminal are put back on every way out.
[[noreturn]] void ExitSequence(int code, const std::string* location) {
  if (!g_exiting) {
    g_exiting = true;
    g_in_out_res = 0;
    TextFileState& out = internal::StateOf(Output());
    if (out.mode == FileMode::kOutput) internal::FlushBuffer(out);
  }
  term::Restore();
  dos::RestoreHandlers();
  dos::EndByPendingSignal();
  if (location) {
    char report[64];
    int n = snprintf(report, sizeof report, "Runtime error %03d at %s.%s", code,
                     location->c_str(), g_report_on_error_output ? "\n" : "\r\n");
    // On standard output, unless the report goes to standard error; standard output that
    // cannot take it (the failure may be its own) leaves it to standard error.
    if (g_report_on_error_output || dos::Write(dos::kStdOut, report, size_t(n)) != 0)
      dos::Write(dos::kStdErr, report, size_t(n));
  }
  dos::Exit(code);
}

}  // namespace

bool internal::Failed() { return g_in_out_res != 0; }

int IOResult() { return g_in_out_res; }

int TakeIOResult() {
  int result = g_in_out_res;
  g_in_out_res = 0;
  g_result_kept = false;
  return result;
}

void SetIOResult(int error, const TextFileState& f) {
  if (g_in_out_res != 0) return;
  g_in_out_res = error;
  g_result_kept = f.failures_kept;
}

void KeepFailures(TextFile& f) { internal::StateOf(f).failures_kept = true; }

void IOCheck(std::source_location where) {
  if (g_in_out_res != 0 && !g_result_kept) RunError(g_in_out_res, where);
}

void ReportOnErrorOutput() { g_report_on_error_output = true; }

void Stop(int exit_code) { ExitSequence(exit_code, nullptr); }

void SetTerminationExitCode(int exit_code) { g_termination_code = exit_code; }

void StopForTermination() { Stop(g_termination_code); }

void RunError(int error, std::source_location where) {
  std::string location = ReportLocation(where);
  ExitSequence(error, &location);
}

void CheckBreak() {
  if (g_exiting || internal::InAppendStep()) return;
  if (dos::TerminatePending()) StopForTermination();
  // Standard output bound to the console: the console shows the break at its next read
  // or write.
  bool console_takes_break = internal::StateOf(Output()).device != nullptr;
  if (!console_takes_break && dos::BreakPending()) Stop(kExitBreak);
}

void TakeBreakNow() {
  if (g_exiting || internal::InAppendStep()) return;
  if (dos::TerminatePending()) StopForTermination();
  if (!dos::BreakPending()) return;
  // The console shows a break at the end of a write: an empty one takes it there.
  if (TextDevice* console = internal::StateOf(Output()).device) console->Flush(nullptr, 0);
  Stop(kExitBreak);
}

std::string ReportLocation(std::source_location where) {
  const char* file = where.file_name();
  if (const char* slash = strrchr(file, '/')) file = slash + 1;
  char text[16];
  snprintf(text, sizeof text, "%04X:%04X", Hash16(file), unsigned(where.line() & 0xFFFF));
  return text;
}

}  // namespace rt
