#pragma once
#include <filesystem>
#include <string>

namespace engine {

// How the 4 bytes of a pixel lie in memory: red first, or blue first as a little-endian
// ARGB8888 or XRGB8888 screen has them (the fourth byte of XRGB is not alpha: written opaque).
enum class PixelBytes { Rgba, Bgra, Bgrx };

// Writes RGBA pixels (4 bytes a pixel, rows `pitch` bytes apart, top row first)
// as a PNG with zlib's fastest level, bands of rows compressed at once on several
// threads: a screenshot is written in a few milliseconds rather than a tenth of
// a second. false and `error` when it cannot.
bool WritePng(const std::filesystem::path& file, const void* pixels, int width, int height,
              int pitch, std::string& error);
// The same for pixels in another byte order: a frame as the screen holds it, copied as it is.
bool WriteScreenPng(const std::filesystem::path& file, const void* pixels, PixelBytes bytes,
                    int width, int height, int pitch, std::string& error);

// Writes a picture to ship, as small as lossless PNG goes, for build tools: no alpha when every
// pixel is opaque, zlib's best level, and the row filters that pack this picture best. Takes
// seconds for a full screen. The same pixels and failures as WritePng.
bool WriteSmallestPng(const std::filesystem::path& file, const void* pixels, int width, int height,
                      int pitch, std::string& error);

}  // namespace engine
