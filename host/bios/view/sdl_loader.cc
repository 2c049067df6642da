#include "host/bios/view/sdl_loader.h"

#include <dlfcn.h>

namespace bios {
namespace {

// Fills one pointer from the library; false when the symbol is missing.
template <typename F>
bool Resolve(void* library, const char* name, F* function) {
  void* symbol = dlsym(library, name);
  if (symbol == nullptr) return false;
  *function = reinterpret_cast<F>(symbol);
  return true;
}

bool ResolveAll(void* library, Sdl* sdl) {
  return Resolve(library, "SDL_InitSubSystem", &sdl->InitSubSystem) &&
         Resolve(library, "SDL_QuitSubSystem", &sdl->QuitSubSystem) &&
         Resolve(library, "SDL_SetHint", &sdl->SetHint) &&
         Resolve(library, "SDL_GetError", &sdl->GetError) &&
         Resolve(library, "SDL_GetCurrentVideoDriver", &sdl->GetCurrentVideoDriver) &&
         Resolve(library, "SDL_CreateWindow", &sdl->CreateWindow) &&
         Resolve(library, "SDL_DestroyWindow", &sdl->DestroyWindow) &&
         Resolve(library, "SDL_ShowWindow", &sdl->ShowWindow) &&
         Resolve(library, "SDL_GetWindowID", &sdl->GetWindowID) &&
         Resolve(library, "SDL_ShowCursor", &sdl->ShowCursor) &&
         Resolve(library, "SDL_CreateRenderer", &sdl->CreateRenderer) &&
         Resolve(library, "SDL_DestroyRenderer", &sdl->DestroyRenderer) &&
         Resolve(library, "SDL_GetRendererOutputSize", &sdl->GetRendererOutputSize) &&
         Resolve(library, "SDL_CreateTexture", &sdl->CreateTexture) &&
         Resolve(library, "SDL_DestroyTexture", &sdl->DestroyTexture) &&
         Resolve(library, "SDL_UpdateTexture", &sdl->UpdateTexture) &&
         Resolve(library, "SDL_SetRenderDrawColor", &sdl->SetRenderDrawColor) &&
         Resolve(library, "SDL_RenderClear", &sdl->RenderClear) &&
         Resolve(library, "SDL_RenderCopy", &sdl->RenderCopy) &&
         Resolve(library, "SDL_RenderPresent", &sdl->RenderPresent) &&
         Resolve(library, "SDL_RenderReadPixels", &sdl->RenderReadPixels) &&
         Resolve(library, "SDL_PollEvent", &sdl->PollEvent) &&
         Resolve(library, "SDL_WaitEventTimeout", &sdl->WaitEventTimeout) &&
         Resolve(library, "SDL_StartTextInput", &sdl->StartTextInput) &&
         Resolve(library, "SDL_StopTextInput", &sdl->StopTextInput);
}

const Sdl* Load() {
  // The run-time name of SDL2's shared library on every Linux distribution.
  void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static Sdl sdl;
  if (!ResolveAll(library, &sdl)) {
    dlclose(library);
    return nullptr;
  }
  return &sdl;  // stays loaded: SDL and the libraries it pulls in keep exit hooks
}

}  // namespace

const Sdl* LoadSdl() {
  static const Sdl* sdl = Load();
  return sdl;
}

}  // namespace bios
