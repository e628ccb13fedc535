#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/board/Game.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

// What a scoring merge earns on screen, at the merge point in the board's frame: the points
// rising as "+N", a burst of sparks in the merged dot's colour, a word of praise that grows
// with the chain, a small shake of the board for the longest chains and a celebration when
// the game reaches a new highest dot. Every piece is made once and reused; nothing here draws
// from the game's random generator, and no timing of the game waits for any of it.
class ChainRewards : public engine::Component {
 public:
  static constexpr float kFloatSeconds = 0.9f;
  static constexpr float kFloatRise = 80;
  static constexpr float kBurstSeconds = 0.5f;
  static constexpr float kBurstSecondsReduced = 0.25f;  // with reduce motion
  static constexpr float kBurstReach = 78;
  static constexpr float kPraiseSeconds = 1.1f;
  static constexpr int kShakeChain = 8;  // chains this long shake the board
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kShakeReach = 9;
  static constexpr float kPraiseLift = 120;  // clear of the rising points

  struct Floater {
    engine::Text* label = nullptr;
    float age = -1;  // seconds since it started; below 0 while idle
    engine::Vec2 from{0, 0};
  };
  struct Burst {
    std::vector<engine::Image*> sparks;
    engine::Image* ring = nullptr;
    float age = -1;
    float seconds = kBurstSeconds;
    float reach = kBurstReach;
    engine::Vec2 from{0, 0};
  };

  // Supplied by the scene.
  Game* game = nullptr;
  std::vector<Floater> floaters;
  std::vector<Burst> bursts;
  engine::Text* praise = nullptr;
  engine::SceneObject* shaken = nullptr;  // moved by the shake, put back after it

  // The praise a chain of this many dots earns ("" for none).
  static const char* PraiseFor(int chainLength);
  // The praise word's size against its base, growing with the chain.
  static float PraiseScale(int chainLength);
  // The board's offset this long into a shake.
  static engine::Vec2 ShakeAt(float seconds);
  static constexpr const char* kNewHighest = "NEW HIGHEST DOT!";

  bool shaking() const { return shakeAge_ >= 0; }

  void Wake() override;
  void FrameUpdate() override;
  void Hidden() override;
  void Destroyed() override;

 private:
  void OnMerged(const Game::MergeReport& report);
  void StartFloater(engine::Vec2 at, int64_t points);
  void StartBurst(engine::Vec2 at, int level, bool big);
  void StartPraise(engine::Vec2 at, int chainLength, bool newHighest);
  void StartShake();
  void StepFloaters(float dt);
  void StepBursts(float dt);
  void StepPraise(float dt);
  void StepShake(float dt);
  void StopAll();
  engine::Vec2 InsideBoard(engine::Vec2 at, float margin) const;

  engine::Event<const Game::MergeReport&>::Handle mergedSub_ = 0;
  size_t nextFloater_ = 0;
  size_t nextBurst_ = 0;
  float praiseAge_ = -1;
  float praiseScale_ = 1;
  engine::Vec2 praiseFrom_{0, 0};
  bool still_ = false;  // reduce motion, as it was at the last merge
  float shakeAge_ = -1;
  engine::Vec2 shakenHome_{0, 0};
};
