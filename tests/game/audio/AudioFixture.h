#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "support/TempFolder.h"
#include "BuildSettings.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/audio/AudioSystem.h"
#include "game/data/Storage.h"

// Writes a mono 16-bit WAV of `seconds` of a quiet tone.
inline void WriteWav(const std::filesystem::path& file, double seconds, int rate = 8000) {
  const uint32_t frames = static_cast<uint32_t>(seconds * rate + 0.5);
  const uint32_t dataBytes = frames * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>((i % 40) < 20 ? 300 : -300));
}

// The frames of an MPEG layer III stream, silent: MPEG 1 at 44.1 kHz (1152 samples a frame) or
// MPEG 2 at 22.05 kHz (576), mono. With `trim` the stream starts with a frame carrying LAME's
// tag, whose encoder delay and padding add up to `trim` samples.
inline std::string Mp3Frames(int frames, bool mpeg1 = true, int trim = -1) {
  // 128 kbps at 44.1 kHz: 417 bytes a frame; 64 kbps at 22.05 kHz: 208.
  const std::string header =
      mpeg1 ? std::string("\xFF\xFB\x90\xC0", 4) : std::string("\xFF\xF3\x80\xC0", 4);
  const size_t size = mpeg1 ? 417 : 208, sideInfo = mpeg1 ? 17 : 9;
  std::string frame = header + std::string(size - 4, '\0');
  std::string out;
  if (trim >= 0) {
    std::string tag = frame;
    const int delay = trim / 2, padding = trim - delay;
    const std::string info = std::string("Info\0\0\0\x01", 8) + std::string(4, '\0') + "LAME3.100" +
                             std::string(12, '\0') +
                             std::string{static_cast<char>(delay >> 4),
                                         static_cast<char>((delay & 0xF) << 4 | padding >> 8),
                                         static_cast<char>(padding & 0xFF)};
    tag.replace(4 + sideInfo, info.size(), info);
    out += tag;
  }
  for (int i = 0; i < frames; ++i) out += frame;
  return out;
}

// A fresh engine with one active scene, an in-memory settings store, and a
// music folder of known clips.
class AudioFixture : public ::testing::Test {
 protected:
  // Steps that add up exactly in binary floating point.
  static constexpr float kStep = 0.125f;

  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    prefs = std::make_unique<engine::Prefs>();
    Storage::Bind(prefs.get());
    Storage::Init(build::kSigningText);
    engine = std::make_unique<engine::Engine>();
    engine->scenes().Register("Main", [](engine::Scene&) {});
    engine->scenes().LoadSceneNow("Main");
    music = dir.path() / "music";
    std::filesystem::create_directories(music);
    WriteWav(music / "p1.wav", 0.5);
    WriteWav(music / "p2.wav", 0.5);
    WriteWav(music / "p3.wav", 0.5);
    WriteWav(music / "p14.wav", 0.5);
    WriteWav(music / "btn.wav", 0.25);
    WriteWav(music / "levelcomplete.wav", 1.5);
    AudioSystem::musicFolder = music;
  }
  void TearDown() override {
    engine.reset();
    Storage::Bind(nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(kStep);
  }
  size_t Alive() const { return AudioSystem::instance.sfxs.size(); }
  int SfxChildren() const { return AudioSystem::instance.sfxGo->childCount(); }

  TempFolder dir;
  std::filesystem::path music;
  std::unique_ptr<engine::Prefs> prefs;
  std::unique_ptr<engine::Engine> engine;
};
