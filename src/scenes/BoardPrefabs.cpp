#include "scenes/BoardPrefabs.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/FlatGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Game.h"
#include "game/data/Res.h"
#include "game/pieces/Dot.h"
#include "game/pieces/Line.h"
#include "game/pieces/TouchBase.h"
#include "scenes/ChainPreview.h"
#include "scenes/DotMarks.h"
#include "scenes/UiKit.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

// The disc leaves a gap between neighbours wide enough to show the chain's bar.
constexpr Vec2 kDiscMin{0.06f, 0.06f};
constexpr Vec2 kDiscMax{0.94f, 0.94f};
// The finish covers the whole cell round the disc: its shadow falls outside the disc.
constexpr float kFinishReach = 0.06f / 0.88f;
constexpr Vec2 kFinishMin{-kFinishReach, -kFinishReach};
constexpr Vec2 kFinishMax{1 + kFinishReach, 1 + kFinishReach};
// The label's box inside the disc: "2199B" at its widest fits without shrinking far below
// the others, so every number reads at nearly one size.
constexpr Vec2 kLabelMin{0.03f, 0.2f};
constexpr Vec2 kLabelMax{0.97f, 0.8f};
constexpr float kLabelFontSize = 28;
constexpr Vec2 kMarkMin{0.36f, 0.05f};
constexpr Vec2 kMarkMax{0.64f, 0.33f};
constexpr float kLabelOutline = 3;
constexpr Vec2 kGlowMin{-0.14f, -0.14f};
constexpr Vec2 kGlowMax{1.14f, 1.14f};
constexpr Color kGlowColor = Color::Rgb255(255, 236, 150);
constexpr Color kDimColor = Color::Rgb255(8, 10, 20);
constexpr float kLineThickness = 20;
constexpr float kPreviewFontSize = 24;
constexpr Vec2 kPreviewSize{56, 56};
constexpr Vec2 kBoardSize{606.2f, 650};  // the 720 x 1280 layout; the board resizes itself
constexpr float kCellHeight = 100;

SceneObject& Between(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax) {
  SceneObject& child = parent.CreateChild(name);
  child.rect().anchorMin = anchorMin;
  child.rect().anchorMax = anchorMax;
  child.rect().pivot = kCentre;
  child.rect().anchoredPosition = {0, 0};
  child.rect().sizeDelta = {0, 0};
  return child;
}

SceneObject& Stretched(SceneObject& parent, const char* name) {
  return Between(parent, name, {0, 0}, {1, 1});
}

engine::Image& AddImage(SceneObject& object, const char* sprite, Color color) {
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = sprite;
  image.color = color;
  image.raycastTarget = false;
  return image;
}

SceneObject::Ptr MakeDot() {
  auto root = SceneObject::Create("dot");
  root->rect().Place(kCentre, {0, 0}, {kCellHeight, kCellHeight});
  // The ring draws first, so it spreads out from behind the disc.
  SceneObject& wave = root->CreateChild("wave");
  wave.rect().Place(kCentre, {0, 0}, {kCellHeight, kCellHeight});
  auto& waveImg = AddImage(wave, "ring", Res::ColorOfLevel(0).WithAlpha(0));
  // The glow of a lit dot spreads round the disc from behind it.
  SceneObject& glow = Between(*root, "glow", kGlowMin, kGlowMax);
  auto& glowImg = AddImage(glow, "glow", kGlowColor.WithAlpha(0));
  SceneObject& base = Stretched(*root, "base");
  SceneObject& disc = Between(base, "disc", kDiscMin, kDiscMax);
  disc.AddComponent<engine::FlatGroup>();  // disc, finish and number drawn in one copy
  auto& discImg = AddImage(disc, "disc", Res::ColorOfLevel(0));
  // Shadow, rim, highlight and shade, drawn once in the picture and never tinted.
  AddImage(Between(disc, "finish", kFinishMin, kFinishMax), "disc_finish", Color::White());
  SceneObject& label = Between(disc, "label", kLabelMin, kLabelMax);
  auto& text = label.AddComponent<engine::Text>();
  text.color = Color::White();
  text.bold = true;
  text.fontSize = kLabelFontSize;
  text.bestFit = true;
  text.alignment = engine::TextAlign::MiddleCenter;
  text.outlineWidth = kLabelOutline;
  // The colour-blind mark under the number, drawn with the disc in its one copy.
  auto& markImg = AddImage(Between(disc, "mark", kMarkMin, kMarkMax), "mark0", Color::White());
  markImg.object().SetActive(false);
  auto& dimImg = AddImage(Stretched(disc, "dim"), "disc", kDimColor.WithAlpha(0));
  // The warning ring hugs the disc; its badge sits outside the number, on the cell's corner.
  SceneObject& warn = Stretched(base, "warn");
  auto& warnImg = AddImage(warn, "warn", Color::White());
  auto& ringImg = AddImage(Stretched(*root, "linkRing"), "ring", Color::White().WithAlpha(0));

  auto& dot = root->AddComponent<Dot>();
  dot.baseDotTran = &base.rect();
  dot.waveDot = &waveImg;
  dot.imgDot = &discImg;
  dot.labDot = &text;
  dot.warnDot = &warnImg;
  dot.UpdateNumLevel(0);
  auto& marks = root->AddComponent<DotMarks>();
  marks.linkRing = &ringImg;
  marks.glow = &glowImg;
  marks.dim = &dimImg;
  marks.mark = &markImg;
  marks.label = &label.rect();
  wave.SetActive(false);
  warn.SetActive(false);
  return root;
}

