#include "core/png_decoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <new>
#include <utility>

#include "core/file.h"

namespace vendrel {
namespace {

constexpr int kOpaque = 255;
constexpr int kAlphaByte = 3;

// For libpng, a negative count of chunks stands for all of them but the header, palette, transparency, pixel data and
// end.
constexpr int kEveryOtherChunk = -1;

// libpng counts the chunks that it keeps down from this figure and finds its cache full at 1, so it keeps two fewer.
constexpr png_uint_32 kChunkCacheFigure = PngLimits::kMaxKeptChunks + 2;
static_assert(std::in_range<int>(PngLimits::kMaxPixels * DecodedImage::kBytesPerPixel), "the pixels fit a CQMData");

// The framing that the largest file may hold beside its samples: a filter byte for each row of each interlace pass, the
// header of each stored block, the length, type and check of each chunk of pixel data (as short as 4 KiB, half what
// encoders write), and the signature, header, palette, transparency and end, with the zlib stream's own six bytes.
constexpr std::int64_t kDeepestPixelBytes = 8;  // four samples of 16 bits
constexpr std::int64_t kLargestSampleBytes = static_cast<std::int64_t>(PngLimits::kMaxPixels) * kDeepestPixelBytes;
constexpr std::int64_t kMostPassRows = 2 * std::int64_t{PngLimits::kMaxSide};
constexpr std::int64_t kStoredBlockBytes = 65535;
constexpr std::int64_t kStoredBlockHeaderBytes = 5;
constexpr std::int64_t kShortestPixelChunk = 4096;
constexpr std::int64_t kChunkFramingBytes = 12;
constexpr std::int64_t kOtherBytes = 8 + 13 + 768 + 256 + 4 * kChunkFramingBytes + 6;
constexpr std::int64_t kLargestFramingBytes =
    kMostPassRows + (kLargestSampleBytes / kStoredBlockBytes + 1) * kStoredBlockHeaderBytes +
    (kLargestSampleBytes / kShortestPixelChunk + 1) * kChunkFramingBytes + kOtherBytes;
static_assert(PngLimits::kMaxFileBytes >= kLargestSampleBytes + kLargestFramingBytes + PngLimits::kMetadataBytes,
              "the largest file holds the framing and the metadata beside the samples");

void PngReadCallback(png_structp png, png_bytep buffer, std::size_t size) {
  auto& file = *static_cast<CQMFile*>(png_get_io_ptr(png));
  if (std::cmp_not_equal(file.Read(buffer, static_cast<int>(size)), size)) png_error(png, "Read Error");
}

// The standard error stream is the host's, so libpng is kept from writing to it.
[[noreturn]] void OnPngError(png_structp png, png_const_charp /*message*/) {
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// libpng only warns of a chunk longer than its bound and then reserves all that the chunk claims, so any request past
// the bound ends the decoding here. libpng's other buffers hold a row or two, of at most 8 bytes a pixel.
constexpr std::size_t kWidestRowBytes = std::size_t{PngLimits::kMaxSide} * 8;
static_assert(kWidestRowBytes * 2 < PngLimits::kMaxChunkBytes, "a row fits under the chunk bound");

// libpng's memory comes from operator new, as the module's own does. No exception may cross libpng's frames, so a
// request that cannot be met is only noted, in the flag that the reader handed libpng, and libpng fails the decoding.
png_voidp OnPngAllocate(png_structp png, png_alloc_size_t size) {
  if (size > PngLimits::kMaxChunkBytes) png_error(png, "Chunk too large");
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    *static_cast<bool*>(png_get_mem_ptr(png)) = true;
    return nullptr;
  }
}
void OnPngFree(png_structp /*png*/, png_voidp block) {
  ::operator delete(block);
}

/// libpng reports an error by jumping back into `Read`, so no function below it may hold an object with a destructor.
class PngReader {
 public:
  PngReader()
      : png_(png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning, &out_of_memory_,
                                      OnPngAllocate, OnPngFree)),
        info_(png_create_info_struct(png_)) {}
  ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  /// Whether memory ran out on the way, which makes a failed `Read` no judgement of the file.
  bool OutOfMemory() const { return out_of_memory_; }

  bool Read(CQMFile& file, DecodedImage& image) {
    if (info_ == nullptr) return false;
    if (setjmp(png_jmpbuf(png_)) != 0) return false;
    Configure();
    png_set_read_fn(png_, &file, PngReadCallback);
    png_read_info(png_, info_);
    if (!Prepare(image)) return false;
    ReadRows(image);
    return true;
  }

 private:
  // Only after `setjmp`: libpng can run out of memory here already, and aborts when it finds nowhere to jump back to.
  void Configure() {
    png_set_user_limits(png_, PngLimits::kMaxSide, PngLimits::kMaxSide);
    png_set_chunk_malloc_max(png_, PngLimits::kMaxChunkBytes);
    png_set_chunk_cache_max(png_, kChunkCacheFigure);
    // The pixels need only the header, the palette, the transparency and the pixel data. libpng skips every other
    // chunk, known or not, without holding or counting it: metadata of any size or number cannot refuse an image.
    png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, kEveryOtherChunk);
  }

  bool Prepare(DecodedImage& image) {
    const int color_type = png_get_color_type(png_, info_);
    if ((color_type & PNG_COLOR_MASK_COLOR) == 0) return false;

    const png_uint_32 width = png_get_image_width(png_, info_);
    const png_uint_32 height = png_get_image_height(png_, info_);
    const std::uint64_t pixel_count = std::uint64_t{width} * height;
    if (pixel_count > PngLimits::kMaxPixels) return false;
    const auto size = static_cast<int>(pixel_count * DecodedImage::kBytesPerPixel);

    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.has_alpha = (color_type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
    out_of_memory_ = image.pixels.Allocate(size);
    return !out_of_memory_;
  }

  void ReadRows(DecodedImage& image) {
    png_set_strip_16(png_);
    png_set_expand(png_);
    png_set_bgr(png_);
    png_set_filler(png_, kOpaque, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);

    const int row_size = image.width * DecodedImage::kBytesPerPixel;
    if (std::cmp_not_equal(png_get_rowbytes(png_, info_), row_size)) png_error(png_, "Unexpected pixel format");
    auto* pixels = reinterpret_cast<png_bytep>(image.pixels.GetData());
    for (int pass = 0; pass < passes; ++pass) {
      for (int row = 0; row < image.height; ++row) png_read_row(png_, pixels + row * row_size, nullptr);
    }
    // Without the info structure libpng would only check the checksums of what follows the pixels, and take an
    // unknown critical chunk there that it refuses before them.
    png_read_end(png_, info_);
  }

  bool out_of_memory_ = false;  // first, so that it is there before libpng's first request
  png_structp png_;
  png_infop info_;
};

void Premultiply(CQMData& pixels) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(pixels.GetData());
  for (int at = 0; at < pixels.GetSize(); at += DecodedImage::kBytesPerPixel) {
    std::uint8_t* pixel = bytes + at;
    for (int color = 0; color < kAlphaByte; ++color) {
      pixel[color] = static_cast<std::uint8_t>(pixel[color] * pixel[kAlphaByte] / kOpaque);
    }
  }
}

}  // namespace

std::optional<DecodedImage> DecodePngFromMemory(CQMFile& file) {
  DecodedImage image;
  PngReader reader;
  if (!reader.Read(file, image)) {
    if (reader.OutOfMemory()) throw std::bad_alloc();
    return std::nullopt;
  }
  if (image.has_alpha) Premultiply(image.pixels);
  return image;
}

}  // namespace vendrel
