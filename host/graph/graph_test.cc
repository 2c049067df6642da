/*
 * Runs the graphics library against shipped driver files written to a temporary drive, with a fake
 * display probe choosing the adapter. The library keeps its state in one static object for the
 * whole process, so GraphStart brings library, heap and probe to a known state and puts them back
 * afterwards. Tests start graphics through Init, then judge the result code, the BIOS's mode,
 * palette and pixels, and the free heap, which shows whether the driver and work buffer were
 * released.
 */
#include "host/graph/graph.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "fonts/fonts.h"
#include "host/graph/driver_file.h"
#include "tools/driver_set.h"
#include "host/bios/view/terminal_view_graphics.h"
#include "host/graph/program_heap.h"
#include "host/bios/video.h"
#include "testing/test_terminal.h"
#include "testing/temp_drive.h"

namespace {

// The probe is a plain function without arguments, so a test picks its display here before it
// calls Init.
bios::Display g_display = bios::Display::kColorTerminal;
bios::Display FakeProbe() { return g_display; }

std::string DriverBytes(std::string_view name) {
  std::vector<uint8_t> image = graph::WriteDriverFile(drv::ShippedDriver(name));
  return std::string(image.begin(), image.end());
}

// The library as a test starts it: detection finds the colour terminal, no heap is
// reserved, the shipped driver files are on the drive. When it goes, graphics is closed and
// the probe and the heap are put back.
class GraphStart {
 public:
  explicit GraphStart(const TempDrive& drive) {
    g_display = bios::Display::kColorTerminal;
    bios::SetDisplayProbeForTesting(FakeProbe);
    graph::ReserveHeapForTesting(0);
    graph::StartUp();
    for (std::string_view name : drv::ShippedDriverNames()) {
      // An earlier case may have left the file read-only or damaged; with it gone, Put makes a new
      // one.
      remove(drive.Path(std::string(name) + ".BGI").c_str());
      drive.Put(std::string(name) + ".BGI", DriverBytes(name));
    }
  }
  ~GraphStart() {
    // Graphics is closed first, so the library frees its blocks before the heap is set anew.
    if (graph::Active()) graph::CloseGraph();
    graph::ReserveHeapForTesting(0);
    bios::SetDisplayProbeForTesting(nullptr);
  }
  GraphStart(const GraphStart&) = delete;
  GraphStart& operator=(const GraphStart&) = delete;
};

class GraphTest : public testing::Test {
 protected:
  // A fresh start, for each case of a table.
  void StartAgain() {
    // The old start is gone before the new one is built; its destructor would otherwise take away
    // the new probe.
    start_.reset();
    start_.emplace(drive_);
  }
  // InitGraph with detection; returns the result code.
  int16_t Init() {
    driver_ = 0;
    // No driver can have mode 77, as the format allows at most ten, so a start succeeds only if
    // detection replaces it. The driver number is set back to 0 because a failed start leaves its
    // code there.
    mode_ = 77;
    graph::InitGraph(driver_, mode_, "");
    return graph::GraphResult();
  }

  // The graphics screen as a 30 x 80 colour terminal shows it.
  static TestTerminal ShownInTerminal() {
    bios::TerminalGraphicsView view(30, 80, {});
    TestTerminal terminal(30, 80);
    terminal.Feed(view.Update({.graphics = &bios::Graphics()}));
    EXPECT_EQ(terminal.refusal(), "");
    return terminal;
  }

