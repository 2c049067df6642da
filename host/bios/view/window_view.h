// The graphics screen in a desktop window: full screen on the desktop, the picture scaled
// by the largest whole factor that fits, centred, nearest-neighbour, the rest black, titled
// daymind. As a key source it gives its key presses to the BIOS keyboard, and reports Ctrl-C
// there (the break) and its closing (which ends the program as a hang-up does).
#ifndef HOST_BIOS_VIEW_WINDOW_VIEW_H_
#define HOST_BIOS_VIEW_WINDOW_VIEW_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "host/bios/keys/keyboard.h"
#include "host/bios/view/sdl_loader.h"
#include "host/bios/view/view.h"

namespace bios {

class WindowView : public View, public KeySource {
 public:
  // Opens the window, hidden until the first frame, on SDL's video subsystem, which the
  // caller has initialised and the view now owns (Close quits it). nullptr when any step
  // fails; then nothing is left open and the subsystem is quit.
  static std::unique_ptr<WindowView> Open(const Sdl& sdl);
  ~WindowView() override;

  int Show(const Frame& frame) override;
  void Invalidate() override;
  void Close() override;
  bool OnDesktop() const override { return true; }
  SourceEvent Poll(int wait_ms, std::vector<Key>* keys) override;
  KeySource* Keys() override { return this; }

  // What the window shows now, 0xAARRGGBB row by row; false when it cannot be read.
  bool ReadBack(std::vector<uint32_t>* argb, int* width, int* height);

 private:
  WindowView(const Sdl& sdl, SDL_Window* window, SDL_Renderer* renderer);
  bool FitTexture(int width, int height);
  void Present();

  const Sdl& sdl_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;  // the picture's size, as the texture holds it
  int height_ = 0;
  std::vector<uint32_t> argb_;
  bool whole_ = true;   // the next frame sends every pixel
  bool shown_ = false;  // the window is on the desktop
};

}  // namespace bios

#endif  // HOST_BIOS_VIEW_WINDOW_VIEW_H_
