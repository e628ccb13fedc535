#include "platform/desktop/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {
namespace {

constexpr int kMostBands = 8;
constexpr int kLeastBandRows = 64;  // below this a thread costs more than it saves

using Bytes = std::vector<uint8_t>;

enum Filter : uint8_t { kNone, kSub, kUp, kAverage, kPaeth, kFilterCount };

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

// One row as RGBA.
void CopyRow(const uint8_t* __restrict row, uint8_t* __restrict out, int width, PixelBytes bytes) {
  if (bytes == PixelBytes::Rgba) {
    std::memcpy(out, row, static_cast<size_t>(width) * 4);
    return;
  }
  for (int x = 0; x < width; ++x, row += 4, out += 4) {
    out[0] = row[2];
    out[1] = row[1];
    out[2] = row[0];
    out[3] = bytes == PixelBytes::Bgra ? row[3] : 255;
  }
}

void PackBand(Band& band, const uint8_t* pixels, int width, int pitch, PixelBytes bytes) {
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  band.rawSize = band.rows * (rowBytes + 1);
  auto raw = std::make_unique_for_overwrite<uint8_t[]>(band.rawSize);
  for (int y = 0; y < band.rows; ++y) {
    uint8_t* out = raw.get() + y * (rowBytes + 1);
    out[0] = 0;
    CopyRow(pixels + static_cast<size_t>(band.firstRow + y) * pitch, out + 1, width, bytes);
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
bool PackBands(std::vector<Band>& bands, const uint8_t* pixels, int width, int pitch,
               PixelBytes bytes) {
  std::vector<std::thread> helpers;
  size_t band = 1;
  try {
    for (; band < bands.size(); ++band)
      helpers.emplace_back(PackBand, std::ref(bands[band]), pixels, width, pitch, bytes);
  } catch (const std::system_error&) {
    // No thread to be had: the bands left are packed here.
  }
  for (; band < bands.size(); ++band) PackBand(bands[band], pixels, width, pitch, bytes);
  PackBand(bands[0], pixels, width, pitch, bytes);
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

uint8_t Paeth(int left, int up, int upLeft) {
  const int p = left + up - upLeft;
  const int toLeft = std::abs(p - left), toUp = std::abs(p - up), toUpLeft = std::abs(p - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<uint8_t>(left);
  return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// One row under `filter`; `above` is the unfiltered row before it (all zeros for the first).
void FilterRow(Filter filter, const uint8_t* row, const uint8_t* above, size_t size, int bpp,
               uint8_t* out) {
  const size_t lead = std::min(size, static_cast<size_t>(bpp));
  switch (filter) {
    case kNone:
      std::memcpy(out, row, size);
      return;
    case kSub:
      std::memcpy(out, row, lead);
      for (size_t i = lead; i < size; ++i) out[i] = static_cast<uint8_t>(row[i] - row[i - bpp]);
      return;
    case kUp:
      for (size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(row[i] - above[i]);
      return;
    case kAverage:
      for (size_t i = 0; i < lead; ++i) out[i] = static_cast<uint8_t>(row[i] - above[i] / 2);
      for (size_t i = lead; i < size; ++i)
        out[i] = static_cast<uint8_t>(row[i] - (row[i - bpp] + above[i]) / 2);
      return;
    case kPaeth:
      for (size_t i = 0; i < lead; ++i) out[i] = static_cast<uint8_t>(row[i] - above[i]);
      for (size_t i = lead; i < size; ++i)
        out[i] = static_cast<uint8_t>(row[i] - Paeth(row[i - bpp], above[i], above[i - bpp]));
      return;
    default:
      return;
  }
}

// The usual guess at what deflates best: the filtered bytes closest to zero, read as signed.
uint64_t Spread(const uint8_t* bytes, size_t size) {
  uint64_t sum = 0;
  for (size_t i = 0; i < size; ++i) sum += std::abs(static_cast<int8_t>(bytes[i]));
  return sum;
}

// Each row under the filter that guesses best for it, rather than one filter for all.
constexpr int kEachRow = kFilterCount;

// The pixels as PNG scanlines (a filter byte, then the row), alpha dropped when opaque.
Bytes Scanlines(const uint8_t* pixels, int width, int height, int pitch, int bpp, int filter) {
  const size_t rowBytes = static_cast<size_t>(width) * bpp;
  Bytes rows((rowBytes + 1) * height);
  // RGBA rows are read where they are; RGB ones are packed, two at a time (this and above).
  Bytes zeros(rowBytes, 0), packed[2], trial(rowBytes);
  const uint8_t* above = zeros.data();
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels + static_cast<size_t>(y) * pitch;
    if (bpp != 4) {
      Bytes& into = packed[y & 1];
      into.resize(rowBytes);
      for (int x = 0; x < width; ++x) std::memcpy(&into[x * bpp], row + 4 * x, bpp);
      row = into.data();
    }
    uint8_t* out = rows.data() + y * (rowBytes + 1);
    Filter chosen = filter == kEachRow ? kNone : static_cast<Filter>(filter);
    FilterRow(chosen, row, above, rowBytes, bpp, out + 1);
    uint64_t chosenSpread = filter == kEachRow ? Spread(out + 1, rowBytes) : 0;
    for (int f = kSub; filter == kEachRow && f < kFilterCount; ++f) {
      FilterRow(static_cast<Filter>(f), row, above, rowBytes, bpp, trial.data());
      const uint64_t spread = Spread(trial.data(), rowBytes);
      if (spread >= chosenSpread) continue;
      chosen = static_cast<Filter>(f);
      chosenSpread = spread;
      std::memcpy(out + 1, trial.data(), rowBytes);
    }
    out[0] = chosen;
    above = row;
  }
  return rows;
}

// One zlib stream by zlib's slowest, fullest search.
bool DeflateBest(const Bytes& in, Bytes& out) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, Z_FILTERED) != Z_OK) return false;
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

// Every pixel opaque: the file can leave alpha out.
bool Opaque(const uint8_t* pixels, int width, int height, int pitch) {
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < width; ++x)
      if (row[4 * x + 3] != 255) return false;
  }
  return true;
}

// No per-row guess suits every picture (dithered gradients pack best all under "sub"), and a
// quicker deflate ranks them wrongly: each way gets zlib's full search, the smallest wins.
bool PackSmallest(const uint8_t* pixels, int width, int height, int pitch, int bpp, Bytes& out) {
  Bytes trial;
  out.clear();
  for (int filter = kNone; filter <= kEachRow; ++filter) {
    const Bytes rows = Scanlines(pixels, width, height, pitch, bpp, filter);
    if (!DeflateBest(rows, trial)) return false;
    if (out.empty() || trial.size() < out.size()) out.swap(trial);
  }
  return true;
}

// Opens `file`, lets `write` fill it, and says whether it all reached the disk.
bool WriteOut(const std::filesystem::path& file, std::string& error,
              const std::function<void(std::ofstream&)>& write) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  write(out);
  out.close();
  if (!out) {
    error = "the file cannot be written";
    return false;
  }
  return true;
}

// The signature and the header: 8 bits a channel, RGB or RGBA, deflate, filtered, no interlace.
void WriteHeader(std::ofstream& out, int width, int height, bool alpha) {
  const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.write(reinterpret_cast<const char*>(signature), sizeof signature);
  Bytes header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, static_cast<uint8_t>(alpha ? 6 : 2), 0, 0, 0});
  ChunkWriter ihdr(out, "IHDR", header.size());
  ihdr.Write(header);
  ihdr.End();
}

