// Costs of the player data path: signing, and saving or loading the profile.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "BuildSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Md5.h"
#include "engine/prefs/Prefs.h"
#include "game/data/GameUser.h"
#include "game/data/Storage.h"

namespace {

GameUser PlayedProfile() {
  GameUser u;
  u.guideStep = 4;
  u.bestRecord = 123456;
  for (int i = 0; i < 42; ++i) u.lastGames.push_back(i % 13);
  u.lastTime = 321.7f;
  u.lastRecord = 98765;
  u.dateStr = "Tuesday, 23 December 2025";
  return u;
}

// A store in a fresh folder, bound for the length of one benchmark.
struct BoundStore {
  BoundStore() {
    engine::Log::SetEcho(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "hexdots-bench-XXXXXX").string();
    folder = mkdtemp(tmpl.data()) ? tmpl : "";
    prefs.Open(folder);
    Storage::Bind(&prefs);
    Storage::Init(build::kSigningText);
    GameUser::SetInstance(PlayedProfile());
  }
  ~BoundStore() {
    Storage::Bind(nullptr);
    prefs.Close();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::filesystem::path folder;
  engine::Prefs prefs;
};

void BM_Md5OfProfileRecord(benchmark::State& state) {
  const std::string record = PlayedProfile().ToRecord();
  for (auto _ : state) benchmark::DoNotOptimize(engine::Md5(record));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(record.size()));
}
BENCHMARK(BM_Md5OfProfileRecord);

// One save: serialize, sign, and commit value and tag to disk.
void BM_ProfileSaveToDisk(benchmark::State& state) {
  BoundStore store;
  int64_t i = 0;
  for (auto _ : state) {
    GameUser::Instance().lastRecord = ++i;
    GameUser::Save();
  }
}
BENCHMARK(BM_ProfileSaveToDisk)->Unit(benchmark::kMicrosecond);

// One load: read from the in-memory copy, check the tag, parse.
void BM_ProfileLoad(benchmark::State& state) {
  BoundStore store;
  GameUser::Save();
  for (auto _ : state) benchmark::DoNotOptimize(GameUser::ReadFromLocal());
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
