/*
 * Opens the window and renderer, feeds SDL's events to the engine, and draws and keeps frames.
 * Create starts the libraries, then the window, then the renderer, and the destructor undoes them
 * in reverse once the caches have let go of their textures. Draw goes from the object tree through
 * the text cache's end of frame to an optional capture and then the present. A requested capture
 * makes Draw work even when ordinary frames are skipped. UseVsyncFor decides whether presenting or
 * the caller's own sleep sets the pace.
 */
#include "engine/backend/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "BuildSettings.h"
#include "engine/backend/WindowLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// False leaves nothing for the caller to undo: when SDL_ttf fails, the video subsystem already
// started is stopped here. The hints come first because SDL picks its video driver while the
// subsystem starts.
bool InitLibraries(bool headless) {
  if (headless) {
    // Override priority wins even over an environment variable that names another driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // A plain memory framebuffer: otherwise SDL would present through an emulated GPU.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  } else {
    // Hints outlive a backend, so a window opened after a headless run in the same process would
    // otherwise still get the offscreen driver.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    Log::Error(std::string("Window: cannot start SDL video: ") + SDL_GetError());
    return false;
  }
  if (TTF_Init() != 0) {
    Log::Error(std::string("Window: cannot start SDL_ttf: ") + TTF_GetError());
    SDL_QuitSubSystem(kSubsystems);
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  return true;
}

void QuitLibraries() {
  IMG_Quit();
  TTF_Quit();
  SDL_QuitSubSystem(kSubsystems);
}

SDL_Window* OpenWindow(const SdlBackend::Settings& s) {
  if (s.headless)
    return SDL_CreateWindow(s.title.c_str(), 0, 0, static_cast<int>(s.headlessSize.x),
                            static_cast<int>(s.headlessSize.y), SDL_WINDOW_HIDDEN);
  // These values stay in use when the display cannot be asked for its size.
  SDL_Rect display{0, 0, 1280, 1024};
  if (SDL_GetDisplayBounds(0, &display) != 0)
    Log::Error(std::string("Window: display size unknown, guessing: ") + SDL_GetError());
  WindowSize size = PortraitWindowSize(display.w, display.h);
  // With high DPI allowed, the window's size can be smaller than its size in pixels, which is why
  // PollEvents passes on both.
  SDL_Window* window =
      SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                       size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window) SDL_SetWindowMinimumSize(window, 90, 160);
  return window;
}

