#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Web.h"

namespace nettest {

// A component whose routines tests start.
class Host : public engine::Component {};

// Waits for one request from a routine and keeps what it got.
inline engine::Routine AwaitInto(engine::WebRequest request,
                                 std::optional<engine::WebResult>* out) {
  *out = co_await request;
}

// A fresh engine with a scene holding one host object; the web settings are
// restored after each test.
class WebFixture : public ::testing::Test {
 protected:
  WebFixture() : saved_(engine::Web::settings()) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine_ = std::make_unique<engine::Engine>();
    engine_->scenes().Register("Test", [](engine::Scene&) {});
    engine_->scenes().LoadSceneNow("Test");
    engine_->Step(1.f / 60);
    hostObject_ = engine::SceneObject::Create("Host");
    engine_->scenes().active()->root().AddChild(hostObject_);
    host_ = &hostObject_->AddComponent<Host>();
  }
  ~WebFixture() override {
    engine_.reset();
    engine::Web::Configure(saved_);
  }

  engine::Engine& engine() { return *engine_; }
  void ResetEngine() { engine_.reset(); }
  engine::Web& web() { return engine_->web(); }
  Host& host() { return *host_; }
  engine::SceneObject& hostObject() { return *hostObject_; }

  // Awaits `request` from a routine of the host and steps frames until it
  // resumes or `limit` of real time passes; the longest frame is kept.
  std::optional<engine::WebResult> Await(
      engine::WebRequest request, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::optional<engine::WebResult> result;
    host_->StartRoutine(AwaitInto(std::move(request), &result));
    StepUntil([&] { return result.has_value(); }, limit);
    return result;
  }

  // Steps ~1 ms frames until `done` or `limit`; returns whether `done` held.
  bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
      const auto start = std::chrono::steady_clock::now();
      engine_->Step(1.f / 60);
      longestFrame = std::max(longestFrame, std::chrono::steady_clock::now() - start);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  std::chrono::steady_clock::duration longestFrame{};

 private:
  engine::Web::Settings saved_;
  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<engine::SceneObject> hostObject_;
  Host* host_ = nullptr;
};

}  // namespace nettest
