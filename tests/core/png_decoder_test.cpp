#include "core/png_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/file.h"
#include "sandbox/common/allocation_faults.h"
#include "tests/support/peak_memory.h"
#include "tests/support/png_builder.h"

namespace vendrel {
namespace {

using Bytes = PngBuilder::Bytes;
using enum PngBuilder::ColorType;

std::optional<DecodedImage> Decode(const std::string& png) {
  CQMMemoryFile file(png.data(), static_cast<int>(png.size()));
  return DecodePngFromMemory(file);
}

/// A two-colour image of this size, one bit a pixel: large once decoded, small to build.
PngBuilder TwoColours(std::uint32_t width, std::uint32_t height) {
  return {.width = width,
          .height = height,
          .color_type = kPalette,
          .bit_depth = 1,
          .palette = {10, 20, 30, 40, 50, 60},
          .rows = std::vector<Bytes>(height, Bytes((width + 7) / 8, 0x55))};
}

using Chunks = std::vector<std::pair<std::string, std::string>>;

/// A one-pixel image with these chunks before its pixels, and those after them.
PngBuilder WithChunks(Chunks before, Chunks after = {}) {
  return {.chunks = std::move(before), .rows = {{1, 2, 3}}, .trailer = std::move(after)};
}

Chunks Texts(std::uint32_t count) {
  return Chunks(count, {"tEXt", std::string("Comment\0banner", 14)});
}

/// A chunk of this type whose data is `head` followed by so many bytes.
std::pair<std::string, std::string> Padded(std::string type, std::string_view head, std::size_t size) {
  return {std::move(type), std::string(head) + std::string(size, 'x')};
}

TEST(PngDecoder, GivesPremultipliedBlueGreenRedAlpha) {
  const struct {
    const char* name;
    PngBuilder png;
    bool has_alpha;
    Bytes pixels;
  } cases[] = {
      {"rgb", {.height = 2, .rows = {{1, 2, 3}, {4, 5, 6}}}, false, {3, 2, 1, 255, 6, 5, 4, 255}},
      {"rgba",
       {.width = 4, .color_type = kRgba, .rows = {{255, 128, 0, 128, 9, 8, 7, 255, 9, 8, 7, 0, 1, 1, 1, 254}}},
       true,
       {0, 64, 128, 128, 7, 8, 9, 255, 0, 0, 0, 0, 0, 0, 0, 254}},
      {"16 bits",
       {.color_type = kRgba, .bit_depth = 16, .rows = {{255, 1, 128, 255, 0, 255, 128, 255}}},
       true,
       {0, 64, 128, 128}},
      {"palette",
       {.width = 2, .color_type = kPalette, .bit_depth = 1, .palette = {1, 2, 3, 4, 5, 6}, .rows = {{0x80}}},
       false,
       {6, 5, 4, 255, 3, 2, 1, 255}},
      {"transparent palette",
       {.width = 2, .color_type = kPalette, .palette = {255, 0, 0, 4, 5, 6}, .transparency = {51}, .rows = {{0, 1}}},
       true,
       {0, 0, 51, 51, 6, 5, 4, 255}},
      {"colour key",
       {.width = 2, .transparency = {0, 1, 0, 2, 0, 3}, .rows = {{1, 2, 3, 4, 5, 6}}},
       true,
       {0, 0, 0, 0, 6, 5, 4, 255}},
      {"interlaced",
       {.width = 2, .height = 2, .interlaced = true, .rows = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3, 4, 4, 4}}},
       false,
       {1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255, 4, 4, 4, 255}},
  };
  for (const auto& [name, png, has_alpha, pixels] : cases) {
    SCOPED_TRACE(name);
    const auto image = Decode(png.Build());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, static_cast<int>(png.width));
    EXPECT_EQ(image->height, static_cast<int>(png.height));
    EXPECT_EQ(image->has_alpha, has_alpha);
    EXPECT_EQ(Bytes(image->pixels.View().begin(), image->pixels.View().end()), pixels);
  }
}

