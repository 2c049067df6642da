// dayminst: adds the command "daymind" to the boot script, so the reminders show at every
// start of the machine.
#include "installer/boot_script.h"
#include "shared/command_line.h"
#include "shared/runtime.h"

namespace {

const cmdline::Syntax kDayminst = {
    .name = "dayminst",
    .purpose =
        "Appends the line daymind to autoexec.bat in the current directory, so that the\n"
        "reminders show when that script runs. A Unix login does not read autoexec.bat:\n"
        "see daymind-setup(1) for the login line.\n",
};

}  // namespace

int main(int argc, char** argv) {
  cmdline::Answer(cmdline::Read(kDayminst, argc, argv));
  rt::InitRunTime();
  rt::TextFile boot_script;
  AnnounceInstall();
  AppendToBootScript(boot_script);
  rt::Stop(rt::kExitNormal);
}