SceneObject::Ptr MakeLine() {
  auto root = SceneObject::Create("line");
  root->rect().Place(kCentre, {0, 0}, {0, 0});
  // Pivot at the bar's left end, on the line's origin: stretching the width reaches the far end.
  SceneObject& bar = root->CreateChild("bar");
  bar.rect().Place(kCentre, {0, 0}, {0, kLineThickness}, {0, 0.5f});
  auto& barImg = AddImage(bar, "line", Res::ColorOfLevel(0));

  auto& line = root->AddComponent<Line>();
  line.baseLineTran = &bar.rect();
  line.baseLineImg = &barImg;
  return root;
}

// The merge preview: a small dot above the board while a chain is drawn.
engine::Text& MakePreview(SceneObject& board) {
  SceneObject& bubble = board.CreateChild("preview");
  bubble.rect().Place(kCentre, {0, 0}, kPreviewSize);
  bubble.rect().localScale = {0, 0};
  auto& shown = bubble.AddComponent<ChainPreview>();
  SceneObject& disc = Between(bubble, "disc", kDiscMin, kDiscMax);
  disc.AddComponent<engine::FlatGroup>();
  shown.disc = &AddImage(disc, "disc", Res::ColorOfLevel(0));
  AddImage(Between(disc, "finish", kFinishMin, kFinishMax), "disc_finish", Color::White());
  SceneObject& label = Between(disc, "text", kLabelMin, kLabelMax);
  auto& text = label.AddComponent<engine::Text>();
  text.text = " ";
  text.color = Color::White();
  text.bold = true;
  text.fontSize = kPreviewFontSize;
  text.bestFit = true;
  text.outlineWidth = kLabelOutline;
  text.alignment = engine::TextAlign::MiddleCenter;
  shown.label = &text;
  return text;
}

}  // namespace

void RegisterBoardPrefabs(engine::Templates& templates) {
  templates.Register(Res::GAME_DOT, MakeDot);
  templates.Register(Res::GAME_LINE, MakeLine);
}

Game& BuildBoardObjects(SceneObject& parent, engine::Text* preview) {
  auto board = SceneObject::Create("board");
  board->rect().Place(kCentre, {0, 0}, kBoardSize);
  // Lines before dots: the chain's bars run under the discs, and the preview floats over both.
  SceneObject& lines = Stretched(*board, "lines");
  SceneObject& dots = Stretched(*board, "dots");
  engine::Text& text = preview ? *preview : MakePreview(*board);

  // TouchBase first: the Game looks it up on its object when it wakes.
  board->AddComponent<TouchBase>();
  Game& game = board->AddComponent<Game>();
  game.cellHeight = kCellHeight;
  game.offset = {0, 0};
  game.dotsParent = &dots;
  game.linesParent = &lines;
  game.text = &text;
  parent.AddChild(std::move(board));
  return game;
}
