#include "Sounds.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <utility>
#include <vector>

#include "Clip.h"
#include "Mp3.h"
#include "Rng.h"
#include "Wav.h"

namespace gen {

namespace {

float MidiHz(int note) {
  return 440.f * std::pow(2.f, (note - 69) / 12.f);
}

// Wooden bar struck with a soft mallet: strong fundamental, a tuned fourth partial and a knock.
std::vector<Partial> Marimba(float decay) {
  return {{1.f, 1.f, decay},
          {2.f, 0.1f, decay * 0.5f},
          {4.f, 0.08f, decay * 0.25f},
          {10.f, 0.02f, 0.005f}};
}

// Brighter, brassier set of harmonics for the celebratory clips.
std::vector<Partial> Bright(float decay) {
  return {{1.f, 1.f, decay},
          {2.f, 0.4f, decay * 0.6f},
          {3.f, 0.22f, decay * 0.45f},
          {4.f, 0.12f, decay * 0.35f},
          {5.f, 0.06f, decay * 0.3f}};
}

Clip Btn() {
  Clip clip(0.08f);
  clip.Note(0.f, 0.08f, 2100.f, 0.5f, {{1.f, 1.f, 0.004f}, {1.5f, 0.3f, 0.003f}}, 0.0008f);
  clip.Note(0.f, 0.08f, 880.f, 1.f, {{1.f, 1.f, 0.016f}, {2.f, 0.15f, 0.008f}}, 0.0015f);
  clip.Finish(-10.f, 0.001f, 0.01f);
  return clip;
}

// Chain note `index` (0-based): the major pentatonic from C5, so any two notes that overlap
// in a fast chain still sound consonant.
Clip ChainNote(int index) {
  static constexpr int kSteps[5] = {0, 2, 4, 7, 9};
  const int midi = 72 + 12 * (index / 5) + kSteps[index % 5];
  Clip clip(0.3f);
  clip.Note(0.f, 0.3f, MidiHz(midi), 1.f, Marimba(0.085f), 0.003f, 0.04f);
  // High notes sound louder at the same level, so they step down a little.
  clip.Finish(-6.f - 0.2f * index);
  return clip;
}

Clip PageFlip() {
  Rng rng(0x9a9e);
  Clip clip(0.3f);
  clip.Swish(0.f, 0.3f, 700.f, 3200.f, 1.f, rng);
  clip.Swish(0.03f, 0.24f, 2500.f, 6500.f, 0.45f, rng);
  clip.Finish(-9.f, 0.005f, 0.02f);
  return clip;
}

Clip PageFlipMore() {
  Rng rng(0x9a9f);
  Clip clip(0.5f);
  clip.Swish(0.f, 0.27f, 650.f, 3000.f, 1.f, rng);
  clip.Swish(0.02f, 0.22f, 2400.f, 6000.f, 0.4f, rng);
  clip.Swish(0.19f, 0.31f, 800.f, 3800.f, 1.f, rng);
  clip.Swish(0.21f, 0.26f, 2800.f, 7000.f, 0.4f, rng);
  clip.Finish(-9.f, 0.005f, 0.02f);
  return clip;
}

Clip NewLevel() {
  Clip clip(0.6f);
  const int notes[3] = {84, 88, 91};  // C6 E6 G6
  for (int i = 0; i < 3; ++i) {
    const float start = 0.09f * i;
    clip.Note(start, 0.6f - start, MidiHz(notes[i]), 1.f, Bright(0.22f + 0.05f * i), 0.004f, 0.08f);
  }
  clip.Finish(-5.f, 0.002f, 0.03f);
  return clip;
}

Clip LevelComplete() {
  Clip clip(1.2f);
  const int pickup[3] = {79, 84, 88};  // G5 C6 E6, then a held C major chord under G6
  for (int i = 0; i < 3; ++i) {
    clip.Note(0.13f * i, 0.22f, MidiHz(pickup[i]), 0.8f, Bright(0.14f), 0.008f, 0.06f);
  }
  const float hold = 0.4f;
  const int chord[4] = {84, 88, 91, 96};
  const float levels[4] = {0.45f, 0.45f, 1.f, 0.35f};
  for (int i = 0; i < 4; ++i) {
    // A slightly detuned twin per voice makes the held chord shimmer instead of buzz.
    for (const auto& [detune, share] : {std::pair{1.f, 1.f}, std::pair{1.0025f, 0.35f}}) {
      clip.Note(hold, 1.2f - hold, MidiHz(chord[i]) * detune, levels[i] * share * 0.6f,
                Bright(0.5f), 0.012f, 0.25f);
    }
  }
  clip.Finish(-4.f, 0.002f, 0.05f);
  return clip;
}

Clip SfxScore() {
  Clip clip(0.15f);
  const std::vector<Partial> coin = {{1.f, 1.f, 0.12f}, {3.f, 0.25f, 0.05f}, {5.f, 0.1f, 0.03f}};
  clip.Note(0.f, 0.055f, MidiHz(83), 0.8f, coin, 0.002f, 0.01f);  // B5
  clip.Note(0.05f, 0.1f, MidiHz(88), 1.f, coin, 0.002f, 0.04f);   // E6
  clip.Finish(-8.f, 0.001f, 0.015f);
  return clip;
}

// What a clip may lose to compression at most, with room above the 30 dB the tests hold it to
// (their decoder is SDL_mixer's, which may round a little differently).
constexpr double kMinSnrDb = 33;

bool WriteMp3(const std::string& path, const std::vector<int16_t>& pcm) {
  const Mp3 mp3 = SmallestMp3(pcm, Clip::kRate, kMinSnrDb);
  if (mp3.bytes.empty()) {
    std::cerr << "gen_assets: no MP3 of " << path << " keeps " << kMinSnrDb << " dB (best "
              << mp3.snrDb << " dB)\n";
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(mp3.bytes.data(), static_cast<std::streamsize>(mp3.bytes.size()));
  if (!file) std::cerr << "gen_assets: cannot write " << path << "\n";
  return static_cast<bool>(file);
}

}  // namespace

bool WriteSounds(const std::string& dir, const std::string& wavDir) {
  std::vector<std::pair<std::string, std::function<Clip()>>> clips = {
      {"btn", Btn},           {"pageflip", PageFlip},           {"pageflip_more", PageFlipMore},
      {"newlevel", NewLevel}, {"levelcomplete", LevelComplete}, {"sfx_score", SfxScore}};
  for (int i = 0; i < 14; ++i) {
    clips.emplace_back("p" + std::to_string(i + 1), [i] { return ChainNote(i); });
  }
  bool ok = true;
  for (const auto& [name, make] : clips) {
    const std::vector<int16_t> pcm = Pcm16(make().Samples());
    ok = WriteWav(wavDir + "/" + name + ".wav", pcm, Clip::kRate) && ok;
    ok = WriteMp3(dir + "/" + name + ".mp3", pcm) && ok;
    std::error_code none;  // a former build's uncompressed clip would load as a second one
    std::filesystem::remove(dir + "/" + name + ".wav", none);
  }
  return ok;
}

}  // namespace gen
