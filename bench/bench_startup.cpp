// What a start spends on pictures: reading the full-screen background (ours against SDL_image's
// reading and conversion, which it replaced) and writing a screenshot of a full frame.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/desktop/PngReader.h"
#include "platform/desktop/PngWriter.h"
#include "engine/core/AssetFolder.h"

namespace {

// The one background the generator keeps as PNG (WebP packs the others smaller).
std::filesystem::path Background() {
  return engine::AssetFolder() / "sprites" / "bg2.png";
}

void BM_ReadBackground(benchmark::State& state) {
  for (auto _ : state) {
    SDL_Surface* pixels = engine::ReadPng(Background());
    if (!pixels) state.SkipWithError("the background cannot be read");
    SDL_FreeSurface(pixels);
  }
}
BENCHMARK(BM_ReadBackground)->Unit(benchmark::kMillisecond);

void BM_ReadBackgroundThroughSdlImage(benchmark::State& state) {
  for (auto _ : state) {
    SDL_Surface* decoded = IMG_Load(Background().c_str());
    if (!decoded) state.SkipWithError("the background cannot be read");
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    SDL_FreeSurface(pixels);
  }
}
BENCHMARK(BM_ReadBackgroundThroughSdlImage)->Unit(benchmark::kMillisecond);

// The background as a drawn frame, blue first as the headless screen holds it.
void BM_WriteScreenshot(benchmark::State& state) {
  SDL_Surface* frame = engine::ReadPng(Background());
  if (!frame) {
    state.SkipWithError("the background cannot be read");
    return;
  }
  const auto file = std::filesystem::temp_directory_path() /
                    ("hexdots_bench_shot_" + std::to_string(getpid()) + ".png");
  std::string error;
  for (auto _ : state)
    if (!engine::WriteScreenPng(file, frame->pixels, engine::PixelBytes::Bgrx, frame->w, frame->h,
                                frame->pitch, error))
      state.SkipWithError(error.c_str());
  std::filesystem::remove(file);
  SDL_FreeSurface(frame);
}
BENCHMARK(BM_WriteScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
