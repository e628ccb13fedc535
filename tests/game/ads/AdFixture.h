#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdOverlay.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Platform.h"

// A fresh engine with the network reachable and the simulated network at its
// defaults; helpers drive frames and tap the test advert like a player.
class AdFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;

  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Platform::OverrideNetworkReachable(true);
    engine::AdNetwork::Configure({});
  }
  void TearDown() override {
    engine::Platform::OverrideNetworkReachable(std::nullopt);
    engine::AdNetwork::Configure({});
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) engine.Step(kFrame);
  }
  engine::AdOverlay* overlay() {
    engine::AdNetwork* network = engine::AdNetwork::Get();
    return network ? network->overlay() : nullptr;
  }
  bool covered() { return overlay() != nullptr; }

  // Input for the next frame.
  void Down(engine::Vec2 pixels) { engine.input().TouchDown(0, pixels); }
  void Up(engine::Vec2 pixels) { engine.input().TouchUp(0, pixels); }
  void Back() { engine.input().PressBack(); }
  void Tap(engine::Vec2 pixels) {
    Down(pixels);
    engine.Step(kFrame);
    Up(pixels);
    engine.Step(kFrame);
  }
  void TapClose() { Tap(overlay()->CloseScreenPosition()); }

  engine::Engine engine;
};
