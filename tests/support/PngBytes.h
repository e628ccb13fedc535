#pragma once
#include <string>

struct SDL_Surface;

// The bytes of `surface` as a PNG file, as a web service would send them.
std::string PngBytes(SDL_Surface* surface);
