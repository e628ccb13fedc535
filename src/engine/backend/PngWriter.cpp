#include "engine/backend/PngWriter.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {
namespace {

void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
  PutBigEndian(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  uLong crc = crc32(0, out.data() + start, static_cast<uInt>(size + 4));
  PutBigEndian(out, static_cast<uint32_t>(crc));
}

// Every row with the "up" filter: cheap, and it makes a flat screen compress well.
std::vector<uint8_t> FilteredRows(const uint8_t* pixels, int width, int height, int pitch) {
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> rows((rowBytes + 1) * height);
  for (int y = 0; y < height; ++y) {
    uint8_t* out = rows.data() + y * (rowBytes + 1);
    const uint8_t* row = pixels + static_cast<size_t>(y) * pitch;
    if (y == 0) {
      out[0] = 0;
      std::memcpy(out + 1, row, rowBytes);
      continue;
    }
    const uint8_t* above = row - pitch;
    out[0] = 2;
    for (size_t i = 0; i < rowBytes; ++i) out[1 + i] = static_cast<uint8_t>(row[i] - above[i]);
  }
  return rows;
}

}  // namespace

bool WritePng(const std::filesystem::path& file, const void* pixels, int width, int height,
              int pitch, std::string& error) {
  if (!pixels || width <= 0 || height <= 0) {
    error = "no picture";
    return false;
  }
  std::vector<uint8_t> rows =
      FilteredRows(static_cast<const uint8_t*>(pixels), width, height, pitch);
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()),
                Z_BEST_SPEED) != Z_OK) {
    error = "compression failed";
    return false;
  }
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filtered, no interlace
  PutChunk(png, "IHDR", header.data(), header.size());
  PutChunk(png, "IDAT", packed.data(), packedSize);
  PutChunk(png, "IEND", nullptr, 0);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  out.close();
  if (!out) {
    error = "the file cannot be written";
    return false;
  }
  return true;
}

}  // namespace engine