SDL_Renderer* OpenRenderer(SDL_Window* window, bool headless) {
  if (headless) return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Renderer* r =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (r) return r;
  Log::Info(std::string("Window: no accelerated renderer, drawing in software: ") + SDL_GetError());
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

// Each failure takes down just what was built before it. On success the backend owns the window
// and the renderer.
std::unique_ptr<SdlBackend> SdlBackend::Create(Settings s) {
  if (s.assetDir.empty()) s.assetDir = build::kAssetDir;
  if (s.fontPath.empty()) s.fontPath = build::kFontPath;
  if (s.boldFontPath.empty()) s.boldFontPath = build::kFontBoldPath;
  if (s.fallbackFontPath.empty()) s.fallbackFontPath = build::kFallbackFontPath;
  if (s.fallbackBoldFontPath.empty()) s.fallbackBoldFontPath = build::kFallbackFontBoldPath;
  if (s.title.empty()) s.title = build::kProductName;
  if (!InitLibraries(s.headless)) return nullptr;
  SDL_Window* window = OpenWindow(s);
  if (!window) {
    Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
    QuitLibraries();
    return nullptr;
  }
  SDL_Renderer* renderer = OpenRenderer(window, s.headless);
  if (!renderer) {
    Log::Error(std::string("Window: cannot make a renderer: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    QuitLibraries();
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  Log::Info(std::string("Window: drawing with SDL's ") + info.name + " renderer on the " +
            SDL_GetCurrentVideoDriver() + " video driver");
  // The constructor is private, out of reach of std::make_unique.
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(s), window, renderer));
}

// The caches read settings_, not the parameter, which has been moved from by then. This relies on
// settings_ being declared before them in the class.
SdlBackend::SdlBackend(Settings settings, SDL_Window* window, SDL_Renderer* renderer)
    : settings_(std::move(settings)),
      window_(window),
      renderer_(renderer),
      sprites_(renderer, settings_.assetDir),
      texts_(renderer, settings_.fontPath, settings_.boldFontPath, settings_.fallbackFontPath,
             settings_.fallbackBoldFontPath),
      tree_(renderer, sprites_, texts_) {
  // The software fallback has no vsync: only what the renderer reports may skip the pacer's sleep.
  SDL_RendererInfo info{};
  vsync_ = !settings_.headless && SDL_GetRendererInfo(renderer_, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

SdlBackend::~SdlBackend() {
  if (capture_) SDL_FreeSurface(capture_);
  // Textures go before their renderer.
  sprites_.Clear();
  // This closes the fonts too, which has to happen before QuitLibraries ends SDL_ttf. The members'
  // own destructors run after this body, too late for both.
  texts_.Clear();
  tree_.Clear();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  QuitLibraries();
}

// In output pixels, not window units. If the renderer cannot tell, the headless size stands in,
// for a desktop window as well.
Vec2 SdlBackend::screenSize() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return settings_.headlessSize;
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlBackend::PollEvents(Engine& engine) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  // Set before any event is handled, so positions are translated with the current sizes. A resize
  // handled in the loop below reaches the geometry at the next poll.
  events_.SetGeometry({static_cast<float>(ww), static_cast<float>(wh)}, screenSize());
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // A held key sends repeats, which would flip the window back and forth. The first press is
    // used up here and does not reach the engine.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
      ToggleFullscreen();
      continue;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
      vsyncCheckedFor_ = -1;  // the new display may refresh at another rate
    events_.Handle(event, engine);
  }
}

void SdlBackend::ToggleFullscreen() {
  if (settings_.headless) return;
  // The desktop flag contains the plain fullscreen bit, so either kind of fullscreen counts as on.
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Error(std::string("Window: cannot switch fullscreen: ") + SDL_GetError());
  else
    Log::Info(full ? "Window: fullscreen off" : "Window: fullscreen on");
}

// The answer is kept for the last rate asked about, so calling this every frame does not query the
// display each time.
bool SdlBackend::UseVsyncFor(int framesPerSecond) {
  if (settings_.headless) return false;
  if (framesPerSecond == vsyncCheckedFor_) return vsync_;
  vsyncCheckedFor_ = framesPerSecond;
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  refreshRate_ =
      SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 ? mode.refresh_rate : 0;
  // SDL gives the refresh rate as a whole number, so one off still matches: a target of 60 takes
  // vsync at 59 Hz, but at 144 Hz the difference is 84 and the pacer has to sleep. A target of 0
  // or less sets no rate, so any known refresh rate will do. An unknown one, 0, rules vsync out.
  bool want =
      refreshRate_ > 0 && (framesPerSecond <= 0 || std::abs(refreshRate_ - framesPerSecond) <= 1);
  if (want != vsync_ && SDL_RenderSetVSync(renderer_, want ? 1 : 0) == 0) vsync_ = want;
  if (want != vsync_) vsync_ = false;  // the driver cannot: the pacer sleeps instead
  return vsync_;
}

void SdlBackend::Draw(Engine& engine) {
  if (!settings_.drawEveryFrame && !captureRequested_) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
  tree_.Draw(engine.roots(), screenSize());
  // Has to follow the tree: labels the tree did not ask for in this frame lose their pictures
  // here.
  texts_.EndFrame();
  // Read before the present, after which SDL no longer guarantees what the back buffer holds.
  if (captureRequested_) Capture();
  SDL_RenderPresent(renderer_);
}

void SdlBackend::Capture() {
  // Cleared before anything can fail, so a failed read is not tried again on the next frame.
  captureRequested_ = false;
  Vec2 size = screenSize();
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  // The surface is reused from one capture to the next while the output keeps its size.
  if (capture_ && (capture_->w != w || capture_->h != h)) {
    SDL_FreeSurface(capture_);
    capture_ = nullptr;
  }
  if (!capture_) capture_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!capture_ || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                        capture_->pixels, capture_->pitch) != 0) {
    Log::Error(std::string("Window: cannot read the drawn frame: ") + SDL_GetError());
    if (capture_) SDL_FreeSurface(capture_);
    // Without this, hasCapture would go on reporting an older frame, or one never filled.
    capture_ = nullptr;
  }
}

// RGBA32 means red, green, blue, alpha in memory order on any machine, so the bytes are taken as
// they lie. With a pitch of 2880, pixel (2, 1) starts at byte 2880 + 8 = 2888. Outside the frame,
// or without one, the result is transparent black.
SDL_Color SdlBackend::CapturedPixel(int x, int y) const {
  if (!capture_ || x < 0 || y < 0 || x >= capture_->w || y >= capture_->h) return {0, 0, 0, 0};
  const auto* p = static_cast<const Uint8*>(capture_->pixels) + y * capture_->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

// The frame is kept afterwards, so it can be saved again until another capture replaces it.
bool SdlBackend::SaveCapture(const std::filesystem::path& file) const {
  if (!capture_) {
    Log::Error("Screenshot: no frame was kept for " + file.string());
    return false;
  }
  if (IMG_SavePNG(capture_, file.c_str()) != 0) {
    Log::Error("Screenshot: cannot write " + file.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
