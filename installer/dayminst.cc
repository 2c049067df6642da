// dayminst: adds the command "daymind" to the boot script, so the reminders show at every
// start of the machine.
#include "shared/command_line.h"
#include "shared/runtime.h"

namespace {

rt::TextFile g_boot_script;

void WriteNotice(const char* line) {
  rt::WriteLine(rt::Output(), line);
  rt::IOCheck();
}

}  // namespace

int main(int argc, char** argv) {
  cmdline::Handle(argc, argv, {"dayminst",
      "Appends the line daymind to autoexec.bat in the current directory, so that the\n"
      "reminders show when that script runs. A Unix login does not read autoexec.bat:\n"
      "see daymind-setup(1) for the login line.\n"});
  rt::InitRunTime();
  WriteNotice("This program will put daymind in your autoexec.bat");
  WriteNotice("make sure that all of the daymind programs are in");
  WriteNotice("the same directory as autoexec.bat");
  rt::BindName(g_boot_script, "c:\\autoexec.bat");
  rt::OpenForAppending(g_boot_script);
  rt::IOCheck();
  rt::WriteLine(g_boot_script);  // ends a last line that had no line end
  rt::IOCheck();
  rt::WriteLine(g_boot_script, "daymind");
  rt::IOCheck();
  rt::Close(g_boot_script);
  rt::IOCheck();
  rt::Stop(0);
}
