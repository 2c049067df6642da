/*
 * Opens SDL2 at run time and fills a table of function pointers that the caller uses in place of
 * linked calls. LoadSdl runs Load once, and Load hands out the table only when ResolveAll has
 * found every entry. Callers therefore need one null check on the table and none on its members.
 */
#include "host/bios/view/sdl_loader.h"

#include "host/dos/shared_library.h"

namespace bios {
namespace {

// The && chain stops at the first name not found and leaves the later pointers unset, so a false
// result means the table must not be used. A call added to Sdl needs its line here too, or its
// pointer stays null.
bool ResolveAll(void* library, Sdl* sdl) {
  auto resolve = [library](const char* name, auto* function) {
    return dos::LibraryFunction(library, name, function);
  };
  return resolve("SDL_InitSubSystem", &sdl->InitSubSystem) &&
         resolve("SDL_QuitSubSystem", &sdl->QuitSubSystem) &&
         resolve("SDL_SetHint", &sdl->SetHint) &&
         resolve("SDL_GetError", &sdl->GetError) &&
         resolve("SDL_GetCurrentVideoDriver", &sdl->GetCurrentVideoDriver) &&
         resolve("SDL_CreateWindow", &sdl->CreateWindow) &&
         resolve("SDL_DestroyWindow", &sdl->DestroyWindow) &&
         resolve("SDL_ShowWindow", &sdl->ShowWindow) &&
         resolve("SDL_GetWindowID", &sdl->GetWindowID) &&
         resolve("SDL_ShowCursor", &sdl->ShowCursor) &&
         resolve("SDL_CreateRenderer", &sdl->CreateRenderer) &&
         resolve("SDL_DestroyRenderer", &sdl->DestroyRenderer) &&
         resolve("SDL_GetRendererOutputSize", &sdl->GetRendererOutputSize) &&
         resolve("SDL_CreateTexture", &sdl->CreateTexture) &&
         resolve("SDL_DestroyTexture", &sdl->DestroyTexture) &&
         resolve("SDL_UpdateTexture", &sdl->UpdateTexture) &&
         resolve("SDL_SetRenderDrawColor", &sdl->SetRenderDrawColor) &&
         resolve("SDL_RenderClear", &sdl->RenderClear) &&
         resolve("SDL_RenderCopy", &sdl->RenderCopy) &&
         resolve("SDL_RenderPresent", &sdl->RenderPresent) &&
         resolve("SDL_RenderReadPixels", &sdl->RenderReadPixels) &&
         resolve("SDL_PollEvent", &sdl->PollEvent) &&
         resolve("SDL_WaitEventTimeout", &sdl->WaitEventTimeout) &&
         resolve("SDL_StartTextInput", &sdl->StartTextInput) &&
         resolve("SDL_StopTextInput", &sdl->StopTextInput);
}

const Sdl* Load() {
  // The run-time name of SDL2's shared library on every Linux distribution.
  void* library = dos::LoadLibrary("libSDL2-2.0.so.0");
  if (library == nullptr) return nullptr;
  // Static, because the returned pointer has to outlive this function.
  static Sdl sdl;
  if (!ResolveAll(library, &sdl)) {
    dos::UnloadLibrary(library);
    return nullptr;
  }
  return &sdl;  // stays loaded: SDL and the libraries it pulls in keep exit hooks
}

}  // namespace

const Sdl* LoadSdl() {
  // Initialised at the first call only, even with several threads calling; a null result is kept
  // as well, so a failed load is not tried again.
  static const Sdl* sdl = Load();
  return sdl;
}

}  // namespace bios
