#pragma once
#include <filesystem>

struct SDL_Surface;

namespace engine {

// Reads a WebP picture (lossless or lossy, with or without alpha) with libwebp straight into an
// ARGB8888 surface, safe on any thread. nullptr for a broken file: SDL_image then tells why.
SDL_Surface* ReadWebp(const std::filesystem::path& file);

}  // namespace engine
