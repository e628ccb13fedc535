// Checks the generated pictures and sound clips the game loads by name.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

const std::string kAssets = HEXDOTS_BINARY_DIR "/assets";
// The clips as synthesised, before compression.
const std::string kWavs = HEXDOTS_ASSET_EXTRA_DIR "/wav";

struct Samples {
  std::vector<int16_t> data;
  int rate = 0;
  bool ok = false;
};

// Reads a clip as synthesised through SDL's own WAV parser.
Samples LoadClip(const std::string& name) {
  Samples out;
  const std::string path = kWavs + "/" + name + ".wav";
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &length)) {
    ADD_FAILURE() << path << ": " << SDL_GetError();
    return out;
  }
  EXPECT_EQ(wav.format, AUDIO_S16LSB) << name;
  EXPECT_EQ(wav.channels, 1) << name;
  out.rate = wav.freq;
  out.data.resize(length / 2);
  SDL_memcpy(out.data.data(), buffer, out.data.size() * 2);
  SDL_FreeWAV(buffer);
  out.ok = wav.format == AUDIO_S16LSB && wav.channels == 1;
  return out;
}

int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

// Fundamental from sign changes over the 0.1 s after the loudest sample, where the note is
// strong enough that quantisation noise adds no crossings.
double ZeroCrossingHz(const Samples& clip) {
  size_t loudest = 0;
  for (size_t i = 0; i < clip.data.size(); ++i) {
    if (std::abs(clip.data[i]) > std::abs(clip.data[loudest])) loudest = i;
  }
  const size_t span = static_cast<size_t>(clip.rate / 10);
  const size_t end = std::min(clip.data.size(), loudest + span);
  int crossings = 0;
  for (size_t i = loudest + 1; i < end; ++i) {
    if ((clip.data[i - 1] < 0) != (clip.data[i] < 0)) ++crossings;
  }
  return crossings * 0.5 * clip.rate / static_cast<double>(end - loudest);
}

struct ClipCase {
  std::string name;
  double minSeconds;
  double maxSeconds;
};

std::vector<ClipCase> AllClips() {
  std::vector<ClipCase> clips = {{"btn", 0.04, 0.15},          {"pageflip", 0.2, 0.45},
                                 {"pageflip_more", 0.35, 0.7}, {"newlevel", 0.4, 0.9},
                                 {"levelcomplete", 0.9, 1.6},  {"sfx_score", 0.08, 0.25}};
  for (int i = 1; i <= 14; ++i) clips.push_back({"p" + std::to_string(i), 0.2, 0.4});
  return clips;
}

TEST(SoundClips, EveryClipIsMonoPcmSilentAtBothEndsAndBelowFullScale) {
  const int minus3Db = static_cast<int>(32767 * std::pow(10.0, -3.0 / 20.0));
  for (const ClipCase& c : AllClips()) {
    SCOPED_TRACE(c.name);
    const Samples clip = LoadClip(c.name);
    if (!clip.ok) continue;
    EXPECT_EQ(clip.rate, 44100);
    ASSERT_FALSE(clip.data.empty());
    const double seconds = static_cast<double>(clip.data.size()) / clip.rate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    const int peak = Peak(clip.data);
    EXPECT_LE(peak, minus3Db);
    EXPECT_GE(peak, minus3Db / 10) << "clip is too quiet to hear";
    // A jump at either end is an audible click.
    EXPECT_LE(std::abs(clip.data.front()), 64);
    EXPECT_LE(std::abs(clip.data.back()), 64);
  }
}

// The game's clips as SDL_mixer decodes them (what the desktop plays), mono at their rate.
class ShippedClips : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    open_ =
        SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) == 0;
  }
  static void TearDownTestSuite() {
    if (open_) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  void SetUp() override {
    if (!open_) GTEST_SKIP() << "no SDL audio driver here: " << Mix_GetError();
  }

  static std::vector<int16_t> Decode(const std::string& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
      ADD_FAILURE() << file << ": " << Mix_GetError();
      return {};
    }
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    std::vector<int16_t> out(samples, samples + chunk->alen / 2);
    Mix_FreeChunk(chunk);
    return out;
  }

  static inline bool open_ = false;
};

