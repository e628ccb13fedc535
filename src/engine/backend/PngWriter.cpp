/*
 * Turns a block of RGBA pixels into a complete PNG file. WritePng filters the rows into one
 * buffer, deflates that as a single zlib stream, wraps it in chunks in memory and writes the whole
 * file at once. The target is opened only after compression has succeeded, so a failure before
 * that leaves an existing file untouched.
 */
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

// The length counts the data alone, while the CRC covers type and data: `start` is therefore taken
// after the length, and the sum runs over size + 4 bytes.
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
  // One extra byte a row holds its filter type: 2 x 3 pixels need (8 + 1) * 3 = 27 bytes.
  std::vector<uint8_t> rows((rowBytes + 1) * height);
  for (int y = 0; y < height; ++y) {
    uint8_t* out = rows.data() + y * (rowBytes + 1);
    const uint8_t* row = pixels + static_cast<size_t>(y) * pitch;
    // The first row has none above it to subtract, so it is stored raw as filter type 0.
    if (y == 0) {
      out[0] = 0;
      std::memcpy(out + 1, row, rowBytes);
      continue;
    }
    const uint8_t* above = row - pitch;
    out[0] = 2;
    // The difference wraps at 256: 10 below 250 is stored as 16, and a reader gets 250 + 16 = 266,
    // again 10.
    for (size_t i = 0; i < rowBytes; ++i) out[1 + i] = static_cast<uint8_t>(row[i] - above[i]);
  }
  return rows;
}

// Runs of equal bytes only: after the "up" filter a screen is mostly runs of zeros, and
// this is several times faster than zlib's fastest full search.
bool Deflate(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return false;
  // Room for the worst case lets one deflate call with Z_FINISH take the whole input; any result
  // but Z_STREAM_END counts as failure.
  out.resize(deflateBound(&z, static_cast<uLong>(in.size())));
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
  out.resize(z.total_out);
  deflateEnd(&z);
  return done;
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
  std::vector<uint8_t> packed;
  if (!Deflate(rows, packed)) {
    error = "compression failed";
    return false;
  }
  const size_t packedSize = packed.size();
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
  // Closing flushes what is still buffered, so the check below also sees a write that fails only
  // at the end.
  out.close();
  if (!out) {
    error = "the file cannot be written";
    return false;
  }
  return true;
}

}  // namespace engine