  TempDrive drive_;
  // Declared after drive_, so the drive exists when the driver files are written and outlives the
  // start.
  std::optional<GraphStart> start_{std::in_place, drive_};
  int16_t driver_ = 0;
  int16_t mode_ = 0;
};

TEST_F(GraphTest, StartsGraphicsOnTheDetectedAdapter) {
  struct Case {
    bios::Display display;
    int16_t driver, mode;
    int width, height, colors;
  } cases[] = {
      {bios::Display::kDesktop, 9, 2, 640, 480, 16},
      {bios::Display::kColorTerminal, 9, 2, 640, 480, 16},
      {bios::Display::kMonoTerminal, 7, 0, 720, 348, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    g_display = c.display;
    ASSERT_EQ(Init(), 0);
    EXPECT_TRUE(graph::Active());
    EXPECT_EQ(driver_, c.driver);
    EXPECT_EQ(mode_, c.mode);
    EXPECT_TRUE(bios::InGraphicsMode());
    EXPECT_EQ(bios::Graphics().width(), c.width);
    EXPECT_EQ(bios::Graphics().height(), c.height);
    EXPECT_EQ(bios::Graphics().colors(), c.colors);
    EXPECT_EQ(graph::GetMaxX(), c.width - 1);
    EXPECT_EQ(graph::GetMaxY(), c.height - 1);
    EXPECT_EQ(bios::Graphics().PaletteEntry(0), 0);
    EXPECT_EQ(bios::Graphics().PaletteEntry(14), 62);
    EXPECT_EQ(bios::Graphics().Pixel(0, 0), 0);
    // The highest colour of the mode is the drawing colour after the start.
    graph::OutTextXY(0, 0, "\xdb");
    // Character 0xDB is the solid block, so its corner pixel has the drawing colour: 15 on VGA, 1
    // on Hercules.
    EXPECT_EQ(bios::Graphics().Pixel(0, 0), c.colors - 1);
    graph::CloseGraph();
    EXPECT_FALSE(graph::Active());
    EXPECT_EQ(graph::GraphResult(), 0);
  }
}

TEST_F(GraphTest, SavesAndRestoresTheVideoState) {
  for (bios::Display display : {bios::Display::kColorTerminal, bios::Display::kMonoTerminal}) {
    bios::SetVideoMode(bios::kTextMode);
    bios::SetEquipmentByte(0x31);  // 80-column monochrome bits set, something in bit 0
    g_display = display;
    ASSERT_EQ(Init(), 0);
    EXPECT_EQ(bios::VideoMode(), display == bios::Display::kMonoTerminal ? 0x08 : 0x12);
    // On VGA the start clears the video bits 0x30 and sets 0x20 for 80-column colour, so 0x31
    // becomes 0x21 with bit 0 kept. Hercules leaves the byte as it was.
    EXPECT_EQ(bios::EquipmentByte(), display == bios::Display::kMonoTerminal ? 0x31 : 0x21);
    graph::CloseGraph();
    EXPECT_EQ(bios::VideoMode(), bios::kTextMode);
    EXPECT_EQ(bios::EquipmentByte(), 0x31);
    EXPECT_FALSE(bios::InGraphicsMode());
    EXPECT_EQ(graph::MaxAvail(), graph::kHeapSize);  // driver and work buffer released
  }
}

TEST_F(GraphTest, ASecondStartKeepsTheTextModeToGoBackTo) {
  bios::SetVideoMode(bios::kTextMode);
  bios::SetEquipmentByte(0x31);
  ASSERT_EQ(Init(), 0);
  g_display = bios::Display::kMonoTerminal;
  // Graphics is already on, so InitGraph skips saving the video state. Saving again would record
  // mode 0x12 and equipment 0x21, and CloseGraph would go back to those instead of the text mode.
  ASSERT_EQ(Init(), 0);  // from VGA graphics straight into Hercules graphics
  EXPECT_EQ(bios::VideoMode(), 0x08);
  EXPECT_EQ(bios::Graphics().width(), 720);
  graph::CloseGraph();
  EXPECT_EQ(bios::VideoMode(), bios::kTextMode);
  EXPECT_EQ(bios::EquipmentByte(), 0x31);
  EXPECT_FALSE(graph::Active());
  EXPECT_EQ(graph::MaxAvail(), graph::kHeapSize);
}

TEST_F(GraphTest, FailuresLeaveTheirCode) {
  // Sizes two of the heap cases. One leaves 16 bytes too few for the file, so the load stops
  // before reading. The other leaves the file's size and 4000 bytes, short of the 4096-byte work
  // buffer, so it fails with the driver block already taken and has to give it back.
  const size_t file_size = DriverBytes("EGAVGA").size();
  struct Case {
    const char* what;
    std::function<void(TempDrive&)> setup;
    int16_t code;
  } cases[] = {
      {"no driver file", [](TempDrive& d) { remove(d.Path("EGAVGA.BGI").c_str()); }, -3},
      {"read-only driver file", [](TempDrive& d) { d.MakeReadOnly("EGAVGA.BGI"); }, -3},
      {"truncated",
       [](TempDrive& d) { d.Put("EGAVGA.BGI", DriverBytes("EGAVGA").substr(0, 3000)); }, -4},
      {"empty", [](TempDrive& d) { d.Put("EGAVGA.BGI", ""); }, -4},
      {"another driver inside", [](TempDrive& d) { d.Put("EGAVGA.BGI", DriverBytes("CGA")); },
       -4},
      {"bad checksum",
       [](TempDrive& d) {
         std::string bytes = DriverBytes("EGAVGA");
         // Byte 1000 lies in the 8 x 8 font for any allowed number of modes, so the header stays
         // valid and only the checksum can tell.
         bytes[1000] ^= 1;
         d.Put("EGAVGA.BGI", bytes);
       },
       -4},
      {"too large for the heap",
       [file_size](TempDrive&) { graph::ReserveHeapForTesting(graph::kHeapSize - file_size + 16); }, -5},
      {"file larger than the whole heap",
       [](TempDrive& d) { d.Put("EGAVGA.BGI", std::string(graph::kHeapSize + 1, 'x')); }, -5},
      {"no room for the work buffer",
       [file_size](TempDrive&) { graph::ReserveHeapForTesting(graph::kHeapSize - file_size - 4000); }, -5},
      {"no adapter", [](TempDrive&) { g_display = bios::Display::kNone; }, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each setup spoils a file, the heap or the display, so every case begins with all three
    // restored.
    StartAgain();
    c.setup(drive_);
    const uint8_t mode_before = bios::VideoMode();
    EXPECT_EQ(Init(), c.code);
    // These codes lie in -2..-5, the range InitGraph also copies into the driver number.
    EXPECT_EQ(driver_, c.code);
    EXPECT_FALSE(graph::Active());
    EXPECT_FALSE(bios::InGraphicsMode());
    EXPECT_EQ(bios::VideoMode(), mode_before);
    EXPECT_EQ(graph::GraphResult(), 0);  // reading the result cleared it
    // The test's own reservation is lifted first, so a shortfall below would be memory the library
    // kept.
    graph::ReserveHeapForTesting(0);
    EXPECT_EQ(graph::MaxAvail(), graph::kHeapSize);  // nothing kept after a failure
  }
}

TEST_F(GraphTest, TheDriverRefusesAModeItDoesNotHave) {
  driver_ = graph::kVga;
  // One past the high mode that detection picks. The mode is checked after the driver and work
  // buffer are in memory, so both must be freed, and -10 is outside the range copied into driver_,
  // which stays kVga.
  mode_ = 3;
  graph::InitGraph(driver_, mode_, "");
  EXPECT_EQ(graph::GraphResult(), graph::kInvalidMode);
  EXPECT_EQ(driver_, graph::kVga);
  EXPECT_FALSE(graph::Active());
  EXPECT_EQ(graph::MaxAvail(), graph::kHeapSize);
}

TEST_F(GraphTest, EveryStartReadsTheFileAgain) {
  ASSERT_EQ(Init(), 0);
  graph::CloseGraph();
  remove(drive_.Path("EGAVGA.BGI").c_str());
  EXPECT_EQ(Init(), -3);
}

TEST_F(GraphTest, TheDriverFileIsFoundWhateverItsCase) {
  remove(drive_.Path("EGAVGA.BGI").c_str());
  // The library asks for EGAVGA.BGI in capitals; finding the lower-case file is left to dos::Open.
  drive_.Put("egavga.bgi", DriverBytes("EGAVGA"));
  EXPECT_EQ(Init(), 0);
}

TEST_F(GraphTest, CloseGraphWhileInactiveOnlySetsMinusOne) {
  const uint8_t mode = bios::VideoMode();
  graph::CloseGraph();
  EXPECT_EQ(bios::VideoMode(), mode);
  EXPECT_EQ(graph::GraphResult(), -1);
  EXPECT_EQ(graph::GraphResult(), 0);
}

TEST_F(GraphTest, BackgroundColourTakesThePaletteEntry) {
  ASSERT_EQ(Init(), 0);
  graph::SetBkColor(1);
  EXPECT_EQ(bios::Graphics().PaletteEntry(0), 1);
  TestTerminal s = ShownInTerminal();
  // Nothing is drawn, so every cell shows colour 0 alone, now hardware colour 1: blue, terminal
  // background 44.
  for (int r = 0; r < 30; ++r)
    for (int c = 0; c < 80; ++c) ASSERT_EQ(s.at(r, c).bg, 44) << r << "," << c;
  graph::SetBkColor(16);  // ignored
  EXPECT_EQ(bios::Graphics().PaletteEntry(0), 1);
  // Entry 14 holds 62, which tells the palette's value from the plain colour number.
  graph::SetBkColor(14);
  EXPECT_EQ(bios::Graphics().PaletteEntry(0), 62);
  graph::SetBkColor(0);
  EXPECT_EQ(bios::Graphics().PaletteEntry(0), 0);
  EXPECT_EQ(graph::GraphResult(), 0);
}

TEST_F(GraphTest, ReminderScreenAsPixels) {
  const std::string message = "Remember the milk, then call Aunt Mary X";  // 40 characters
  ASSERT_EQ(message.size(), 40u);
  ASSERT_EQ(Init(), 0);
  graph::SetBkColor(1);
  graph::SetColor(14);
  graph::SetTextStyle(0, 0, 2);
  graph::OutTextXY(0, 100, message);
  EXPECT_EQ(graph::GraphResult(), 0);
  int yellow = 0, rightmost = -1;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      bool set = false;
      // At size 2 each font dot is 2 x 2 pixels and each cell 16 x 16. Pixel (35, 103) falls in
      // character 35 / 16 = 2, font row 3 / 2 = 1 and dot 3 / 2 = 1, so it is tested with mask
      // 0x40.
      if (y >= 100 && y < 116) {
        uint8_t ch = static_cast<uint8_t>(message[static_cast<size_t>(x / 16)]);
        set = fonts::kFont8x8[ch * 8 + (y - 100) / 2] & (0x80 >> ((x % 16) / 2));
      }
      ASSERT_EQ(bios::Graphics().Pixel(x, y), set ? 14 : 0) << x << "," << y;
      if (set) {
        ++yellow;
        rightmost = std::max(rightmost, x);
      }
    }
  // Guards against a nearly blank font, which the pixel comparison would accept: on average more
  // than four font dots a character.
  EXPECT_GT(yellow, 40 * 16);
  EXPECT_GE(rightmost, 624);  // the 40th character lies in x 624..639
  TestTerminal s = ShownInTerminal();
  // A terminal cell covers 8 x 16 pixels here, so y 100 falls in row 100 / 16 = 6 and each
  // 16-pixel character spans two columns, shown as one full-width character. Character 39 is at
  // column 78 and the space, character 8, at column 16.
  EXPECT_EQ(s.at(6, 0).ch, 0xFF32u);  // Ｒ
  EXPECT_EQ(s.at(6, 0).fg, 93);
  EXPECT_EQ(s.at(6, 78).ch, 0xFF38u);  // Ｘ
  EXPECT_EQ(s.at(6, 16).ch, 0x3000u);  // the space after "Remember"
}

TEST_F(GraphTest, EmptyTextDrawsNothing) {
  ASSERT_EQ(Init(), 0);
  // A colour other than 0, so that a stray dot would show.
  graph::SetColor(14);
  graph::SetTextStyle(0, 0, 2);
  graph::OutTextXY(0, 100, "");
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(bios::Graphics().Pixel(x, y), 0);
}

TEST_F(GraphTest, TextStyleRefusesWhatIsNotThere) {
  ASSERT_EQ(Init(), 0);
  graph::SetTextStyle(1, 0, 2);  // a stroked font would need a font file
  EXPECT_EQ(graph::GraphResult(), graph::kFontNotFound);
  graph::SetTextStyle(0, 1, 2);
  EXPECT_EQ(graph::GraphResult(), graph::kError);
  graph::SetColor(14);
  graph::OutTextXY(0, 0, "\xdb");  // still size 1
  // The refused calls return before they store a size, so the block ends at pixel 7; at size 2 it
  // would cover (8, 8) too.
  EXPECT_EQ(bios::Graphics().Pixel(7, 7), 14);
  EXPECT_EQ(bios::Graphics().Pixel(8, 8), 0);
}

// Needs no drive or driver files, as each call stops at the check for active graphics. EXPECT_EXIT
// runs it in a child process, so the halt ends that child, and the message is matched on its
// standard error.
TEST(GraphDeathTest, ScreenOperationsStopTheProgramWhileInactive) {
  graph::StartUp();
  EXPECT_EXIT(graph::SetBkColor(1), testing::ExitedWithCode(graph::kNotInitializedExit),
              "graphics not initialized");
  EXPECT_EXIT(graph::OutTextXY(0, 0, "x"), testing::ExitedWithCode(graph::kNotInitializedExit),
              "graphics not initialized");
  EXPECT_EXIT(graph::GetMaxX(), testing::ExitedWithCode(graph::kNotInitializedExit),
              "graphics not initialized");
}

}  // namespace
