#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Writes RGBA pixels (4 bytes a pixel, rows `pitch` bytes apart, top row first)
// as a PNG with zlib's fastest level, bands of rows compressed at once on several
// threads: a screenshot is written in a few milliseconds rather than a tenth of
// a second. false and `error` when it cannot.
bool WritePng(const std::filesystem::path& file, const void* pixels, int width, int height,
              int pitch, std::string& error);

// Writes a picture to ship, as small as lossless PNG goes, for build tools: no alpha when every
// pixel is opaque, zlib's best level, and the row filters that pack this picture best. Takes
// seconds for a full screen. The same pixels and failures as WritePng.
bool WriteSmallestPng(const std::filesystem::path& file, const void* pixels, int width,
                      int height, int pitch, std::string& error);

}  // namespace engine