TEST(PngDecoder, RefusesGreyImages) {
  EXPECT_FALSE(Decode(PngBuilder{.color_type = kGrey, .rows = {{7}}}.Build()));
  EXPECT_FALSE(Decode(PngBuilder{.color_type = kGrey, .transparency = {0, 7}, .rows = {{7}}}.Build()));
  EXPECT_FALSE(Decode(PngBuilder{.color_type = kGreyAlpha, .rows = {{7, 9}}}.Build()));
}

// An image that could not be decoded for want of memory is no bad file: a caller that took it for one would drop a
// sound image without a word.
TEST(PngDecoder, RunningOutOfMemoryIsNoRefusal) {
  if (!sandbox::CanSeeModuleAllocations()) GTEST_SKIP() << "this program cannot fail an allocation";
  const std::string png =
      PngBuilder{.width = 2, .height = 2, .interlaced = true, .rows = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3, 4, 4, 4}}}
          .Build();
  const auto clean = Decode(png);
  ASSERT_TRUE(clean);
  const Bytes clean_pixels(clean->pixels.View().begin(), clean->pixels.View().end());
  int failed = 0;
  for (std::uint64_t nth = 1;; ++nth) {
    std::optional<DecodedImage> image;
    bool threw = false;
    sandbox::FailAllocationOfThisThread(nth);
    try {
      image = Decode(png);
    } catch (const std::bad_alloc&) {
      threw = true;
    }
    sandbox::FailAllocationOfThisThread(0);
    if (threw) {
      ++failed;
      continue;
    }
    ASSERT_TRUE(image) << "allocation " << nth << " failed, and the image was refused";
    EXPECT_EQ(Bytes(image->pixels.View().begin(), image->pixels.View().end()), clean_pixels) << "allocation " << nth;
    break;
  }
  EXPECT_GT(failed, 0);
}

TEST(PngDecoder, RefusesAFileCutOrDamagedAnywhere) {
  const std::string png = PngBuilder{.height = 2, .rows = {{1, 2, 3}, {4, 5, 6}}}.Build();
  for (std::size_t at = 0; at < png.size(); ++at) {
    EXPECT_FALSE(Decode(png.substr(0, at))) << "cut at " << at;
    std::string damaged = png;
    damaged[at] ^= 0x10;
    EXPECT_FALSE(Decode(damaged)) << "damaged at " << at;
  }
}

TEST(PngDecoder, RefusesSizesThatTheDataDoesNotBearOut) {
  // In 32 bits, 4096 x 262145 x 4 would wrap to the size of one row.
  const std::vector<Bytes> two_rows(2, Bytes(4096 * 3));
  for (const std::uint32_t height : {0U, 3U, 131072U, 262145U, 0x7FFFFFFFU}) {
    EXPECT_FALSE(Decode(PngBuilder{.width = 4096, .height = height, .rows = two_rows}.Build())) << height;
  }
}

TEST(PngDecoder, TakesLargeButRealImages) {
  constexpr std::uint32_t kSide = PngLimits::kMaxSide;
  constexpr auto kOtherSide = static_cast<std::uint32_t>(PngLimits::kMaxPixels / kSide);
  constexpr std::string_view kTwoColoursLast = "\x3C\x32\x28\xFF";
  const struct {
    const char* name;
    PngBuilder png;
  } cases[] = {
      {"a wide strip", TwoColours(kSide, kOtherSide)},
      {"a tall strip", TwoColours(kOtherSide, kSide)},
      {"a square", TwoColours(4096, 4096)},
  };
  for (const auto& [name, png] : cases) {
    SCOPED_TRACE(name);
    const auto image = Decode(png.Build());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, static_cast<int>(png.width));
    ASSERT_EQ(image->height, static_cast<int>(png.height));
    EXPECT_EQ(image->pixels.View().substr(image->pixels.View().size() - kTwoColoursLast.size()), kTwoColoursLast);
  }
}

