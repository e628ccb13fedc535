#pragma once
#include <filesystem>

struct SDL_Surface;

namespace engine {

// Reads an 8-bit RGB or RGBA PNG, not interlaced, straight into an ARGB8888
// surface: one copy of the picture and a faster inflate than SDL_image's, which
// matters for a full-screen background at start. nullptr for any other PNG and
// for a broken file: SDL_image then reads it (or tells why it cannot).
SDL_Surface* ReadPng(const std::filesystem::path& file);

}  // namespace engine
