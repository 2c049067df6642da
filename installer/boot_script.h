// The installer's one pass: it announces itself on standard output and appends a line end
// and the command "daymind" to the boot script "c:\autoexec.bat".
#ifndef INSTALLER_BOOT_SCRIPT_H_
#define INSTALLER_BOOT_SCRIPT_H_

constexpr const char* kBootScriptName = "c:\\autoexec.bat";

void AnnounceInstall();
void AppendToBootScript();

#endif  // INSTALLER_BOOT_SCRIPT_H_
