/*
 * Passes hand-made SDL events through the translator into a real engine and checks what the input
 * and a component then report. Each Feed call stands for one frame: it ends the frame before, then
 * handles its events in order, and the touch phases depend on that. The window is set to two
 * pixels a point, so mouse positions double and their height is measured from the bottom. Pauses
 * reach paused_ through a recorder in a small scene, so a test sees how many came as well as the
 * last state.
 */
#include <gtest/gtest.h>

#include "platform/desktop/EventTranslator.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

// Counts the application-paused notifications, in order.
class PauseRecorder : public engine::Component {
 public:
  // Borrowed from the fixture and set as the scene is built; it must be in place before the first
  // pause arrives.
  std::vector<bool>* calls = nullptr;
  void ApplicationPaused(bool paused) override { calls->push_back(paused); }
};

class EventTranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine_.scenes().Register("T", [this](engine::Scene& s) {
      s.root().CreateChild("pause").AddComponent<PauseRecorder>().calls = &paused_;
    });
    engine_.scenes().LoadSceneNow("T");
    // A HiDPI window: 360 x 640 points drawn on 720 x 1280 pixels.
    events_.SetGeometry({360, 640}, {720, 1280});
  }

  // The events of one frame, after the one before it ended.
  void Feed(std::initializer_list<SDL_Event> events) {
    engine_.input().EndFrame();
    for (const SDL_Event& e : events) events_.Handle(e, engine_);
  }

  // SDL keeps motion and button data in different members of one union, so only the member that
  // fits the type is filled.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                         Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
      e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
    }
    return e;
  }
  // Finger positions are fractions of the window from its top left, not points as for the mouse.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
  }
  static SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  static SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
  }

  const engine::Input& input() { return engine_.input(); }

  engine::Engine engine_;
  engine::EventTranslator events_;
  std::vector<bool> paused_;
};