TEST(PngDecoder, SkipsMetadataOfAnySizeOrNumber) {
  // Each is past the chunk bound, or past the count of chunks that libpng would keep.
  constexpr std::size_t kLarge = 2 * PngLimits::kMaxChunkBytes;
  constexpr std::uint32_t kMany = 4 * PngLimits::kMaxKeptChunks;
  const std::string xmp_key("XML:com.adobe.xmp\0\0\0\0\0", 22);
  const struct {
    const char* name;
    PngBuilder png;
  } cases[] = {
      {"an uncompressed metadata packet",
       WithChunks({Padded("iTXt", xmp_key, kLarge)}, {Padded("iTXt", xmp_key, kLarge)})},
      {"many texts", WithChunks(Texts(kMany), Texts(kMany))},
      {"a long text", WithChunks({Padded("tEXt", std::string("Comment\0", 8), kLarge)})},
      {"a compressed text",
       WithChunks({{"zTXt", std::string("Comment\0\0", 9) + PngBuilder::StoredZlib(std::string(kLarge, 'x'))}})},
      {"a colour profile",
       WithChunks({{"iCCP", std::string("icc\0\0", 5) + PngBuilder::StoredZlib(std::string(kLarge, 'x'))}})},
      {"Exif", WithChunks({Padded("eXIf", "MM\0*", kLarge)})},
      {"suggested palettes", WithChunks(Chunks(kMany, Padded("sPLT", std::string("p\0\x08", 3), 6 * 1000)))},
      {"a chunk of its own kind", WithChunks({Padded("prVt", "", kLarge)}, {Padded("prVt", "", kLarge)})},
  };
  for (const auto& [name, png] : cases) {
    const auto image = Decode(png.Build());
    EXPECT_TRUE(image && image->pixels.View() == "\3\2\1\xFF") << name;
  }
}

TEST(PngDecoder, RefusesAnUnknownCriticalChunkOnEitherSideOfThePixels) {
  // A capital first letter makes a chunk critical: a decoder that does not know it cannot show the image.
  for (const char* type : {"XYZW", "ABCd", "QNGg"}) {
    const Chunks unknown = {{type, "data"}};
    EXPECT_FALSE(Decode(WithChunks(unknown).Build())) << type << " before the pixels";
    EXPECT_FALSE(Decode(WithChunks({}, unknown).Build())) << type << " after the pixels";
  }
  for (const char* type : {"xYZW", "aBCd", "qNGg"}) {
    const Chunks ancillary = {{type, "data"}};
    EXPECT_TRUE(Decode(WithChunks(ancillary, ancillary).Build())) << type;
  }
}

TEST(PngDecoder, RefusesFilesPastItsLimits) {
  const struct {
    const char* name;
    PngBuilder png;
  } cases[] = {
      {"too wide", TwoColours(PngLimits::kMaxSide + 1, 1)},
      {"too tall", TwoColours(1, PngLimits::kMaxSide + 1)},
      {"too many pixels", TwoColours(4097, 4096)},
  };
  for (const auto& [name, png] : cases) {
    EXPECT_FALSE(Decode(png.Build())) << name;
  }
}

TEST(PngDecoder, HoldsLittleForChunksThatClaimGigabytes) {
#ifdef _WIN32
  GTEST_SKIP() << "measured on Linux";
#else
  constexpr std::uint64_t kMostGrowth = std::uint64_t{256} << 20;
  // The header of a chunk that claims almost 2 GiB, and the start of its data.
  const std::string claim = std::string("\x7F\xFF\xFF\xF0", 4);
  const std::string header = PngBuilder{}.Build().substr(0, 33);
  const std::uint64_t before = PeakResidentBytes();
  for (const char* type : {"tEXt", "zTXt", "iTXt", "eXIf", "sPLT", "pCAL", "sCAL", "iCCP"}) {
    EXPECT_FALSE(Decode(header + claim + type + std::string("name\0\0\0\0data", 12))) << type;
  }
  EXPECT_LT(PeakResidentBytes() - before, kMostGrowth);
#endif
}

}  // namespace
}  // namespace vendrel
