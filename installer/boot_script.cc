/*
 * Prints the notices and appends the command to the boot script, checking after each write so that
 * a failure stops before the next step.
 */
#include "installer/boot_script.h"

#include "shared/runtime.h"

namespace {

rt::TextFile g_boot_script;

void WriteNotice(const char* line) {
  rt::WriteLine(rt::Output(), line);
  rt::IOCheck();
}

}  // namespace

void AnnounceInstall() {
  WriteNotice("This program will put daymind in your autoexec.bat");
  WriteNotice("make sure that all of the daymind programs are in");
  WriteNotice("the same directory as autoexec.bat");
}

void AppendToBootScript() {
  rt::BindName(g_boot_script, kBootScriptName);
  rt::OpenForAppending(g_boot_script);
  rt::IOCheck();
  // Written unconditionally: after "echo one" with its line end, it leaves a blank line before the
  // command.
  rt::WriteLine(g_boot_script);  // ends a last line that had no line end
  rt::IOCheck();
  rt::WriteLine(g_boot_script, "daymind");
  rt::IOCheck();
  rt::Close(g_boot_script);
  rt::IOCheck();
}