double SnrDb(const std::vector<int16_t>& original, const std::vector<int16_t>& decoded) {
  double signal = 0, error = 0;
  for (size_t i = 0; i < original.size(); ++i) {
    const double d = (i < decoded.size() ? decoded[i] : 0) - static_cast<double>(original[i]);
    signal += static_cast<double>(original[i]) * original[i];
    error += d * d;
  }
  return 10 * std::log10(signal / std::max(error, 1e-9));
}

// Compressed, each clip keeps its rate, its channel and its length to the sample, and sounds as
// it was synthesised: what compression changes is at least 30 dB below the sound itself. The
// header the game reads for the clip's length tells the same length as the decoding.
TEST_F(ShippedClips, EveryClipIsAnMp3WithinThirtyDecibelsOfItsWav) {
  for (const ClipCase& c : AllClips()) {
    SCOPED_TRACE(c.name);
    const std::string file = kAssets + "/music/" + c.name + ".mp3";
    EXPECT_FALSE(std::filesystem::exists(kAssets + "/music/" + c.name + ".wav"));
    const auto clip = engine::AudioClip::Load(file);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->coding(), engine::AudioClip::Coding::kMp3);
    const Samples wav = LoadClip(c.name);
    ASSERT_TRUE(wav.ok);
    EXPECT_EQ(clip->format().frequency, wav.rate);
    EXPECT_EQ(clip->format().channels, 1);
    const std::vector<int16_t> decoded = Decode(file);
    EXPECT_EQ(decoded.size(), wav.data.size());
    EXPECT_NEAR(clip->length(), static_cast<double>(wav.data.size()) / wav.rate, 1e-5);
    EXPECT_GE(SnrDb(wav.data, decoded), 30.0);
  }
}

TEST(SoundClips, ChainNotesClimbFromAroundC5) {
  std::vector<double> pitch;
  for (int i = 1; i <= 14; ++i) {
    const Samples clip = LoadClip("p" + std::to_string(i));
    ASSERT_TRUE(clip.ok);
    pitch.push_back(ZeroCrossingHz(clip));
  }
  EXPECT_GT(pitch.front(), 440.0);
  EXPECT_LT(pitch.front(), 660.0);
  for (size_t i = 1; i < pitch.size(); ++i) {
    EXPECT_GT(pitch[i], pitch[i - 1] * 1.04) << "p" << i + 1 << " does not rise above p" << i;
  }
}

enum class Look { kTintable, kOwnColours, kOpaque };

struct SpriteCase {
  std::string name;
  int width;
  int height;
  Look look;
  int border;  // 9-slice border, 0 when drawn stretched
};

