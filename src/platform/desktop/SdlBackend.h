#pragma once
#include <SDL_pixels.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Backend.h"
#include "platform/desktop/DrawList.h"
#include "platform/desktop/EventTranslator.h"
#include "platform/desktop/FrameComposer.h"
#include "platform/desktop/PictureCache.h"
#include "platform/desktop/SpriteCache.h"
#include "platform/desktop/TextCache.h"
#include "platform/desktop/TreeRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// SDL's renderer, on a desktop window or, headless, on the offscreen video
// driver with the software renderer (a fixed screen, nothing shown), so tests
// and tools can draw any frame to a picture without a display.
class SdlBackend : public Backend {
 public:
  // auto: accelerated where a real GPU draws, SDL's software renderer where the
  // only OpenGL is a software one (it would draw on the CPU and cost more).
  enum class RendererChoice { Auto, Gpu, Software };
  struct Settings {
    bool headless = false;
    RendererChoice renderer = RendererChoice::Auto;
    Vec2 headlessSize{720, 1280};
    // Off for headless runs: nobody sees a frame that is not captured, and
    // software drawing is most of a frame's cost. Frames are the same either way.
    bool drawEveryFrame = true;
    std::filesystem::path assetDir;      // empty: the build's asset folder
    std::string fontPath, boldFontPath;  // empty: the build's fonts
    // For labels with characters the fonts above lack; empty: the build's fallback fonts.
    std::string fallbackFontPath, fallbackBoldFontPath;
    std::string title;  // empty: the product name
    // Off draws every picture as it is, scaled and tinted each frame, and every
    // frame in full: the same pictures, for comparing and measuring.
    bool preparePictures = true;
    FrameComposer::Settings frames;
    size_t pictureBudgetBytes = 16u << 20;
    // Where --renderer auto keeps its probe's answer for the next start; empty: probe each time.
    std::filesystem::path probeKeptIn;
  };

  // nullptr and a log line when no window or renderer can be made.
  static std::unique_ptr<SdlBackend> Create(Settings settings);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void PollEvents(Engine& engine) override;
  void Draw(Engine& engine) override;
  Vec2 screenSize() const override;
  bool frameDrawn() const override { return drawn_; }
  // Sleeps until an event comes in or `seconds` have passed.
  void WaitForEvent(double seconds) override;

  bool headless() const { return settings_.headless; }
  // The window was closed (or the program told to stop): pause and quit were sent.
  bool closed() const { return events_.closed(); }
  const EventTranslator& events() const { return events_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  const TextCache& texts() const { return texts_; }
  const PictureCache& pictures() const { return pictures_; }
  const FrameComposer& composer() const { return composer_; }
  // Switches prepared pictures and the static layer on or off from the next frame.
  void SetPreparePictures(bool on);
  // Clears and presents the screen, nothing drawn: the floor of a frame's cost.
  void ClearAndPresent();

  void ToggleFullscreen();
  // Vsync is used when the display's refresh rate is the target frame rate;
  // returns whether it paces the frames.
  bool UseVsyncFor(int framesPerSecond);

  // Keeps the next drawn frame, as it is before it is shown.
  void RequestCapture() override { captureRequested_ = true; }
  bool hasCapture() const override { return capture_ != nullptr; }
  // Pixel of the kept frame, x from the left and y from the top.
  SDL_Color CapturedPixel(int x, int y) const;
  Rgba CapturedRgba(int x, int y) const override;
  // Writes the kept frame as a PNG, then lets it go; false and a log line when it cannot.
  bool SaveCapture(const std::filesystem::path& file) override;

 private:
  SdlBackend(Settings settings, SDL_Window* window, SDL_Renderer* renderer,
             SDL_PixelFormatEnum screenFormat);
  void Capture();
  uint64_t TextureChanges() const;

  Settings settings_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_PixelFormatEnum screenFormat_;
  SpriteCache sprites_;
  TextCache texts_;
  PictureCache pictures_;
  TreeRenderer tree_;
  FrameComposer composer_;
  DrawList frame_;
  EventTranslator events_;
  const class Scene* prefetchedFor_ = nullptr;  // the scene whose pictures were loaded ahead
  bool drawn_ = false;
  bool mustDraw_ = true;  // the window was shown, uncovered or resized
  SDL_Surface* capture_ = nullptr;
  bool captureRequested_ = false;
  bool vsync_ = false;
  int vsyncCheckedFor_ = -1;
  int refreshRate_ = -1;
  int windowedSize_[2] = {0, 0};  // the window's size before it last went fullscreen
};

}  // namespace engine
