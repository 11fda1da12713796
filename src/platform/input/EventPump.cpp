/*
 * Polls SDL's event queue until it is empty and feeds every event to the bridge, which was built
 * on the caller's InputState. Quit and resize are also noted in the Result that goes back to the
 * app. The destructor gives back the controller subsystem only if the constructor got it.
 */
#include "platform/input/EventPump.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace qv {

EventPump::EventPump(InputState& state) : bridge_(state) {
  padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!padsStarted_) log::Warning("No gamepads: ", SDL_GetError());
}

EventPump::~EventPump() {
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void EventPump::SetTextInput(bool enabled) {
  if (enabled == textInput_) return;
  textInput_ = enabled;
  if (enabled) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

EventPump::Result EventPump::Pump() {
  Result result;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) result.quitRequested = true;
    // The new size reaches the bridge before this event and those behind it are fed. With several
    // resizes in one call, the last is reported.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID)) {
        int unitsWidth = 0, unitsHeight = 0, pixelWidth = 0, pixelHeight = 0;
        SDL_GetWindowSize(window, &unitsWidth, &unitsHeight);
        SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
        Vec2 pixels(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
        bridge_.SetWindowSize({static_cast<float>(unitsWidth), static_cast<float>(unitsHeight)}, pixels);
        result.resizedPixels = pixels;
      }
    }
    bridge_.Feed(event);
  }
  return result;
}

}  // namespace qv
