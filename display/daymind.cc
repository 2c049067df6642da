// daymind: shows every reminder due today, then the weekday and the date.
#include "display/display_flow.h"
#include "host/graph/graph.h"
#include "shared/crt.h"
#include "shared/runtime.h"

int main() {
  rt::InitRunTime();
  graph::StartUp();
  crt::InitCrt();
  ReadTodaysDate();
  OpenReminderFile();
  ReminderScan();
  WriteWeekdayLine();
  rt::Stop(0);
}
