// The window view on SDL's offscreen driver, which draws in memory: what the window shows is
// read back from its renderer.
#include "host/bios/view/window_view.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "host/bios/screen/graphics_mode_for_test.h"
#include "host/bios/view/window_picture.h"

namespace {

// SDL's video drivers and the GL libraries they try keep allocations to the process's end
// (some in libraries unloaded again), which are not this code's to free: the leak checker
// looks away from the window's opening to its closing.
void IgnoreLibraryLeaks(bool ignore) {
#if defined(__SANITIZE_ADDRESS__)
  if (ignore) __lsan_disable();
  else __lsan_enable();
#else
  (void)ignore;
#endif
}

class WindowViewTest : public testing::Test {
 protected:
  void SetUp() override {
    IgnoreLibraryLeaks(true);
    sdl_ = bios::LoadSdl();
    ASSERT_NE(sdl_, nullptr) << "libSDL2-2.0.so.0 (Debian libsdl2-2.0-0) does not load";
    sdl_->SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ASSERT_EQ(sdl_->InitSubSystem(SDL_INIT_VIDEO), 0) << sdl_->GetError();
    view_ = bios::WindowView::Open(*sdl_);
    ASSERT_NE(view_, nullptr) << sdl_->GetError();
    screen_.Start(bios::ModeForTest());
  }
  void TearDown() override {
    view_.reset();
    IgnoreLibraryLeaks(false);
  }

  void ShowFrame() {
    view_->Show(bios::Frame{.graphics = &screen_, .changed = screen_.changed()});
    screen_.TakeChanges();
  }

  // Every pixel of the window: the screen's pixel at the placement, black around it.
  void ExpectWindowShowsScreen() {
    std::vector<uint32_t> shown;
    int width = 0, height = 0;
    ASSERT_TRUE(view_->ReadBack(&shown, &width, &height)) << sdl_->GetError();
    const bios::Placement place = bios::PlacePicture(width, height, 640, 480);
    int wrong = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const int px = (x - place.x) / place.scale, py = (y - place.y) / place.scale;
        const bool inside = x >= place.x && y >= place.y && px < 640 && py < 480;
        const uint32_t want = inside ? screen_.PaletteRgb(screen_.Pixel(px, py)) : 0;
        const uint32_t got = shown[static_cast<size_t>(y * width + x)] & 0xFFFFFFu;
        if (got != want && ++wrong <= 5)
          ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << got << " not " << want;
      }
    EXPECT_EQ(wrong, 0);
  }

  const bios::Sdl* sdl_ = nullptr;
  std::unique_ptr<bios::WindowView> view_;
  bios::GraphicsScreen screen_;
};

TEST_F(WindowViewTest, ShowsTheFramebufferCentredOnBlackAndEveryChange) {
  screen_.SetPaletteEntry(0, 1);
  screen_.DrawText(0, 100, "Dentist at 3", 2, 14);
  ShowFrame();
  ExpectWindowShowsScreen();
  EXPECT_EQ(screen_.PaletteRgb(screen_.Pixel(0, 0)), 0x0000AAu);
  // The echo of a key, then Backspace's blank over it, then the cleared screen.
  screen_.DrawBiosChar(29, 0, 'x', 7);
  ShowFrame();
  ExpectWindowShowsScreen();
  screen_.DrawBiosChar(29, 0, ' ', 7);
  ShowFrame();
  ExpectWindowShowsScreen();
  screen_.Clear();
  ShowFrame();
  ExpectWindowShowsScreen();
}

TEST_F(WindowViewTest, ClosedViewShowsNothingAndClosesTwiceSafely) {
  ShowFrame();
  view_->Close();
  view_->Close();
  std::vector<uint32_t> shown;
  int width = 0, height = 0;
  EXPECT_FALSE(view_->ReadBack(&shown, &width, &height));
  ShowFrame();  // no window: nothing to draw on, and no crash
  std::vector<bios::Key> keys;
  view_->Poll(0, &keys);
  EXPECT_TRUE(keys.empty());
}

}  // namespace
