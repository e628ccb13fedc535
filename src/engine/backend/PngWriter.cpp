#include "engine/backend/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

namespace engine {
namespace {

constexpr int kMostBands = 8;
constexpr int kLeastBandRows = 64;  // below this a thread costs more than it saves

using Bytes = std::vector<uint8_t>;

void PutBigEndian(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// A band of rows as PNG scanlines, each behind the "none" filter byte: on a drawn screen
// zlib's fastest level finds the repeats by itself, smaller and sooner than after a filter.
struct Band {
  int firstRow = 0, rows = 0;
  bool last = false;
  std::unique_ptr<uint8_t[]> packed;
  size_t packedSize = 0, rawSize = 0;
  uLong adler = 1;
  bool ok = false;
};

void PackBand(Band& band, const uint8_t* pixels, int width, int pitch) {
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  band.rawSize = band.rows * (rowBytes + 1);
  auto raw = std::make_unique_for_overwrite<uint8_t[]>(band.rawSize);
  for (int y = 0; y < band.rows; ++y) {
    uint8_t* out = raw.get() + y * (rowBytes + 1);
    out[0] = 0;
    std::memcpy(out + 1, pixels + static_cast<size_t>(band.firstRow + y) * pitch, rowBytes);
  }
  band.adler = adler32(1, raw.get(), static_cast<uInt>(band.rawSize));
  z_stream z{};
  // Raw deflate: the bands are joined into one stream under a single zlib header.
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  const size_t room = deflateBound(&z, static_cast<uLong>(band.rawSize)) + 16;
  band.packed = std::make_unique_for_overwrite<uint8_t[]>(room);
  z.next_in = raw.get();
  z.avail_in = static_cast<uInt>(band.rawSize);
  z.next_out = band.packed.get();
  z.avail_out = static_cast<uInt>(room);
  // A full flush ends a band on a byte boundary, so the next band's blocks follow it as they are.
  const int result = deflate(&z, band.last ? Z_FINISH : Z_FULL_FLUSH);
  band.ok =
      band.last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0 && z.avail_out > 0;
  band.packedSize = z.total_out;
  deflateEnd(&z);
}

std::vector<Band> SplitRows(int height) {
  const int threads =
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostBands);
  const int count = std::clamp(height / kLeastBandRows, 1, threads);
  std::vector<Band> bands(count);
  for (int i = 0; i < count; ++i) {
    bands[i].firstRow = static_cast<int>(int64_t{height} * i / count);
    bands[i].rows = static_cast<int>(int64_t{height} * (i + 1) / count) - bands[i].firstRow;
  }
  bands.back().last = true;
  return bands;
}

// The bands are compressed at once, one thread each.
bool PackBands(std::vector<Band>& bands, const uint8_t* pixels, int width, int pitch) {
  std::vector<std::thread> helpers;
  for (size_t i = 1; i < bands.size(); ++i)
    helpers.emplace_back(PackBand, std::ref(bands[i]), pixels, width, pitch);
  PackBand(bands[0], pixels, width, pitch);
  for (std::thread& helper : helpers) helper.join();
  return std::all_of(bands.begin(), bands.end(), [](const Band& b) { return b.ok; });
}

// Writes a chunk's length, type and data, the data in pieces, and its check sum.
class ChunkWriter {
 public:
  ChunkWriter(std::ofstream& out, const char type[4], size_t size) : out_(out) {
    Bytes length;
    PutBigEndian(length, static_cast<uint32_t>(size));
    Write(length.data(), length.size(), false);
    Write(type, 4);
  }
  void Write(const void* data, size_t size, bool summed = true) {
    if (summed) crc_ = crc32(crc_, static_cast<const Bytef*>(data), static_cast<uInt>(size));
    out_.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  void Write(const Bytes& data) { Write(data.data(), data.size()); }
  void End() {
    Bytes crc;
    PutBigEndian(crc, static_cast<uint32_t>(crc_));
    Write(crc.data(), crc.size(), false);
  }

 private:
  std::ofstream& out_;
  uLong crc_ = crc32(0, nullptr, 0);
};

void WriteFile(std::ofstream& out, int width, int height, const std::vector<Band>& bands) {
  const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.write(reinterpret_cast<const char*>(signature), sizeof signature);
  Bytes header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filtered, no interlace
  ChunkWriter ihdr(out, "IHDR", header.size());
  ihdr.Write(header);
  ihdr.End();

  const Bytes zlibHeader = {0x78, 0x01};  // deflate, 32 kB window, fastest level
  uLong adler = 1;
  size_t size = zlibHeader.size() + 4;
  for (const Band& band : bands) {
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.rawSize));
    size += band.packedSize;
  }
  ChunkWriter idat(out, "IDAT", size);
  idat.Write(zlibHeader);
  for (const Band& band : bands) idat.Write(band.packed.get(), band.packedSize);
  Bytes trailer;
  PutBigEndian(trailer, static_cast<uint32_t>(adler));
  idat.Write(trailer);
  idat.End();

  ChunkWriter iend(out, "IEND", 0);
  iend.End();
}

}  // namespace

bool WritePng(const std::filesystem::path& file, const void* pixels, int width, int height,
              int pitch, std::string& error) {
  if (!pixels || width <= 0 || height <= 0) {
    error = "no picture";
    return false;
  }
  std::vector<Band> bands = SplitRows(height);
  if (!PackBands(bands, static_cast<const uint8_t*>(pixels), width, pitch)) {
    error = "compression failed";
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  WriteFile(out, width, height, bands);
  out.close();
  if (!out) {
    error = "the file cannot be written";
    return false;
  }
  return true;
}

}  // namespace engine
