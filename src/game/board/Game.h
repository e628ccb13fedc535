#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/pieces/TouchBase.h"

namespace engine {
class SceneObject;
class Text;
class Canvas;
}  // namespace engine
class Dot;
class Line;
class GamePanel;

enum class PLAYSTATUS : int32_t { NONE = 0, RUN = 1, STOP = 2 };
enum class TIPSTATUS : int32_t { NONE = 0, LIGHT = 1, REMOVE = 2 };

// The board controller: the grid of dots, its geometry, the piece pools, the
// chain being drawn, the tutorial, the helps and the undo record.
class Game : public engine::Component {
 public:
  using PLAYSTATUS = ::PLAYSTATUS;
  using TIPSTATUS = ::TIPSTATUS;
  using OnInvokeUpdate = engine::Event<float>;

  // What one scoring merge did, told to the screens that reward it.
  struct MergeReport {
    Dot* target = nullptr;  // the dot the chain merged into, in its cell
    int chainLength = 0;
    int64_t points = 0;  // added to the score
    int level = 0;       // the merged dot's new level
    bool newHighest = false;  // the highest level this game has reached so far
  };

  // One entry of the undo record: a level and the cell it sat in.
  struct SimpleDot {
    SimpleDot(int newNumberLevel, engine::Vec2 newPos)
        : numberLevel(newNumberLevel), mPos(newPos) {}
    int numberLevel;
    engine::Vec2 mPos;
    bool operator==(const SimpleDot&) const = default;
  };

  static constexpr int kMaxRows = 6;
  static constexpr int kStartMaxLv = 3;
  static constexpr float kSqrt3 = 1.732f;  // the board's own rounding of the square root of 3
  static constexpr float kColumnWidthShare = 0.96f;
  static constexpr float kReservedHeight =
      360;  // canvas units above and below the board for the panels
  static constexpr float kFallWaitPerDot = 0.1f;
  static constexpr float kFillExtraLock = 0.12f;
  static constexpr float kMergeLock = 0.1f;
  static constexpr float kRemoveLock = 0.2f;
  static constexpr float kReviveLock = 0.2f;
  static constexpr float kTapSeconds = 0.2f;
  static constexpr float kLinkRadiusShare = 0.2f;  // of cellWidth squared
  static constexpr float kGuideCycle = 1.6f;
  static constexpr float kGuideFillDelay = 1.0f;
  static constexpr float kPulseStep = 0.02f;
  static constexpr float kFinishExtra = 0.36f;
  static constexpr float kUndoColumnStep = 0.1f;
  static constexpr int kGuideSteps = 4;
  static constexpr int kNoteCount = 14;

  // Fields, in the order the rest of the game knows them.
  engine::Text* text = nullptr;  // merge preview label
  static inline Game* main = nullptr;
  OnInvokeUpdate onInvokeUnscaleUpdate;
  OnInvokeUpdate onInvokeScaleUpdate;
  engine::SceneObject* dotsParent = nullptr;
  engine::SceneObject* linesParent = nullptr;
  engine::Vec2 offset{0, 0};
  int cellSizeX = 0;
  int cellSizeY = 0;
  PLAYSTATUS status = PLAYSTATUS::NONE;
  TouchBase* touchBase = nullptr;
  float holdTouchTim = 0;  // input lock, seconds
  float touchTime = 0;     // unscaled clock when the last touch began
  float cellWidth = 0;
  float cellHeight = 100;
  engine::Vec2 zeroOddPos{0, 0};   // origin of the even columns: centre of cell (0, 0)
  engine::Vec2 zeroEvenPos{0, 0};  // origin of the odd columns, half a cell higher
  int nowMaxLv = 0;
  int nowLinkLv = -1;
  int maxLinkLv = -1;
  std::vector<std::vector<Dot*>> dots;  // [x][y]; empty until the first game
  std::vector<Line*> linkLines;
  std::deque<Dot*> cacheDots;
  std::deque<Line*> cacheLines;
  std::vector<Dot*> guideDot;
  float guideMvTime = 0;
  bool needGuideHand = true;
  bool isGuide = true;
  TIPSTATUS tipStatus = TIPSTATUS::NONE;
  std::optional<std::vector<SimpleDot>> undoDotList;
  std::optional<SimpleDot> undoDotTarget;
  int64_t undoScore = 0;
  // Told after each scoring merge, as the stuck check finds no move left, and as a game ends.
  engine::Event<const MergeReport&> onMerged;
  engine::Event<> onStuck;
  engine::Event<> onFinished;
  static constexpr std::array<std::array<int, 2>, 6> CheckArrow = {
      {{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}}};

