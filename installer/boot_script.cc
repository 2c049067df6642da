/*
 * Prints a notice, then appends the command to the boot script, with an I/O check after each
 * write, the open and the close.
 */
#include "installer/boot_script.h"

#include "shared/runtime.h"

namespace {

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

void AppendToBootScript(rt::TextFile& boot_script) {
  rt::BindName(boot_script, kBootScriptName);
  rt::OpenForAppending(boot_script);
  rt::IOCheck();
  // A script that already ends in a line end gets an empty line before the command.
  rt::WriteLine(boot_script);  // ends a last line that had no line end
  rt::IOCheck();
  rt::WriteLine(boot_script, "daymind");
  rt::IOCheck();
  rt::Close(boot_script);
  rt::IOCheck();
}
