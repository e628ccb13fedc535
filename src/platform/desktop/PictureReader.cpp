/*
 * Decodes a PNG or JPEG held in memory into RGBA pixels at the size they are drawn at. Decode
 * admits the bytes, picks the library by the picture's kind and passes one Decoding through it;
 * the library yields rows from top to bottom and RowScaler averages them into the output. Both
 * libraries report failure by a long jump back into the function that reads the rows, so the
 * message travels in Decoding and the library's structures are released one frame further out.
 */
#include "platform/desktop/PictureReader.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

namespace engine {
namespace {

// Text and colour-profile chunks are read whole and inflated: a small file could ask for a lot.
constexpr png_alloc_size_t kPngChunkBytes = 256 * 1024;
// Far more scans than any real progressive picture has; each one walks the whole picture.
constexpr int kJpegScans = 100;

// Rows of the decoded picture go in one by one; each output pixel is the mean of the box of
// source pixels it covers, weighted by their opacity, so only a row of sums is kept.
class RowScaler {
 public:
  // `to` must not be larger than `from` on either side, which StartScaling sees to: an empty box
  // would make EmitRow divide by zero.
  RowScaler(PictureDecoder::Size from, PictureDecoder::Size to, PictureDecoder::Pixels& out)
      : from_(from), to_(to), out_(out), sums_(static_cast<size_t>(to.width) * 4) {
    out_.width = to.width;
    out_.height = to.height;
    out_.rgba.assign(static_cast<size_t>(to.width) * to.height * 4, 0);
    // Output column x covers the source columns from edges_[x] up to, not including, edges_[x +
    // 1]. Ten columns onto four give the edges 0, 2, 5, 7, 10, so the boxes differ in width but
    // leave no gap and no overlap.
    for (int x = 0; x <= to.width; ++x)
      edges_.push_back(static_cast<int>(int64_t(x) * from.width / to.width));
  }
  void Add(const uint8_t* row) {
    for (int x = 0; x < to_.width; ++x) {
      uint64_t* sum = &sums_[static_cast<size_t>(x) * 4];
      for (int sx = edges_[x]; sx < edges_[x + 1]; ++sx) {
        const uint8_t* p = row + static_cast<size_t>(sx) * 4;
        // Weighted by alpha, a fully transparent pixel adds no colour, so whatever colour is
        // stored under it does not bleed into its neighbours.
        sum[0] += uint32_t(p[0]) * p[3];
        sum[1] += uint32_t(p[1]) * p[3];
        sum[2] += uint32_t(p[2]) * p[3];
        sum[3] += p[3];
      }
    }
    ++rows_;
    // The same rounding as for the columns: five source rows onto two are emitted after the second
    // and the fifth.
    const int end = static_cast<int>(int64_t(y_ + 1) * from_.height / to_.height);
    if (++sourceY_ >= end) EmitRow();
  }

 private:
  void EmitRow() {
    uint8_t* to = &out_.rgba[static_cast<size_t>(y_) * to_.width * 4];
    for (int x = 0; x < to_.width; ++x) {
      uint64_t* sum = &sums_[static_cast<size_t>(x) * 4];
      const uint64_t area = uint64_t(edges_[x + 1] - edges_[x]) * rows_;
      // Dividing by the summed alpha undoes the weighting. An opaque pixel with red 255 beside a
      // transparent one gives 65025 / 255 = 255 for red and (255 + 1) / 2 = 128 for alpha. A box
      // with no opacity at all becomes transparent black.
      for (int c = 0; c < 3; ++c) to[x * 4 + c] = sum[3] ? uint8_t(sum[c] / sum[3]) : 0;
      to[x * 4 + 3] = uint8_t((sum[3] + area / 2) / area);
      std::fill(sum, sum + 4, 0);
    }
    rows_ = 0;
    ++y_;
  }

