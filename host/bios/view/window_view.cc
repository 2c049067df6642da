/*
 * Turns changed areas of a graphics screen into pixels of a streaming texture and draws that
 * texture, scaled and centred, into an SDL window. Show converts and uploads, then Present redraws
 * the window; Poll drains SDL's event queue and calls Present again when the window needs
 * repainting. A null window_ marks a closed view, which Show and Poll test first, and whole_
 * carries a request for a full upload over to the next Show.
 */
#include "host/bios/view/window_view.h"

#include <algorithm>

#include "host/bios/view/window_keys.h"
#include "host/bios/view/window_picture.h"

namespace bios {
namespace {

// The mode adapter detection chooses on a desktop; the texture follows the screen's size.
constexpr int kVgaWidth = 640;
constexpr int kVgaHeight = 480;

}  // namespace

std::unique_ptr<WindowView> WindowView::Open(const Sdl& sdl) {
  // Desktop pixels, not scaled ones, so that each picture pixel is a whole square of them.
  const Uint32 flags =
      SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_Window* window = sdl.CreateWindow("daymind", SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, kVgaWidth, kVgaHeight, flags);
  SDL_Renderer* renderer = window != nullptr ? sdl.CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) {
    // No view exists yet to clean up, so the window and the caller's subsystem initialisation are
    // released by hand.
    if (window != nullptr) sdl.DestroyWindow(window);
    sdl.QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<WindowView> view(new WindowView(sdl, window, renderer));
  if (!view->FitTexture(kVgaWidth, kVgaHeight)) return nullptr;  // the destructor closes
  return view;
}

WindowView::WindowView(const Sdl& sdl, SDL_Window* window, SDL_Renderer* renderer)
    : sdl_(sdl), window_(window), renderer_(renderer) {}

WindowView::~WindowView() { Close(); }

bool WindowView::FitTexture(int width, int height) {
  if (texture_ != nullptr && width == width_ && height == height_) return true;
  if (texture_ != nullptr) sdl_.DestroyTexture(texture_);
  texture_ = sdl_.CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                SDL_TEXTUREACCESS_STREAMING, width, height);
  width_ = texture_ != nullptr ? width : 0;
  height_ = texture_ != nullptr ? height : 0;
  // A new texture's pixels are undefined, so a changed area alone would leave garbage around it.
  whole_ = true;
  return texture_ != nullptr;
}

int WindowView::Show(const Frame& frame) {
  if (window_ == nullptr || frame.graphics == nullptr) return 0;
  const GraphicsScreen& screen = *frame.graphics;
  if (!FitTexture(screen.width(), screen.height())) return 0;
  Rect area = whole_ ? Rect{0, 0, width_, height_} : frame.changed;
  // Clipping keeps the upload inside the texture and the index into argb_ in range.
  area.x1 = std::max(area.x1, 0);
  area.y1 = std::max(area.y1, 0);
  area.x2 = std::min(area.x2, width_);
  area.y2 = std::min(area.y2, height_);
  if (!area.empty()) {
    PaintArgb(screen, area, &argb_);
    const SDL_Rect rect{area.x1, area.y1, area.x2 - area.x1, area.y2 - area.y1};
    // The source starts at the area's first pixel but steps by full picture rows: at width 640, an
    // area from x 8, y 16 starts at index 10248, with a pitch of 2560 bytes.
    sdl_.UpdateTexture(texture_, &rect,
                       &argb_[static_cast<size_t>(area.y1) * static_cast<size_t>(width_) +
                              static_cast<size_t>(area.x1)],
                       width_ * 4);
  }
  if (!shown_) {
    shown_ = true;
    sdl_.ShowWindow(window_);
    sdl_.ShowCursor(SDL_DISABLE);  // the PC screen has no pointer
    sdl_.StartTextInput();
  }
  // An unchanged frame costs no redraw unless a full one is due.
  if (!area.empty() || whole_) Present();
  whole_ = false;
  return 0;  // nothing goes to the terminal
}

void WindowView::Invalidate() { whole_ = true; }

void WindowView::Present() {
  int width = 0, height = 0;
  if (sdl_.GetRendererOutputSize(renderer_, &width, &height) != 0) return;
  const Placement place = PlacePicture(width, height, width_, height_);
  // The whole window is drawn each time, since SDL does not keep the back buffer's contents after
  // a present.
  sdl_.SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  sdl_.RenderClear(renderer_);
  const SDL_Rect target{place.x, place.y, place.width, place.height};
  sdl_.RenderCopy(renderer_, texture_, nullptr, &target);
  sdl_.RenderPresent(renderer_);
}

void WindowView::Close() {
  if (window_ == nullptr) return;
  if (shown_) sdl_.StopTextInput();
  // Released in reverse order of creation: the texture belongs to the renderer, and the renderer
  // to the window.
  if (texture_ != nullptr) sdl_.DestroyTexture(texture_);
  sdl_.DestroyRenderer(renderer_);
  sdl_.DestroyWindow(window_);
  sdl_.QuitSubSystem(SDL_INIT_VIDEO);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  shown_ = false;
}

SourceEvent WindowView::Poll(int wait_ms, std::vector<Key>* keys) {
  if (window_ == nullptr) return SourceEvent::kNone;
  SDL_Event event;
  bool repaint = false;
  SourceEvent reported = SourceEvent::kNone;
  // Only the first event may be waited for; the loop then takes whatever else is queued without
  // blocking.
  int got = wait_ms > 0 ? sdl_.WaitEventTimeout(&event, wait_ms) : sdl_.PollEvent(&event);
  while (got != 0) {
    switch (TranslateWindowEvent(event, keys)) {
      case WindowEvent::kBreak:  // as the terminal's interrupt key
        // A close outranks a break in either order: Ctrl-C then close gives kClosed, and a later
        // Ctrl-C does not replace it.
        if (reported == SourceEvent::kNone) reported = SourceEvent::kBreak;
        break;
      case WindowEvent::kClose:  // as when the terminal goes away: 255, nothing written
        reported = SourceEvent::kClosed;
        break;
      case WindowEvent::kRepaint:
        repaint = true;
        break;
      case WindowEvent::kNone:
        break;
    }
    got = sdl_.PollEvent(&event);
  }
  // Several repaint events in one drain cost a single redraw, and none happens before the first
  // frame has filled the texture.
  if (repaint && shown_) Present();
  return reported;
}

bool WindowView::ReadBack(std::vector<uint32_t>* argb, int* width, int* height) {
  if (renderer_ == nullptr || sdl_.GetRendererOutputSize(renderer_, width, height) != 0)
    return false;
  // Sized by the renderer's output in pixels, which is the window and not the picture.
  argb->assign(static_cast<size_t>(*width) * static_cast<size_t>(*height), 0);
  return sdl_.RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb->data(),
                               *width * 4) == 0;
}

}  // namespace bios
