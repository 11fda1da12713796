#pragma once
// Owns the SDL window and its OpenGL ES 3.0 context. Offscreen windows use SDL's offscreen video
// driver, which renders through EGL with no display at all (screenshot tests, CI machines).
#include <memory>
#include <string>

#include "platform/render/Renderer.h"

struct SDL_Window;

namespace qv {

struct WindowSettings {
  std::string title = "Quorvix";
  int width = 1280;
  int height = 720;
  bool offscreen = false;
  bool vsync = true;
  int multisamples = 4;  // none when the driver refuses or rasterises in software
  bool fullscreen = false;  // the desktop's own resolution, without changing the display mode
};

class RenderWindow {
 public:
  // Null, with the reason logged, when no window or GL ES 3.0 context can be made.
  static std::unique_ptr<RenderWindow> Open(const WindowSettings& settings);
  ~RenderWindow();
  RenderWindow(const RenderWindow&) = delete;
  RenderWindow& operator=(const RenderWindow&) = delete;

  ViewportSize DrawableSize() const;
  // GL calls go to the current context; several windows each make theirs current before use.
  void MakeCurrent();
  void Present();
  bool IsOffscreen() const { return offscreen; }
  void SetFullscreen(bool fullscreen);

 private:
  RenderWindow() = default;

  SDL_Window* window = nullptr;
  void* context = nullptr;
  bool offscreen = false;
};

}  // namespace qv