  PictureDecoder::Size from_, to_;
  PictureDecoder::Pixels& out_;
  std::vector<uint64_t> sums_;
  std::vector<int> edges_;
  int y_ = 0, sourceY_ = 0, rows_ = 0;
};

// What a decoder's C callbacks reach; everything that outlives a long jump lives here.
struct Decoding {
  std::string_view bytes;
  size_t at = 0;
  PictureDecoder::Limits limits;
  PictureDecoder::Pixels* out = nullptr;
  std::unique_ptr<RowScaler> scaler;
  std::vector<uint8_t> rows;  // one row, or a whole interlaced picture
  std::string error;
  std::jmp_buf jump;
};

bool Refuse(Decoding& d, std::string why) {
  d.error = std::move(why);
  return false;
}

// `decoded` may already be reduced from `size` by the decoder itself.
void StartScaling(Decoding& d, PictureDecoder::Size decoded, PictureDecoder::Size size) {
  // The target is worked out from the full size and then held to the decoded one, since RowScaler
  // can only shrink.
  PictureDecoder::Size to = PictureDecoder::Fitted(size, d.limits.fit);
  to.width = std::min(to.width, decoded.width);
  to.height = std::min(to.height, decoded.height);
  d.scaler = std::make_unique<RowScaler>(decoded, to, *d.out);
}

// --- PNG ---

void PngError(png_structp png, png_const_charp message) {
  // libpng does not allow its error handler to return. The message is stored first, and its
  // temporary string is gone before the jump leaves this frame.
  auto* d = static_cast<Decoding*>(png_get_error_ptr(png));
  d->error = std::string("Broken picture: ") + message;
  std::longjmp(d->jump, 1);
}
void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep to, png_size_t length) {
  auto* d = static_cast<Decoding*>(png_get_io_ptr(png));
  // `at` never passes the end, so the subtraction cannot wrap, and png_error does not return, so a
  // short file never reaches the copy.
  if (length > d->bytes.size() - d->at) png_error(png, "the file ends early");
  std::copy_n(d->bytes.data() + d->at, length, to);
  d->at += length;
}

// Every kind of PNG as 8-bit RGBA rows.
void AsRgba(png_structp png, png_infop info) {
  const int colour = png_get_color_type(png, info);
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
    png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  png_set_strip_16(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  // Adds an opaque alpha only to rows that have none by then; a picture's own alpha, or one made
  // from tRNS, is kept.
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
}

// The long jumps land here: no object with a destructor lives in this frame.
bool ReadPngRows(Decoding& d, png_structp png, png_infop info) {
  // Set before the first read, since errors from there on come back here. No local is read after
  // the jump, so none has to keep its value.
  if (setjmp(d.jump)) return false;
  png_set_read_fn(png, &d, PngRead);
  png_set_user_limits(png, static_cast<png_uint_32>(d.limits.maxSide),
                      static_cast<png_uint_32>(d.limits.maxSide));
  png_set_chunk_malloc_max(png, kPngChunkBytes);
  png_read_info(png, info);
  const PictureDecoder::Size size{static_cast<int>(png_get_image_width(png, info)),
                                  static_cast<int>(png_get_image_height(png, info))};
  if (size.width > d.limits.maxSide || size.height > d.limits.maxSide)
    return Refuse(d, "Broken picture: its size changed after the header");
  // No interlaced row is sure to be complete before the last pass, so the picture has to be held
  // whole: 4 MiB of RGBA at the limit.
  const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
  if (interlaced && int64_t(size.width) * size.height > PictureReader::kInterlacedPixels)
    return Refuse(d, "Interlaced picture of " + std::to_string(size.width) + " x " +
                         std::to_string(size.height) + " pixels; at most " +
                         std::to_string(PictureReader::kInterlacedPixels) + " pixels are taken");
  AsRgba(png, info);
  // Has to come before png_read_update_info. libpng then expands each pass to full-width rows;
  // there are seven passes for an interlaced picture and one otherwise.
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const size_t stride = static_cast<size_t>(size.width) * 4;
  // libpng writes this many bytes for each row, so it has to match the buffer before the first one
  // is read.
  if (png_get_rowbytes(png, info) != stride) return Refuse(d, "Broken picture: odd row size");
  StartScaling(d, size, size);
  if (!interlaced) {
    d.rows.resize(stride);
    for (int y = 0; y < size.height; ++y) {
      png_read_row(png, d.rows.data(), nullptr);
      d.scaler->Add(d.rows.data());
    }
    return true;
  }
  // Each pass adds pixels to rows that earlier passes began, so all of them get the same memory
  // and scaling waits for the last.
  d.rows.resize(stride * size.height);
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < size.height; ++y) png_read_row(png, &d.rows[stride * y], nullptr);
  for (int y = 0; y < size.height; ++y) d.scaler->Add(&d.rows[stride * y]);
  return true;
}

// Owns the libpng structures, so they are released here whether the rows were read, refused or
// given up by a jump.
bool DecodePng(Decoding& d) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, PngError, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool ok = info && ReadPngRows(d, png, info);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!ok && d.error.empty()) d.error = "Broken picture: cannot start the PNG reader";
  return ok;
}

// --- JPEG ---

struct JpegErrors {
  // Has to stay the first member: `jpeg->err` points at it, and the callbacks cast that pointer
  // back to the whole JpegErrors.
  jpeg_error_mgr manager;
  Decoding* decoding;
};

void JpegError(j_common_ptr jpeg) {
  auto* errors = reinterpret_cast<JpegErrors*>(jpeg->err);
  char message[JMSG_LENGTH_MAX] = {};
  jpeg->err->format_message(jpeg, message);
  errors->decoding->error = std::string("Broken picture: ") + message;
  std::longjmp(errors->decoding->jump, 1);
}
void JpegMessage(j_common_ptr) {}