  Game();
  ~Game() override;

  // Grid and pieces.
  void GameInit();
  Dot* NewDot(int numberLevel, int x, int y, engine::Vec2 startPos);
  Line* NewLine(Dot* lDot);
  void RecycleDot(Dot* dot);
  void RecycleLine(Line* line);
  void GameClear(bool isRemove);
  void ClearLine(bool isRemove, int maxNum);

  // Geometry.
  engine::Vec2 ColumnOrigin(int x) const;
  engine::Vec2 CellToPos(engine::Vec2 cell) const;
  engine::Vec2 CellToPos(int x, int y) const;
  // The cell under a board-frame point; false when it names no cell of the grid.
  bool PosToCell(engine::Vec2 pos, int& x, int& y) const;
  bool InGrid(int x, int y) const;
  // Neighbour `dir` (0..5, CheckArrow order) of a cell; false when outside the grid.
  bool Neighbour(int x, int y, int dir, int& nx, int& ny) const;
  Dot* DotAt(int x, int y) const;
  // Level of the dot in cell (x, y), or -1 for an empty cell or one outside the grid.
  int LevelAt(int x, int y) const;
  // Merged level of a chain whose values add up to `sum`: floor(log2 sum) - 1.
  static int MergeLevel(int64_t sum);

  // Filling and the tutorial boards.
  void FillDots(bool firstFill);
  void GuideFill();
  void GuideDotClear();

  // Touches.
  void OnTouched(int32_t index, TouchBase::TouchBaseType touchType, Vector3 touchPos);
  void StartTouch(engine::Vec2 pos);
  void HoldTouch(engine::Vec2 pos);
  void EndTouch(engine::Vec2 pos);
  // Screen pixels to the board frame.
  engine::Vec2 ScreenToBoard(engine::Vec2 screenPixels) const;

  // Per-frame step, stuck check, helps, undo, revive.
  void Step();
  void CheckEnd();
  void GameFinish();
  void TipLight();
  void TipRemove();
  void TipUndo();
  void ClearTipStatus();
  void ClearUndo();
  void Revive();

  void Wake() override;
  void FirstFrame() override;
  void FrameUpdate() override;
  void Destroyed() override;

 private:
  engine::Vec2 CanvasSize() const;
  engine::SceneObject& DotsLayer();
  engine::SceneObject& LinesLayer();
  // The canvas room the board is laid out in: the columns' share of the width, the height
  // less the panels' reserve.
  engine::Vec2 BoardRoom() const;
  bool ComputeGeometry();
  void FitToCanvas();
  void MakeRegistry();
  GamePanel* Panel() const;
  // The chain: dot k is the first end of line k.
  Dot* ChainDot(size_t k) const;
  bool IsFirstEnd(const Line* line, const Dot* dot) const;
  bool CutBack(Dot* dot);
  void Link(Dot* dot, int x, int y);
  int64_t ChainSum() const;
  // The chain's note climbs with its length: "p1" up to "p14", then round again.
  void PlayNote(int count);
  void Merge();
  void DeleteTapped(engine::Vec2 pos);
  bool UndoColumn(int x, float wait);
  void GuideHandStep(float dt);
  void LightDot(Dot* dot, std::vector<char>& lit, int x, int y);
};
