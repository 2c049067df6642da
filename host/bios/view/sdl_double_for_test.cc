// A stand-in for SDL2's shared library, loaded in its place by the tests (the directory
// holding it first on LD_LIBRARY_PATH): every call the window loads is there, and the video
// init fails the way SDL_DOUBLE says (crash, hang or abort), as a broken display library
// does. Nothing else is ever reached.
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

void FailAsTold() {
  const char* how = getenv("SDL_DOUBLE");
  if (how != nullptr && strcmp(how, "hang") == 0) {
    for (;;) pause();
  }
  if (how != nullptr && strcmp(how, "abort") == 0) abort();
  volatile int* nowhere = nullptr;
  *nowhere = 1;  // crash
}

}  // namespace

extern "C" {

int SDL_InitSubSystem(unsigned) {
  FailAsTold();
  return -1;
}

// The rest only has to be found.
#define DOUBLE(name) \
  int name() { return 0; }
DOUBLE(SDL_QuitSubSystem)
DOUBLE(SDL_SetHint)
DOUBLE(SDL_GetError)
DOUBLE(SDL_GetCurrentVideoDriver)
DOUBLE(SDL_CreateWindow)
DOUBLE(SDL_DestroyWindow)
DOUBLE(SDL_ShowWindow)
DOUBLE(SDL_GetWindowID)
DOUBLE(SDL_ShowCursor)
DOUBLE(SDL_CreateRenderer)
DOUBLE(SDL_DestroyRenderer)
DOUBLE(SDL_GetRendererOutputSize)
DOUBLE(SDL_CreateTexture)
DOUBLE(SDL_DestroyTexture)
DOUBLE(SDL_UpdateTexture)
DOUBLE(SDL_SetRenderDrawColor)
DOUBLE(SDL_RenderClear)
DOUBLE(SDL_RenderCopy)
DOUBLE(SDL_RenderPresent)
DOUBLE(SDL_RenderReadPixels)
DOUBLE(SDL_PollEvent)
DOUBLE(SDL_WaitEventTimeout)
DOUBLE(SDL_StartTextInput)
DOUBLE(SDL_StopTextInput)

}  // extern "C"
