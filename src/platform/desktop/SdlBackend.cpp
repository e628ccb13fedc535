/*
 * Runs the desktop window on SDL: it opens the window and renderer, passes input to the engine and
 * puts the engine's scene on the screen. Create starts the parts in order and undoes the earlier
 * ones when a later one fails; the finished object then owns window and renderer until its
 * destructor. Draw records the scene into frame_, lets the composer decide whether anything has to
 * be drawn, and captures and presents only if it was. Window events reach Draw through mustDraw_,
 * and a screenshot needs a request, then a drawn frame, then SaveCapture.
 */
#include "platform/desktop/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "BuildSettings.h"
#include "engine/Engine.h"
#include "engine/core/AssetFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "platform/desktop/PngWriter.h"
#include "platform/desktop/RendererProbe.h"
#include "platform/desktop/WindowLayout.h"

namespace engine {
namespace {

// One mask for starting and quitting: SDL counts the starts of each subsystem, so an uneven pair
// would leave one running.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

using Choice = SdlBackend::RendererChoice;

// Software drawing presents through the window surface (shared memory on X11), not through a
// software OpenGL that would copy every frame once more.
void PresentSoftwareThroughWindowSurface() {
  // Override priority wins over an environment variable of the same name. The hint has to be set
  // before the software renderer asks for the window surface.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
}

bool InitLibraries(bool headless) {
  if (headless) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    PresentSoftwareThroughWindowSurface();
  } else {
    // Hints belong to the process, not to a backend, so an earlier headless backend would
    // otherwise still force the offscreen driver on this one.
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
    // A false return leaves nothing running, so Create can simply give up without calling
    // QuitLibraries.
    SDL_QuitSubSystem(kSubsystems);
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  return true;
}

// Undoes InitLibraries in reverse order, and is called only after the window and renderer are
// gone.
void QuitLibraries() {
  IMG_Quit();
  TTF_Quit();
  SDL_QuitSubSystem(kSubsystems);
}

SDL_Window* OpenWindow(const SdlBackend::Settings& s) {
  if (s.headless)
    return SDL_CreateWindow(s.title.c_str(), 0, 0, static_cast<int>(s.headlessSize.x),
                            static_cast<int>(s.headlessSize.y), SDL_WINDOW_HIDDEN);
  // These numbers stand only when SDL cannot tell the display's bounds; the window is then sized
  // for a 1280 by 1024 display.
  SDL_Rect display{0, 0, 1280, 1024};
  if (SDL_GetDisplayBounds(0, &display) != 0)
    Log::Error(std::string("Window: display size unknown, guessing: ") + SDL_GetError());
  WindowSize size = PortraitWindowSize(display.w, display.h);
  SDL_Window* window =
      SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                       size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // The smallest window keeps a 9:16 portrait shape.
  if (window) SDL_SetWindowMinimumSize(window, 90, 160);
  return window;
}

SDL_Renderer* OpenRenderer(SDL_Window* window, const SdlBackend::Settings& s, bool gpu,
                           std::string why) {
  if (s.headless) {
    Log::Info("Window: software renderer, headless");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  // Even a GPU that was asked for explicitly is only tried: when SDL refuses it, `why` takes the
  // refusal as the reason to log and the software path below goes on.
  if (gpu) {
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r) {
      Log::Info("Window: accelerated renderer: " + why);
      return r;
    }
    why = std::string("no accelerated renderer (") + SDL_GetError() + ")";
  }
  Log::Info("Window: software renderer: " + why);
  // InitLibraries reset this hint for a visible window, so it is set here, once software drawing
  // is certain and before its renderer exists.
  PresentSoftwareThroughWindowSurface();
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The pixel format the screen is drawn in: opaque pictures are kept in it, so copying one
// is a plain copy of memory.
SDL_PixelFormatEnum ScreenFormat(SDL_Window* window, SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  if (!(info.flags & SDL_RENDERER_SOFTWARE)) return SDL_PIXELFORMAT_ARGB8888;
  // Asked for only under the software renderer, because SDL does not allow a window surface
  // together with accelerated rendering on one window. SDL owns the surface, so it is not freed
  // here.
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  return screen ? static_cast<SDL_PixelFormatEnum>(screen->format->format)
                : SDL_PIXELFORMAT_ARGB8888;
}

// Software drawing onto a 32-bit XRGB or ARGB screen: prepared pictures are kept in memory
// and copied by our own blitter, several times faster than SDL's.
bool OwnBlitter(SDL_Renderer* renderer, SDL_PixelFormatEnum screenFormat) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  // SDL's RGB888 is the 32-bit XRGB format in spite of its name, so both accepted formats have 4
  // bytes a pixel.
  return (info.flags & SDL_RENDERER_SOFTWARE) &&
         (screenFormat == SDL_PIXELFORMAT_RGB888 || screenFormat == SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

// Returns null after logging the reason when SDL, the window or the renderer fails. Empty paths
// and an empty title are filled in first, since the constructor hands them straight on to its
// members.
std::unique_ptr<SdlBackend> SdlBackend::Create(Settings s) {
  if (s.assetDir.empty()) s.assetDir = AssetFolder();
  if (s.fontPath.empty()) s.fontPath = build::kFontPath;
  if (s.boldFontPath.empty()) s.boldFontPath = build::kFontBoldPath;
  if (s.fallbackFontPath.empty()) s.fallbackFontPath = build::kFallbackFontPath;
  if (s.fallbackBoldFontPath.empty()) s.fallbackBoldFontPath = build::kFallbackFontBoldPath;
  if (s.title.empty()) s.title = build::kProductName;
  // Started first, before SDL starts here: the probe's child works while the window opens.
  std::optional<RendererProbe> probe;
  // A headless run always draws in software and an explicit choice needs no test, so only Auto in
  // a visible run pays for a probe. On an early return below, the probe's destructor still waits
  // for its child.
  if (!s.headless && s.renderer == Choice::Auto) probe.emplace(s.probeKeptIn);
  if (!InitLibraries(s.headless)) return nullptr;
  SDL_Window* window = OpenWindow(s);
  if (!window) {
    Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
    QuitLibraries();
    return nullptr;
  }
  ProbeAnswer choice{s.renderer == Choice::Gpu, s.renderer == Choice::Gpu
                                                    ? "chosen with --renderer gpu"
                                                    : "chosen with --renderer software"};
  if (probe) {
    // May block until the child is done. Asking only now lets the probe run alongside the opening
    // of the window.
    choice = probe->Answer();
    if (probe->kept())
      Log::Info("Window: the renderer probe's answer is the one kept at an earlier start here");
  }
  SDL_Renderer* renderer = OpenRenderer(window, s, choice.gpu, choice.why);
  if (!renderer) {
    // The message is built before the window is destroyed, since that call could change SDL's last
    // error.
    Log::Error(std::string("Window: cannot make a renderer: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    QuitLibraries();
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  Log::Info(std::string("Window: drawing with SDL's ") + info.name + " renderer on the " +
            SDL_GetCurrentVideoDriver() + " video driver");
  SDL_PixelFormatEnum format = ScreenFormat(window, renderer);
  // From here on the backend owns the window and the renderer, and its destructor also quits the
  // libraries.
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(s), window, renderer, format));
}

// `settings` is moved from at once, so the other members read settings_, which therefore has to be
// declared before them. With prepared pictures off, the tree gets no picture store and the
// composer has its three settings off. The composer gets the window only where our own blitter can
// be used.
SdlBackend::SdlBackend(Settings settings, SDL_Window* window, SDL_Renderer* renderer,
                       SDL_PixelFormatEnum screenFormat)
    : settings_(std::move(settings)),
      window_(window),
      renderer_(renderer),
      screenFormat_(screenFormat),
      sprites_(renderer, settings_.assetDir),
      texts_(renderer, settings_.fontPath, settings_.boldFontPath, settings_.fallbackFontPath,
             settings_.fallbackBoldFontPath),
      pictures_(renderer, sprites_, screenFormat, settings_.pictureBudgetBytes,
                OwnBlitter(renderer, screenFormat)),
      tree_(renderer, sprites_, texts_, settings_.preparePictures ? &pictures_ : nullptr),
      composer_(renderer, screenFormat,
                settings_.preparePictures ? settings_.frames
                                          : FrameComposer::Settings{false, false, false},
                OwnBlitter(renderer, screenFormat) ? window : nullptr) {
  texts_.setKeepPixels(settings_.preparePictures && OwnBlitter(renderer, screenFormat));
  // The software fallback has no vsync: only what the renderer reports may skip the pacer's sleep.
  SDL_RendererInfo info{};
  vsync_ = !settings_.headless && SDL_GetRendererInfo(renderer_, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

SdlBackend::~SdlBackend() {
  if (capture_) SDL_FreeSurface(capture_);
  // Textures go before their renderer.
  composer_.Reset();
  pictures_.Clear();
  sprites_.Clear();
  texts_.Clear();
  tree_.Clear();
  // The renderer draws into the window, so it goes first, and the libraries quit only when nothing
  // made with them is left here.
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  QuitLibraries();
}

// Counts pixels of the renderer's output, not window units: on a display scaled by two, a 400 by
// 800 window can give 800 by 1600. When SDL cannot tell, the headless size stands in.
Vec2 SdlBackend::screenSize() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return settings_.headlessSize;
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlBackend::PollEvents(Engine& engine) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  // Both sizes are passed because window units and drawn pixels can differ on a high-DPI display.
  // They are refreshed before the events are handled, so a resize since the last call counts.
  events_.SetGeometry({static_cast<float>(ww), static_cast<float>(wh)}, screenSize());
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Repeats are left out, or holding the key down would flip the window back and forth. The
    // press that toggles is not passed on to the engine.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
      ToggleFullscreen();
      continue;
    }
    // Makes the next UseVsyncFor look up the refresh rate again instead of returning its
    // remembered result.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
      vsyncCheckedFor_ = -1;  // the new display may refresh at another rate
    if (event.type == SDL_WINDOWEVENT) mustDraw_ = true;  // uncovered, resized, shown again
    events_.Handle(event, engine);
  }
}

void SdlBackend::ToggleFullscreen() {
  if (settings_.headless) return;
  // The desktop fullscreen flag includes the plain fullscreen bit, so this is true for either kind
  // of fullscreen.
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Remembered before the switch, because afterwards SDL reports the display's size as the
  // window's.
  if (!full) SDL_GetWindowSize(window_, &windowedSize_[0], &windowedSize_[1]);
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Error(std::string("Window: cannot switch fullscreen: ") + SDL_GetError());
    return;
  }
  // Without a window manager nobody grants fullscreen, yet SDL takes the display's size for the
  // window's; asking for the old size again puts the picture back into the window it really has.
  if (full && windowedSize_[0] > 0) SDL_SetWindowSize(window_, windowedSize_[0], windowedSize_[1]);
  Log::Info(full ? "Window: fullscreen off" : "Window: fullscreen on");
}

bool SdlBackend::UseVsyncFor(int framesPerSecond) {
  if (settings_.headless) return false;
  // Called again with the same rate, it costs nothing: the display and driver are asked only after
  // the rate or the display has changed.
  if (framesPerSecond == vsyncCheckedFor_) return vsync_;
  vsyncCheckedFor_ = framesPerSecond;
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  // A window whose display is unknown is judged by display 0. A failed query gives rate 0, which
  // turns vsync off below.
  refreshRate_ =
      SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 ? mode.refresh_rate : 0;
  // On a 60 Hz display, 59, 60 and 61 frames a second use vsync, while 30 differs by 30 and does
  // not. Zero or less sets no limit and takes vsync whenever the rate is known. The margin of one
  // is needed because SDL gives whole numbers, so 59.94 Hz may be reported as 59 or 60.
  bool want =
      refreshRate_ > 0 && (framesPerSecond <= 0 || std::abs(refreshRate_ - framesPerSecond) <= 1);
  if (want != vsync_ && SDL_RenderSetVSync(renderer_, want ? 1 : 0) == 0) vsync_ = want;
  if (want != vsync_) vsync_ = false;  // the driver cannot: the pacer sleeps instead
  return vsync_;
}

void SdlBackend::WaitForEvent(double seconds) {
  if (seconds <= 0) return;
  // The cast drops fractions of a millisecond: 0.0165 seconds waits 16 ms, and less than 0.001
  // does not wait at all.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000));  // the event stays queued
}

// Folds three counts into one number for the composer. It shows a change reliably only while none
// of them goes down. Draw reads it after the tree has been drawn, so textures made for that very
// frame are included.
uint64_t SdlBackend::TextureChanges() const {
  return pictures_.changes() + static_cast<uint64_t>(texts_.rendersDone()) +
         sprites_.texturesMade();
}

void SdlBackend::Draw(Engine& engine) {
  drawn_ = false;
  // With drawEveryFrame off, frames are made only for a requested capture, and drawn_ stays false
  // otherwise.
  if (!settings_.drawEveryFrame && !captureRequested_) return;
  // A new scene's pictures are decoded on worker threads while its labels are made.
  if (engine.scenes().active() != prefetchedFor_) {
    prefetchedFor_ = engine.scenes().active();
    tree_.Prefetch(engine.roots());
  }
  // Measured once, so that the picture store, the tree and the composer work with the same size
  // throughout the frame.
  Vec2 size = screenSize();
  pictures_.FollowScreen(static_cast<int>(size.x), static_cast<int>(size.y));
  frame_.Clear();
  tree_.Draw(engine.roots(), size, frame_);
  texts_.EndFrame();
  // After a window event the screen may no longer hold the last frame, so the composer must not
  // build on it.
  if (mustDraw_) composer_.ForgetScreen();
  drawn_ = composer_.Compose(frame_, static_cast<int>(size.x), static_cast<int>(size.y),
                             TextureChanges(), captureRequested_ || mustDraw_);
  // Run even when nothing was drawn, so both stores see the end of each recorded frame.
  pictures_.EndFrame();
  sprites_.EndFrame();
  // Without a present the earlier picture stays on the screen. mustDraw_ and a capture request
  // also stay set until a frame is really drawn.
  if (!drawn_) return;
  mustDraw_ = false;
  // Has to come before the present: SDL leaves the contents of the back buffer undefined
  // afterwards.
  if (captureRequested_) Capture();
  SDL_RenderPresent(renderer_);
}

// Switches the tree and the composer together. The composer is reset before it gets its new
// settings, so nothing it built under the old ones is carried over.
void SdlBackend::SetPreparePictures(bool on) {
  settings_.preparePictures = on;
  tree_.setPictures(on ? &pictures_ : nullptr);
  composer_.Reset();
  composer_.setSettings(on ? settings_.frames : FrameComposer::Settings{false, false, false});
}

void SdlBackend::ClearAndPresent() {
  // The screen is about to turn black, so the composer must not take its last frame as still being
  // there.
  composer_.ForgetScreen();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

namespace {

// How a frame is read back for a screenshot: as the screen has it where the PNG writer takes
// that order (a plain copy), red first otherwise.
SDL_PixelFormatEnum CaptureFormat(SDL_PixelFormatEnum screen) {
  // On a little-endian machine the ARGB8888 value 0xFF102030 lies in memory as 30 20 10 FF, blue
  // first. A big-endian one would store it the other way round, so there the frame is read as
  // RGBA32, which is red first on either kind.
  const bool blueFirst = SDL_BYTEORDER == SDL_LIL_ENDIAN &&
                         (screen == SDL_PIXELFORMAT_ARGB8888 || screen == SDL_PIXELFORMAT_RGB888);
  return blueFirst ? screen : SDL_PIXELFORMAT_RGBA32;
}

// Has to name the right order for each format CaptureFormat can return; RGBA32 is the one that
// falls through to the last case.
PixelBytes BytesOf(Uint32 format) {
  return format == SDL_PIXELFORMAT_ARGB8888 ? PixelBytes::Bgra
         : format == SDL_PIXELFORMAT_RGB888 ? PixelBytes::Bgrx
                                            : PixelBytes::Rgba;
}

}  // namespace

void SdlBackend::Capture() {
  // Cleared before the attempt, so a failed read is logged once and not tried again on every
  // frame.
  captureRequested_ = false;
  Vec2 size = screenSize();
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  const SDL_PixelFormatEnum format = CaptureFormat(screenFormat_);
  // The surface is reused when a second capture comes before the first was saved, but only if size
  // and format still match.
  if (capture_ && (capture_->w != w || capture_->h != h || capture_->format->format != format)) {
    SDL_FreeSurface(capture_);
    capture_ = nullptr;
  }
  if (!capture_) capture_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  if (!capture_ ||
      SDL_RenderReadPixels(renderer_, nullptr, format, capture_->pixels, capture_->pitch) != 0) {
    Log::Error(std::string("Window: cannot read the drawn frame: ") + SDL_GetError());
    // A surface that was not filled is dropped, so a capture_ that is not null holds a whole
    // frame. SaveCapture and CapturedPixel rely on this.
    if (capture_) SDL_FreeSurface(capture_);
    capture_ = nullptr;
  }
}

SDL_Color SdlBackend::CapturedPixel(int x, int y) const {
  // Without a capture, or outside it, the result is transparent black rather than an error.
  if (!capture_ || x < 0 || y < 0 || x >= capture_->w || y >= capture_->h) return {0, 0, 0, 0};
  Uint32 pixel;
  // Rows are stepped by the pitch, which may be larger than 4 times the width: with a pitch of
  // 400, pixel (3, 2) starts at byte 812. Copying the bytes avoids reading them through a pointer
  // of another type.
  std::memcpy(&pixel, static_cast<const Uint8*>(capture_->pixels) + y * capture_->pitch + x * 4, 4);
  SDL_Color c;
  // For a format without alpha, SDL gives 255 here, so pixels of an XRGB capture come out opaque.
  SDL_GetRGBA(pixel, capture_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

Backend::Rgba SdlBackend::CapturedRgba(int x, int y) const {
  const SDL_Color c = CapturedPixel(x, y);
  return {c.r, c.g, c.b, c.a};
}

// Uses the capture up even when writing fails, so a second call needs a new request and frame, and
// pixels must be read with CapturedPixel before this.
bool SdlBackend::SaveCapture(const std::filesystem::path& file) {
  if (!capture_) {
    Log::Error("Screenshot: no frame was kept for " + file.string());
    return false;
  }
  std::string error;
  bool saved = WriteScreenPng(file, capture_->pixels, BytesOf(capture_->format->format),
                              capture_->w, capture_->h, capture_->pitch, error);
  // The frame is kept for one picture: a full-screen surface is not held for the rest of the run.
  SDL_FreeSurface(capture_);
  capture_ = nullptr;
  if (!saved) Log::Error("Screenshot: cannot write " + file.string() + ": " + error);
  return saved;
}

}  // namespace engine
