// The installer's one pass: it announces itself on standard output and appends a line end
// and the command "daymind" to the boot script "c:\autoexec.bat".
#ifndef INSTALLER_BOOT_SCRIPT_H_
#define INSTALLER_BOOT_SCRIPT_H_

#include "shared/runtime.h"

constexpr const char* kBootScriptName = "c:\\autoexec.bat";

void AnnounceInstall();
// Through boot_script, main's text file for it: bound, opened for appending, written, closed.
void AppendToBootScript(rt::TextFile& boot_script);

#endif  // INSTALLER_BOOT_SCRIPT_H_
