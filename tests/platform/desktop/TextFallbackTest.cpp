// Labels fall back to the second fonts for characters the first ones lack, and for every
// label when the first fonts cannot be opened.
#include <SDL_ttf.h>

#include "BuildSettings.h"
#include "HeadlessFixture.h"
#include "platform/desktop/TextCache.h"
#include "engine/ui/Text.h"

namespace {

// Each test compares picture sizes from different font pairs. Equal sizes stand for the same font
// having drawn the label, and different sizes for another one.
class TextFallbackTest : public HeadlessFixture {
 protected:
  // The picture size of `text` as a cache with these fonts draws it.
  std::pair<int, int> Drawn(const std::string& main, const std::string& fallback,
                            const std::string& text) {
    // A new cache for each call, so no picture carries over from another font pair. Each path is
    // passed twice, so either of the two draws from the same file.
    engine::TextCache cache(backend_->renderer(), main, main, fallback, fallback);
    engine::Text label;
    label.text = text;
    label.fontSize = 40;
    const engine::TextPicture* p = cache.Get(label, 1, 600);
    // The size is copied out because the cache ends with this call. No picture gives 0 x 0.
    return p ? std::pair{p->width, p->height} : std::pair{0, 0};
  }
  // A font that cannot be opened counts as lacking the character.
  static bool Provides(const char* path, char32_t c) {
    TTF_Font* font = TTF_OpenFont(path, 40);
    const bool has = font && TTF_GlyphIsProvided32(font, c);
    if (font) TTF_CloseFont(font);
    return has;
  }
};

TEST_F(TextFallbackTest, ACharacterTheLabelFontLacksIsDrawnWithTheFallbackFont) {
  Start();
  const char32_t star = 0x2605;
  // If the label font had the star, or the fallback lacked it, the comparisons below would prove
  // nothing.
  if (Provides(build::kFontPath, star) || !Provides(build::kFallbackFontPath, star))
    GTEST_SKIP() << "these fonts do not show the case";
  const auto mixed = Drawn(build::kFontPath, build::kFallbackFontPath, "\u2605 12");
  EXPECT_EQ(mixed, Drawn(build::kFallbackFontPath, "", "\u2605 12"));
  EXPECT_NE(mixed, Drawn(build::kFontPath, "", "\u2605 12")) << "the label font's empty box";
  EXPECT_EQ(Drawn(build::kFontPath, build::kFallbackFontPath, "12"),
            Drawn(build::kFontPath, "", "12"))
      << "what the label font can draw stays in it";
}

TEST_F(TextFallbackTest, AMissingLabelFontSaysSoOnceAndTheFallbackDrawsEveryLabel) {
  Start();
  engine::Log::Clear();
  const auto drawn = Drawn("/nonexistent/font.ttf", build::kFallbackFontPath, "HexDots");
  EXPECT_EQ(drawn, Drawn(build::kFallbackFontPath, "", "HexDots"));
  // Two labels that both failed to draw would also compare equal, as 0 x 0; this rules that out.
  EXPECT_GT(drawn.first, 0);
  // The missing path was given to the cache twice, yet it is reported once.
  EXPECT_EQ(engine::Log::Count("cannot open the font /nonexistent/font.ttf"), 1);
}

}  // namespace
