#pragma once
#include <SDL_pixels.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/backend/EventTranslator.h"
#include "engine/backend/SpriteCache.h"
#include "engine/backend/TextCache.h"
#include "engine/backend/TreeRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// SDL's renderer, on a desktop window or, headless, on the offscreen video
// driver with the software renderer (a fixed screen, nothing shown), so tests
// and tools can draw any frame to a picture without a display.
class SdlBackend : public Backend {
 public:
  struct Settings {
    bool headless = false;
    Vec2 headlessSize{720, 1280};
    // Off for headless runs: nobody sees a frame that is not captured, and
    // software drawing is most of a frame's cost. Frames are the same either way.
    bool drawEveryFrame = true;
    std::filesystem::path assetDir;      // empty: the build's asset folder
    std::string fontPath, boldFontPath;  // empty: the build's fonts
    // For labels with characters the fonts above lack; empty: the build's fallback fonts.
    std::string fallbackFontPath, fallbackBoldFontPath;
    std::string title;  // empty: the product name
  };

  // nullptr and a log line when no window or renderer can be made.
  static std::unique_ptr<SdlBackend> Create(Settings settings);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void PollEvents(Engine& engine) override;
  void Draw(Engine& engine) override;
  Vec2 screenSize() const override;

  bool headless() const { return settings_.headless; }
  // The window was closed (or the program told to stop): pause and quit were sent.
  bool closed() const { return events_.closed(); }
  const EventTranslator& events() const { return events_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  const TextCache& texts() const { return texts_; }

  void ToggleFullscreen();
  // Vsync is used when the display's refresh rate is the target frame rate;
  // returns whether it paces the frames.
  bool UseVsyncFor(int framesPerSecond);

  // Keeps the next drawn frame, as it is before it is shown.
  void RequestCapture() { captureRequested_ = true; }
  bool hasCapture() const { return capture_ != nullptr; }
  // Pixel of the kept frame, x from the left and y from the top.
  SDL_Color CapturedPixel(int x, int y) const;
  // Writes the kept frame as a PNG; false and a log line when it cannot.
  bool SaveCapture(const std::filesystem::path& file) const;

 private:
  SdlBackend(Settings settings, SDL_Window* window, SDL_Renderer* renderer);
  void Capture();

  Settings settings_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SpriteCache sprites_;
  TextCache texts_;
  TreeRenderer tree_;
  EventTranslator events_;
  SDL_Surface* capture_ = nullptr;
  bool captureRequested_ = false;
  bool vsync_ = false;
  int vsyncCheckedFor_ = -1;
  int refreshRate_ = -1;
};

}  // namespace engine
