/*
 * Exercises the helpers in utils: clock seconds, seeded draws, the writable path, angle vectors,
 * file saving and screen capture. Tests that need the clock or the screen create an Engine first,
 * and the helpers find it without being handed it. The random seed, the XDG_DATA_HOME variable and
 * the store bound to Storage outlive a single test, so the path test restores the variable and
 * unbinds its store before it ends.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <set>
#include <sstream>

#include "support/TempFolder.h"
#include "platform/desktop/SdlBackend.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/data/Storage.h"
#include "game/data/utils.h"

namespace {

// Binary mode keeps the bytes unchanged, which the JPEG check needs. A file that cannot be opened
// gives an empty string.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Utils, CurrentSecondsCutsTowardZero) {
  // -0.5 gives 0 where rounding down would give -1, and 4e9, too large for an int, stops at
  // 2147483647.
  const struct {
    double unix;
    int seconds;
  } cases[] = {{100.0, 100},     {100.9, 100},   {0.0, 0},
               {-0.5, 0},        {-100.9, -100}, {1766400000.25, 1766400000},
               {4e9, 2147483647}};
  for (const auto& c : cases)
    EXPECT_EQ(utils::CurrentSeconds(engine::DateTime::FromUnixSeconds(c.unix)), c.seconds)
        << c.unix;
}

TEST(Utils, CurrentSecondsFollowsTheEngineClock) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  const int before = utils::CurrentSeconds();
  engine.Step(0.25f);
  EXPECT_GE(utils::CurrentSeconds(), before);
  EXPECT_LE(utils::CurrentSeconds(), before + 5);
  EXPECT_GT(before, 1600000000);  // after 2020
}

TEST(Utils, SeededDrawsRepeatAndNeverRepeatAValue) {
  utils::setRandomSeed(42);
  std::vector<int> first;
  for (int i = 0; i < 2000; ++i) first.push_back(utils::getRandomBySeed());
  // A set drops duplicates, so equal sizes mean that all 2000 draws differ.
  EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), first.size());
  for (int v : first) {
    EXPECT_GE(v, 23);
    EXPECT_LT(v, 16777215);
  }
  EXPECT_EQ(utils::randomSend, first.back());
  // Seeding must also forget the values already drawn. Since draws do not repeat, first[0] could
  // not come out again while it was still on record.
  utils::setRandomSeed(42);
  EXPECT_TRUE(utils::alreadyUse.empty());
  EXPECT_EQ(utils::getRandomBySeed(), first[0]);
}

TEST(Utils, WritablePathIsUnderTheDataFolder) {
  const char* old = getenv("XDG_DATA_HOME");
  // The text is copied before setenv, which may invalidate the pointer from getenv. After that
  // `old` only tells whether the variable was set.
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(utils::GetWritablePath(""), "/data/hexdots/CacheData");
  EXPECT_EQ(utils::GetWritablePath("/shots"), "/data/hexdots/shots");
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");

  TempFolder dir;  // a store opened elsewhere moves the path with it
  engine::Prefs prefs;
  ASSERT_TRUE(prefs.Open(dir.path()));
  Storage::Bind(&prefs);
  EXPECT_EQ(utils::GetWritablePath(""), (dir.path() / "CacheData").string());
  // `prefs` is a local object, so Storage must let go of it before the scope ends.
  Storage::Bind(nullptr);
}

TEST(Utils, UnitVectorOfADegreeAngle) {
  const struct {
    float degree, x, y;
  } cases[] = {{0, 1, 0}, {90, 0, 1}, {180, -1, 0}, {-90, 0, -1}, {45, 0.70710678f, 0.70710678f}};
  for (const auto& c : cases) {
    const engine::Vec2 v = utils::xAxleDTV(c.degree);
    // The sine and cosine of a float angle are not exact (the cosine of 90 degrees comes out close
    // to 0, not equal to it), hence the tolerance.
    EXPECT_NEAR(v.x, c.x, 1e-6) << c.degree;
    EXPECT_NEAR(v.y, c.y, 1e-6) << c.degree;
  }
}

TEST(Utils, SaveTxtReplacesTheFile) {
  TempFolder dir;
  const auto file = (dir.path() / "note.txt").string();
  // The temporary stream closes at the end of this statement, so the old text is in the file
  // before SaveTxt runs. Being longer than "new", it would leave a tail if the file were
  // overwritten without being cut.
  std::ofstream(file) << "an older and much longer text";
  EXPECT_TRUE(utils::SaveTxt(file, "new"));
  EXPECT_EQ(ReadText(file), "new");
  EXPECT_FALSE(std::filesystem::exists(file + ".part"));
}

TEST(Utils, FailedSaveKeepsTheOldFileAndSaysSo) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  TempFolder dir;
  EXPECT_FALSE(utils::SaveTxt((dir.path() / "missing" / "note.txt").string(), "x"));
  // Counted before the next failing call, so the one message belongs to SaveTxt.
  EXPECT_EQ(engine::Log::Count("cannot write"), 1);
  EXPECT_FALSE(utils::SaveTexture((dir.path() / "shot.jpg").string(), utils::Image{}));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "shot.jpg"));
}

TEST(Utils, SaveTextureWritesAJpeg) {
  TempFolder dir;
  const auto file = (dir.path() / "shot.jpg").string();
  std::ofstream(file) << "old";
  // 8 by 4 pixels of four bytes each, 128 bytes in all.
  utils::Image image{8, 4, std::vector<uint8_t>(8 * 4 * 4, 200)};
  ASSERT_TRUE(utils::SaveTexture(file, image));
  const std::string bytes = ReadText(file);
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");  // JPEG start-of-image marker
  SDL_Surface* back = IMG_Load(file.c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, 8);
  EXPECT_EQ(back->h, 4);
  SDL_FreeSurface(back);
}

TEST(Utils, CaptureReadsTheDrawnScreenTopRowFirst) {
  engine::Log::SetEcho(false);
  engine::SdlBackend::Settings settings;
  settings.headless = true;
  auto backend = engine::SdlBackend::Create(settings);
  ASSERT_NE(backend, nullptr);
  engine::Engine engine(std::move(backend));
  engine.scenes().Register("S", [](engine::Scene& scene) {
    auto& canvas = scene.root().CreateChild("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& red = canvas.CreateChild("red");
    // The block covers x from 0 to 100 and y from 0 to 50, counted upward from the bottom of the
    // screen.
    red.rect().Place({0, 0}, {0, 0}, {100, 50}, {0, 0});  // bottom-left corner
    red.AddComponent<engine::Image>().color = engine::Color::Rgb255(255, 0, 0);
  });
  engine.scenes().LoadSceneNow("S");
  // The capture reads what has been drawn, so a frame has to run after the scene is loaded.
  engine.Step(1.f / 60);

  const utils::Image shot = utils::CaptureScreenshot({{0, 0}, {200, 100}});
  ASSERT_EQ(shot.width, 200);
  ASSERT_EQ(shot.height, 100);
  ASSERT_EQ(shot.rgba.size(), 200u * 100u * 4u);
  // Rows are stored from the top, 200 pixels of four bytes each, and only the red byte is read:
  // red(10, 99) looks at byte (99 * 200 + 10) * 4 = 79240.
  auto red = [&](int x, int yFromTop) { return shot.rgba[(yFromTop * 200 + x) * 4] > 200; };
  EXPECT_TRUE(red(10, 99));    // bottom row, inside the red block
  EXPECT_TRUE(red(90, 60));    // 39 px up
  EXPECT_FALSE(red(10, 10));   // 89 px up: above the block
  EXPECT_FALSE(red(150, 99));  // right of it
}

TEST(Utils, CaptureWithoutADrawingBackendIsEmpty) {
  engine::Log::SetEcho(false);
  engine::Engine engine;
  EXPECT_TRUE(utils::CaptureScreenshot({{0, 0}, {16, 16}}).empty());
}

}  // namespace
