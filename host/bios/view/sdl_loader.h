// SDL2, loaded when the desktop probe first needs it (dlopen), so that the programs do not
// link it and a run without a desktop pays nothing for it. Only the calls the window uses.
#ifndef HOST_BIOS_VIEW_SDL_LOADER_H_
#define HOST_BIOS_VIEW_SDL_LOADER_H_

#include <SDL.h>

namespace bios {

struct Sdl {
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_GetError) GetError;
  decltype(&SDL_GetCurrentVideoDriver) GetCurrentVideoDriver;
  decltype(&SDL_CreateWindow) CreateWindow;
  decltype(&SDL_DestroyWindow) DestroyWindow;
  decltype(&SDL_ShowWindow) ShowWindow;
  decltype(&SDL_GetWindowID) GetWindowID;
  decltype(&SDL_ShowCursor) ShowCursor;
  decltype(&SDL_CreateRenderer) CreateRenderer;
  decltype(&SDL_DestroyRenderer) DestroyRenderer;
  decltype(&SDL_GetRendererOutputSize) GetRendererOutputSize;
  decltype(&SDL_CreateTexture) CreateTexture;
  decltype(&SDL_DestroyTexture) DestroyTexture;
  decltype(&SDL_UpdateTexture) UpdateTexture;
  decltype(&SDL_SetRenderDrawColor) SetRenderDrawColor;
  decltype(&SDL_RenderClear) RenderClear;
  decltype(&SDL_RenderCopy) RenderCopy;
  decltype(&SDL_RenderPresent) RenderPresent;
  decltype(&SDL_RenderReadPixels) RenderReadPixels;
  decltype(&SDL_PollEvent) PollEvent;
  decltype(&SDL_WaitEventTimeout) WaitEventTimeout;
  decltype(&SDL_StartTextInput) StartTextInput;
  decltype(&SDL_StopTextInput) StopTextInput;
};

// The library's calls, loaded once; nullptr when libSDL2 is not installed or lacks one of them.
const Sdl* LoadSdl();

}  // namespace bios

#endif  // HOST_BIOS_VIEW_SDL_LOADER_H_