std::vector<SpriteCase> AllSprites() {
  std::vector<SpriteCase> sprites = {
      {"disc", 256, 256, Look::kTintable, 0},   {"ring", 256, 256, Look::kTintable, 0},
      {"warn", 256, 256, Look::kOwnColours, 0}, {"hand", 192, 192, Look::kOwnColours, 0},
      {"white", 8, 8, Look::kTintable, 0},      {"button", 160, 160, Look::kTintable, 56},
      {"panel", 256, 256, Look::kTintable, 48}, {"pill", 128, 64, Look::kTintable, 32},
      {"line", 128, 48, Look::kTintable, 24},   {"shadow", 256, 256, Look::kOwnColours, 64},
      {"logo", 512, 256, Look::kOwnColours, 0}, {"spinner", 128, 128, Look::kTintable, 0},
      {"soft_glow", 256, 256, Look::kTintable, 64}};
  for (int i = 0; i < 5; ++i)
    sprites.push_back({"mark" + std::to_string(i), 64, 64, Look::kOwnColours, 0});
  for (const char* icon :
       {"pause", "help", "light", "remove", "undo", "cancel", "sound_on", "sound_off", "theme",
        "rate", "settings", "close", "play", "restart", "menu"}) {
    sprites.push_back({std::string("icon_") + icon, 128, 128, Look::kTintable, 0});
  }
  for (int i = 0; i <= 4; ++i)
    sprites.push_back({"bg" + std::to_string(i), 720, 1280, Look::kOpaque, 0});
  return sprites;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Each picture is in one file, WebP or PNG, whichever packs it smaller.
std::string FileOf(const std::string& name) {
  const std::string stem = kAssets + "/sprites/" + name;
  const bool webp = std::filesystem::exists(stem + ".webp"),
             png = std::filesystem::exists(stem + ".png");
  EXPECT_NE(webp, png) << name << ": one file, WebP or PNG";
  return stem + (webp ? ".webp" : ".png");
}

SurfacePtr LoadRgba(const std::string& name) {
  const std::string path = FileOf(name);
  SurfacePtr loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
  if (!loaded) {
    ADD_FAILURE() << path << ": " << IMG_GetError();
    return {nullptr, SDL_FreeSurface};
  }
  return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0),
                    SDL_FreeSurface);
}

const Uint8* Pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const Uint8*>(s->pixels) + y * s->pitch + 4 * x;
}

TEST(Sprites, EverySpriteLoadsAtItsSizeWithTheLookTheGameExpects) {
  for (const SpriteCase& c : AllSprites()) {
    SCOPED_TRACE(c.name);
    const SurfacePtr s = LoadRgba(c.name);
    if (!s) continue;
    EXPECT_EQ(s->w, c.width);
    EXPECT_EQ(s->h, c.height);
    int covered = 0;
    int notWhite = 0;
    int seeThrough = 0;
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        const Uint8* p = Pixel(s.get(), x, y);
        if (p[3] > 0) ++covered;
        if (p[3] < 255) ++seeThrough;
        // Tinting multiplies, so anything less than white in a visible pixel would darken it.
        if (p[3] > 8 && (p[0] < 250 || p[1] < 250 || p[2] < 250)) ++notWhite;
      }
    }
    EXPECT_GT(covered, 0) << "empty picture";
    switch (c.look) {
      case Look::kTintable:
        EXPECT_EQ(notWhite, 0);
        break;
      case Look::kOwnColours:
        EXPECT_GT(notWhite, 0);
        EXPECT_GT(seeThrough, 0);
        break;
      case Look::kOpaque:
        EXPECT_EQ(seeThrough, 0);
        break;
    }
  }
}

// A 9-sliced sprite is stretched between its borders, so every row must be constant across
// the middle columns and every column constant down the middle rows.
TEST(Sprites, SlicedSpritesListTheirBordersAndStretchWithoutDistortion) {
  std::ifstream file(kAssets + "/sprites/sprites.json");
  ASSERT_TRUE(file) << "sprites.json missing";
  const nlohmann::json borders = nlohmann::json::parse(file, nullptr, false);
  ASSERT_FALSE(borders.is_discarded()) << "sprites.json does not parse";
  int sliced = 0;
  for (const SpriteCase& c : AllSprites()) {
    SCOPED_TRACE(c.name);
    if (c.border == 0) {
      EXPECT_FALSE(borders.contains(c.name)) << "a stretched sprite is listed as sliced";
      continue;
    }
    ++sliced;
    ASSERT_TRUE(borders.contains(c.name));
    EXPECT_EQ(borders[c.name]["border"],
              nlohmann::json::array({c.border, c.border, c.border, c.border}));
    const SurfacePtr s = LoadRgba(c.name);
    if (!s) continue;
    ASSERT_LE(2 * c.border, std::min(s->w, s->h));
    int distorted = 0;
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        const bool midX = x >= c.border && x < s->w - c.border;
        const bool midY = y >= c.border && y < s->h - c.border;
        const Uint8* p = Pixel(s.get(), x, y);
        if (midX && std::abs(p[3] - Pixel(s.get(), c.border, y)[3]) > 2) ++distorted;
        if (midY && std::abs(p[3] - Pixel(s.get(), x, c.border)[3]) > 2) ++distorted;
      }
    }
    EXPECT_EQ(distorted, 0);
  }
  EXPECT_EQ(borders.size(), static_cast<size_t>(sliced)) << "sprites.json lists unknown sprites";
}

}  // namespace