void WriteEnd(std::ofstream& out) {
  ChunkWriter iend(out, "IEND", 0);
  iend.End();
}

void WriteFile(std::ofstream& out, int width, int height, const std::vector<Band>& bands) {
  WriteHeader(out, width, height, true);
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
  WriteEnd(out);
}

}  // namespace

bool WritePng(const std::filesystem::path& file, const void* pixels, int width, int height,
              int pitch, std::string& error) {
  return WriteScreenPng(file, pixels, PixelBytes::Rgba, width, height, pitch, error);
}

bool WriteScreenPng(const std::filesystem::path& file, const void* pixels, PixelBytes bytes,
                    int width, int height, int pitch, std::string& error) {
  if (!pixels || width <= 0 || height <= 0) {
    error = "no picture";
    return false;
  }
  std::vector<Band> bands = SplitRows(height);
  if (!PackBands(bands, static_cast<const uint8_t*>(pixels), width, pitch, bytes)) {
    error = "compression failed";
    return false;
  }
  return WriteOut(file, error, [&](std::ofstream& out) { WriteFile(out, width, height, bands); });
}

bool WriteSmallestPng(const std::filesystem::path& file, const void* pixels, int width, int height,
                      int pitch, std::string& error) {
  if (!pixels || width <= 0 || height <= 0) {
    error = "no picture";
    return false;
  }
  const auto* bytes = static_cast<const uint8_t*>(pixels);
  const bool alpha = !Opaque(bytes, width, height, pitch);
  Bytes packed;
  if (!PackSmallest(bytes, width, height, pitch, alpha ? 4 : 3, packed)) {
    error = "compression failed";
    return false;
  }
  return WriteOut(file, error, [&](std::ofstream& out) {
    WriteHeader(out, width, height, alpha);
    ChunkWriter idat(out, "IDAT", packed.size());
    idat.Write(packed);
    idat.End();
    WriteEnd(out);
  });
}

}  // namespace engine
