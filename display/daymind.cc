// daymind: shows every reminder due today, then the weekday and the date.
#include "display/display_flow.h"
#include "host/graph/graph.h"
#include "shared/command_line.h"
#include "shared/crt.h"
#include "shared/runtime.h"

int main(int argc, char** argv) {
  cmdline::Handle(argc, argv, {"daymind",
      "Shows every reminder in data.dat that is due today, full-screen, each until Enter,\n"
      "then writes the weekday and the date. Run it in the directory that holds data.dat\n"
      "and the driver files (EGAVGA.BGI, HERC.BGI).\n"});
  rt::InitRunTime();
  graph::StartUp();
  crt::InitCrt();
  ReadTodaysDate();
  OpenReminderFile();
  ReminderScan();
  WriteWeekdayLine();
  rt::Stop(rt::kExitNormal);
}