namespace {
// WCAG relative luminance of an sRGB pixel.
double Luminance(const Uint8* p) {
  double sum = 0;
  const double weights[3] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double c = p[i] / 255.0;
    sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return sum;
}

struct TextBand {
  const char* what;
  int x0, y0, x1, y1;  // picture pixels, top down, on the 720 x 1280 layout
};
}  // namespace

// White type is written straight on the backgrounds in these bands; scenery there (a moon,
// a lit tree) would swallow it. Stars and snowflakes are specks and may pass.
TEST(Sprites, BackgroundsKeepPaleSceneryFromUnderTheWhiteType) {
  const TextBand bands[] = {{"score and tutorial caption", 50, 109, 670, 219},
                            {"SOUND caption", 95, 1029, 265, 1063},
                            {"RATE caption", 275, 1029, 445, 1063},
                            {"SETTINGS caption", 455, 1029, 625, 1063}};
  for (int theme = 0; theme <= 4; ++theme) {
    const SurfacePtr s = LoadRgba("bg" + std::to_string(theme));
    if (!s) continue;
    ASSERT_EQ(s->w, 720);
    ASSERT_EQ(s->h, 1280);
    for (const TextBand& band : bands) {
      int pale = 0;
      for (int y = band.y0; y < band.y1; ++y)
        for (int x = band.x0; x < band.x1; ++x)
          if ((1.05 / (Luminance(Pixel(s.get(), x, y)) + 0.05)) < 3.0) ++pale;
      const double share = pale / double((band.x1 - band.x0) * (band.y1 - band.y0));
      EXPECT_LT(share, 0.01) << "bg" << theme << ", " << band.what << ": " << share;
    }
  }
}

namespace {
uint64_t PixelDigest(const SDL_Surface* s) {
  uint64_t digest = 1469598103934665603ull;  // FNV-1a over the RGBA rows
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    for (int i = 0; i < s->w * 4; ++i) digest = (digest ^ row[i]) * 1099511628211ull;
  }
  return digest;
}
}  // namespace

// The backgrounds are stored as small as lossless files go (lossless WebP, or PNG of three
// bytes a pixel with the best filters, whichever is smaller): what the game shows must stay
// the very pixels they had as larger files. A background redrawn on purpose takes its new
// digest here.
TEST(Sprites, BackgroundsAreOpaqueRgbFilesOfTheirShippedPixels) {
  const uint64_t shipped[] = {0xaa0750d1b60153ffull, 0x16ee5f2d4c71d670ull, 0x67515ec032fd80a0ull,
                              0x2ae44bdc0876a280ull, 0xd96c7d54eda43128ull};
  for (int theme = 0; theme <= 4; ++theme) {
    SCOPED_TRACE("bg" + std::to_string(theme));
    const std::string path = FileOf("bg" + std::to_string(theme));
    SurfacePtr file(IMG_Load(path.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(file) << IMG_GetError();
    EXPECT_FALSE(SDL_ISPIXELFORMAT_ALPHA(file->format->format)) << "an alpha channel nobody sees";
    const SurfacePtr s = LoadRgba("bg" + std::to_string(theme));
    ASSERT_TRUE(s);
    EXPECT_EQ(PixelDigest(s.get()), shipped[theme]);
  }
}
