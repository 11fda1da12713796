/*
 * Starts SDL video, opens a window with an OpenGL ES 3.0 context and releases all of it in the
 * destructor. Open has to work in order: driver hint, subsystem, attributes, window, context,
 * since each step relies on the ones before. It tries the requested multisampling first and falls
 * back to none. The RenderWindow object exists as soon as video has started, so later failures
 * clean up by letting it go out of scope.
 */
#include "platform/render/RenderWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstring>

#include "platform/log/Log.h"

namespace qv {
namespace {

// SDL keeps these attributes globally and reads them when a window and its context are created, so
// this must run before each attempt. The reset clears what an earlier request left.
void RequestContext(int multisamples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisamples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisamples);
}

// A rasteriser on the CPU pays for every sample: antialiasing there costs about a third of the
// frame rate, which matters more than smooth edges.
bool RasterisesInSoftware() {
  // Needs a current context, which SDL_GL_CreateContext has just provided in Open; without one the
  // string is null.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!renderer) return false;
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader"}) {
    if (std::strstr(renderer, name)) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<RenderWindow> RenderWindow::Open(const WindowSettings& settings) {
  if (settings.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  // The hint only picks the driver at start-up; a later windowed start must not inherit it.
  if (settings.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  // No RenderWindow exists yet, so its destructor cannot give back a subsystem that never started.
  if (!started) {
    log::Error("cannot start SDL video: ", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<RenderWindow> result(new RenderWindow());
  // SDL counts video starts, and when video is already running the hint has no effect. The driver
  // in use therefore decides whether this window is offscreen, not the setting.
  const char* driver = SDL_GetCurrentVideoDriver();
  result->offscreen = driver && std::strcmp(driver, "offscreen") == 0;
  if (settings.offscreen && !result->offscreen) {
    log::Warning("an offscreen window was asked for, but SDL video already runs on ", driver ? driver : "nothing");
  }

  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (result->offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) |
                       (settings.fullscreen && !result->offscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // With 4 samples asked for, the passes run with 4 and then 0; with 0 asked for, the check at the
  // end of the loop stops after one pass.
  for (int samples : {settings.multisamples, 0}) {
    RequestContext(samples);
    result->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      settings.width, settings.height, flags);
    if (result->window) result->context = SDL_GL_CreateContext(result->window);
    // Testing samples > 0 lets the second pass accept a software context instead of rejecting it
    // again.
    if (result->context && samples > 0 && RasterisesInSoftware()) {
      log::Info("software rasteriser: drawing without antialiasing");
      SDL_GL_DeleteContext(result->context);
      result->context = nullptr;
    } else if (result->context) {
      break;
    } else {
      log::Warning("no GL ES 3.0 context with ", samples, " samples: ", SDL_GetError());
    }
    // The sample count is fixed when the window is created, so the next attempt needs a new window
    // as well as a new context.
    if (result->window) SDL_DestroyWindow(result->window);
    result->window = nullptr;
    if (samples == 0) break;
  }
  if (!result->context) {
    log::Error("cannot create an OpenGL ES 3.0 context: ", SDL_GetError());
    return nullptr;  // the destructor gives the video subsystem back
  }
  // Applies to the current context, so it has to follow the context's creation.
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  log::Info("render window on ", driver ? driver : "?", ", ", settings.width, " x ", settings.height);
  return result;
}

// Runs for partly opened windows too, hence the null checks. The context goes before its window,
// and the subsystem last; quitting it only undoes the one start made in Open.
RenderWindow::~RenderWindow() {
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Measured in pixels, which can exceed the window's size in screen units on high-DPI displays.
ViewportSize RenderWindow::DrawableSize() const {
  ViewportSize size;
  SDL_GL_GetDrawableSize(window, &size.width, &size.height);
  return size;
}

void RenderWindow::MakeCurrent() {
  // Skips the switch when this window's context is already current.
  if (SDL_GL_GetCurrentContext() != context) SDL_GL_MakeCurrent(window, context);
}

void RenderWindow::Present() { SDL_GL_SwapWindow(window); }

void RenderWindow::SetFullscreen(bool fullscreen) {
  // An offscreen window stays hidden and ignores the request; a failed switch is only logged.
  if (offscreen || !window) return;
  if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::Warning("Window: cannot switch ", fullscreen ? "to full screen" : "to a window", ": ", SDL_GetError());
  }
}

}  // namespace qv