TEST_F(EventTranslatorTest, LeftMouseButtonIsATouchInPixelsFromTheBottomLeft) {
  Feed({Mouse(SDL_MOUSEMOTION, 10, 10)});  // hovering is no touch
  EXPECT_EQ(input().touchCount(), 0);
  Feed({Mouse(SDL_MOUSEBUTTONDOWN, 180, 160)});
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
  // 180 points are 360 pixels across; 160 points down are 320 pixels, and 1280 - 320 leaves 960
  // from the bottom.
  EXPECT_EQ(input().GetTouch(0).position, Vec2(360, 960));
  Feed({Mouse(SDL_MOUSEMOTION, 190, 160)});
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input().GetTouch(0).position, Vec2(380, 960));
  // A frame without events keeps the touch, now at rest.
  Feed({});
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);
  Feed({Mouse(SDL_MOUSEBUTTONUP, 200, 640)});
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input().GetTouch(0).position, Vec2(400, 0));
  // An ended touch is still listed in the frame of its release and is gone in the next.
  Feed({});
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(EventTranslatorTest, OtherButtonsAndTouchMadeMouseEventsAreNoTouch) {
  // SDL also makes mouse events out of touches. Taking them would count a finger twice.
  Feed({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
        Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(EventTranslatorTest, TheMouseWheelTurnsInNotchesWhereThePointerIs) {
  auto wheel = [](float notches, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = notches;
    // The whole-number field loses the half notch, so the sum of 1.5 below shows that preciseY is
    // the one read.
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.direction = direction;
    e.wheel.which = which;
    e.wheel.mouseX = 180, e.wheel.mouseY = 160;
    return e;
  };
  // Turns within one frame add up, and the next Feed starts again from 0.
  Feed({wheel(1), wheel(0.5f)});
  EXPECT_FLOAT_EQ(input().wheelNotches(), 1.5f);
  EXPECT_EQ(input().wheelPosition(), Vec2(360, 960));
  Feed({wheel(2, SDL_MOUSEWHEEL_FLIPPED)});
  EXPECT_FLOAT_EQ(input().wheelNotches(), -2) << "natural scrolling reports the turn reversed";
  Feed({wheel(1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID)});
  EXPECT_FLOAT_EQ(input().wheelNotches(), 0) << "a touch screen's own scrolling is its fingers";
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(EventTranslatorTest, FingersAreTouchesOfTheirOwn) {
  // The first finger lands at 0.25 * 720 = 180 across and 0.75 * 1280 = 960 up. SDL's ids 77 and
  // 78 become 0 and 1.
  Feed({Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f), Finger(SDL_FINGERDOWN, 78, 0.5f, 1.f)});
  ASSERT_EQ(input().touchCount(), 2);
  EXPECT_EQ(input().GetTouch(0).fingerId, 0);
  EXPECT_EQ(input().GetTouch(0).position, Vec2(180, 960));
  EXPECT_EQ(input().GetTouch(1).fingerId, 1);
  EXPECT_EQ(input().GetTouch(1).position, Vec2(360, 0));
  Feed({Finger(SDL_FINGERMOTION, 78, 0.5f, 0.5f), Finger(SDL_FINGERUP, 77, 0.25f, 0.25f)});
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Moved);
  // Finger 78 keeps its id 1 but now stands first in the list, so the new finger is second there
  // with id 0: place in the list and id are separate things.
  Feed({Finger(SDL_FINGERDOWN, 79, 0, 0)});  // the freed id is taken again
  EXPECT_EQ(input().GetTouch(1).fingerId, 0);
}

TEST_F(EventTranslatorTest, EscapeAndAndroidBackAreTheBackKey) {
  // Each Feed ends the frame before, so the second key can't pass on the first one's press.
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    Feed({Key(key)});
    EXPECT_TRUE(input().backKeyDown()) << key;
  }
  Feed({Key(SDLK_ESCAPE, 1), Key(SDLK_SPACE)});  // held-down repeats are not new presses
  EXPECT_FALSE(input().backKeyDown());
}

TEST_F(EventTranslatorTest, FocusAndMinimisingPauseOnceAndResume) {
  // Lost focus and minimising are two reasons for one pause. The game resumes only when both are
  // gone, so restoring the window alone changes nothing.
  Feed({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED)});
  EXPECT_EQ(paused_, std::vector<bool>{true});
  Feed({Window(SDL_WINDOWEVENT_RESTORED)});
  EXPECT_EQ(paused_, std::vector<bool>{true});  // still without focus
  Feed({Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_EQ(paused_, (std::vector<bool>{true, false}));
  EXPECT_FALSE(events_.paused());
}

TEST_F(EventTranslatorTest, LosingFocusCancelsAHeldTouch) {
  Feed({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10)});
  // The touch ends as Canceled and not Ended, so it can be told from a finger lifted on purpose.
  Feed({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(events_.heldTouches(), 0);
  Feed({Mouse(SDL_MOUSEBUTTONUP, 10, 10)});  // its release no longer counts
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(EventTranslatorTest, ClosingPausesFirstThenQuits) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // The window's close event and SDL_QUIT both ask to close, yet only one pause may come of them.
  Feed({Window(SDL_WINDOWEVENT_CLOSE), quit});
  EXPECT_EQ(paused_, std::vector<bool>{true});
  EXPECT_TRUE(engine_.quitRequested());
  EXPECT_TRUE(events_.closed());
  Feed({Window(SDL_WINDOWEVENT_FOCUS_GAINED)});  // nothing resumes a closing game
  EXPECT_EQ(paused_, std::vector<bool>{true});
}

TEST_F(EventTranslatorTest, ClosingWhileInTheBackgroundStillPausesOnClose) {
  // Minimising has already paused the game, but closing sends a second pause, unlike losing focus
  // while minimised, which adds none.
  Feed({Window(SDL_WINDOWEVENT_MINIMIZED)});
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Feed({quit});
  EXPECT_EQ(paused_, (std::vector<bool>{true, true}));
}

}  // namespace