void JpegProgress(j_common_ptr jpeg) {
  // libjpeg calls this while it takes in the data, so the limit also holds inside
  // jpeg_start_decompress, which reads all the scans of a progressive picture before the first row
  // comes out.
  auto* decompress = reinterpret_cast<j_decompress_ptr>(jpeg);
  if (decompress->input_scan_number <= kJpegScans) return;
  auto* errors = reinterpret_cast<JpegErrors*>(jpeg->err);
  errors->decoding->error = "Broken picture: more than " + std::to_string(kJpegScans) + " scans";
  std::longjmp(errors->decoding->jump, 1);
}

// The largest reduction libjpeg makes itself (1/2, 1/4, 1/8) that stays at least `fit`.
int JpegReduction(PictureDecoder::Size size, PictureDecoder::Size fit) {
  // With no `fit` the picture is decoded at full size. Otherwise, for 4000 x 3000 drawn at 900 x
  // 675, a quarter (1000 x 750) is still enough and an eighth (500 x 375) is not, so the result is
  // 4 and RowScaler does the rest.
  if (fit.width <= 0 || fit.height <= 0) return 1;
  const PictureDecoder::Size drawn = PictureDecoder::Fitted(size, fit);
  int denominator = 1;
  while (denominator < 8 && size.width / (denominator * 2) >= drawn.width &&
         size.height / (denominator * 2) >= drawn.height)
    denominator *= 2;
  return denominator;
}

bool ReadJpegRows(Decoding& d, jpeg_decompress_struct& jpeg, jpeg_progress_mgr& progress) {
  if (setjmp(d.jump)) return false;
  jpeg_create_decompress(&jpeg);  // clears all but the error handler
  // Set only now because the create call would have cleared it.
  jpeg.progress = &progress;
  jpeg.mem->max_memory_to_use = PictureReader::kJpegMemory;
  jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(d.bytes.data()),
               static_cast<unsigned long>(d.bytes.size()));
  jpeg_read_header(&jpeg, TRUE);
  const PictureDecoder::Size size{static_cast<int>(jpeg.image_width),
                                  static_cast<int>(jpeg.image_height)};
  if (size.width > d.limits.maxSide || size.height > d.limits.maxSide)
    return Refuse(d, "Broken picture: its size changed after the header");
  // These settings belong between jpeg_read_header, which fills in defaults, and
  // jpeg_start_decompress, which fixes the output size. JCS_EXT_RGBA is libjpeg-turbo's own and
  // gives four bytes a pixel with alpha 255, the layout RowScaler reads.
  jpeg.out_color_space = JCS_EXT_RGBA;
  jpeg.scale_num = 1;
  jpeg.scale_denom = static_cast<unsigned>(JpegReduction(size, d.limits.fit));
  jpeg_start_decompress(&jpeg);
  // Read back rather than computed, because libjpeg rounds a reduced side up: 1001 at a quarter
  // gives 251.
  const PictureDecoder::Size decoded{static_cast<int>(jpeg.output_width),
                                     static_cast<int>(jpeg.output_height)};
  StartScaling(d, decoded, size);
  d.rows.resize(static_cast<size_t>(decoded.width) * 4);
  while (jpeg.output_scanline < jpeg.output_height) {
    JSAMPROW row = d.rows.data();
    if (jpeg_read_scanlines(&jpeg, &row, 1) != 1) return Refuse(d, "Broken picture: no rows");
    d.scaler->Add(d.rows.data());
  }
  return true;
}

bool DecodeJpeg(Decoding& d) {
  // Zeroed, so that destroying it is harmless even if creating it failed. `errors` and `progress`
  // live in this frame too, because `jpeg` points at them until it is destroyed.
  jpeg_decompress_struct jpeg{};
  JpegErrors errors{};
  jpeg.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JpegError;
  errors.manager.output_message = JpegMessage;
  errors.decoding = &d;
  jpeg_progress_mgr progress{};
  progress.progress_monitor = JpegProgress;
  const bool ok = ReadJpegRows(d, jpeg, progress);
  jpeg_destroy_decompress(&jpeg);
  return ok;
}

}  // namespace

bool PictureReader::Decode(std::string_view bytes, const PictureDecoder::Limits& limits,
                           PictureDecoder::Pixels& out, std::string& error) {
  PictureDecoder::Size size;
  if (!PictureDecoder::Admit(bytes, limits, size, error)) return false;
  Decoding d;
  d.bytes = bytes;
  d.limits = limits;
  d.out = &out;
  // Whatever Admit lets through that is not a PNG goes to libjpeg.
  const bool png = PictureDecoder::KindOf(bytes) == PictureDecoder::Kind::Png;
  const bool ok = png ? DecodePng(d) : DecodeJpeg(d);
  if (!ok) {
    error = d.error;
    // A failure part way leaves some rows already scaled; the caller gets an empty picture instead
    // of half of one.
    out = {};
  }
  return ok;
}

}  // namespace engine
