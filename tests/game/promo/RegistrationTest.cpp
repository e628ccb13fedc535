// The one registration of an installation, against the local service.
#include "game/promo/FirstTime.h"
#include "game/promo/PromoFixture.h"
#include "service/SilentServer.h"

namespace {

// Follows the registration through the stored flag, the requests the service received and the log.
// The flag decides whether a start sends the form, so NextStart opens the scene again over the
// same preferences.
class Registration : public PromoFixture {
 protected:
  static constexpr const char* kPath = service::LocalService::kRegistrationPath;
  // An absent flag reads as -1, which differs from both 0 and the 1 that a registration stores.
  int Flag() { return prefs->GetInt(FirstTime::kFlagKey, -1); }
  // The scene opened again, as the next start of the game opens it.
  void NextStart() {
    Reopen();
    Settle();
  }
};

TEST_F(Registration, TheFirstStartSendsTheFormOnceAndLogsSuccess) {
  OpenWithFeed(Feed(0).dump());
  EXPECT_EQ(Sent("POST", kPath), 1);
  for (const auto& r : svc.Requests()) {
    if (r.method == "POST") {
      // The loop covers posts to other paths too, so the form has to be the body of every post
      // sent.
      EXPECT_EQ(r.body, "app_id=1008&device_token=HexDots");
    }
  }
  EXPECT_EQ(engine::Log::Count("Token Success!"), 1);
  EXPECT_EQ(Flag(), 1);
  EXPECT_EQ(FirstTime::Instance, Get("FirstTime").GetComponent<FirstTime>());
  NextStart();
  EXPECT_EQ(Sent("POST", kPath), 1) << "never again on this installation";
}

// The flag is stored before the outcome is known, so a failed attempt uses up the only one.
TEST_F(Registration, WithoutAServiceTheFlagIsSetTheErrorLoggedAndNothingRepeats) {
  PointAt("https://127.0.0.1:1");
  Open();
  EXPECT_EQ(Flag(), 1) << "set before any answer";
  Settle();
  EXPECT_EQ(engine::Log::Count("FirstTime: "), 1);
  EXPECT_EQ(engine::Log::Count("Token Success!"), 0);
  // The service can be reached again here, so the absence of a request comes from the flag alone.
  PointAt(svc.base());
  NextStart();
  EXPECT_EQ(Sent("POST", kPath), 0);
}

TEST_F(Registration, AnHttpErrorIsLoggedWithItsStatusLine) {
  service::LocalService::Answer missing;
  missing.status = 404;
  missing.body = "Not found";
  svc.SetAnswer(kPath, missing);
  OpenWithFeed(Feed(0).dump());
  EXPECT_EQ(Sent("POST", kPath), 1);
  EXPECT_EQ(engine::Log::Count("FirstTime: "), 1);
  EXPECT_EQ(engine::Log::Count("404"), 1);
  EXPECT_EQ(engine::Log::Count("Token Success!"), 0);
}

TEST_F(Registration, AnyStoredFlagButZeroSuppressesIt) {
  for (int stored : {2, 1, -1}) {
    // Written before the scene opens, because the flag is read at the start. The request count
    // runs over all three values.
    prefs->SetInt(FirstTime::kFlagKey, stored);
    OpenWithFeed(Feed(0).dump());
    EXPECT_EQ(Sent("POST", kPath), 0) << stored;
    EXPECT_EQ(Flag(), stored);
  }
  // Zero counts as not yet registered, so the same service now gets its first post.
  prefs->SetInt(FirstTime::kFlagKey, 0);
  NextStart();
  EXPECT_EQ(Sent("POST", kPath), 1);
}

TEST_F(Registration, AnUnloadedSceneFreesTheWaitingRequest) {
  service::SilentServer silent;
  // Without a port there would be no server to keep the requests waiting.
  ASSERT_NE(silent.port(), 0);
  PointAt("https://127.0.0.1:" + std::to_string(silent.port()));
  engine.scenes().Register("Empty", [](engine::Scene&) {});
  Open();
  Step(3);
  EXPECT_EQ(engine.web().pending(), 3) << "two feeds and the registration wait";
  engine.scenes().LoadSceneNow("Empty");
  Step();
  EXPECT_EQ(engine.web().pending(), 0);
  EXPECT_EQ(FirstTime::Instance, nullptr);
  EXPECT_EQ(engine::Log::Count("FirstTime: "), 0) << "an abandoned request reports nothing";
}

}  // namespace
