#include "core/png_decoder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/file.h"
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

/// A one-pixel image with these chunks.
PngBuilder WithChunks(std::vector<std::pair<std::string, std::string>> chunks) {
  return {.chunks = std::move(chunks), .rows = {{1, 2, 3}}};
}

std::vector<std::pair<std::string, std::string>> Texts(std::uint32_t count) {
  return std::vector<std::pair<std::string, std::string>>(count, {"tEXt", std::string("Comment\0banner", 14)});
}

std::pair<std::string, std::string> Comment(std::size_t size) {
  return {"tEXt", "Comment" + std::string(1, '\0') + std::string(size - 8, 'x')};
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
  constexpr std::string_view kOnePixel = "\3\2\1\xFF";
  constexpr std::size_t kLibpngMargin = 64;  // libpng holds a text with a few bytes of its own.
  const struct {
    const char* name;
    PngBuilder png;
    std::string_view last_pixel;
  } cases[] = {
      {"a wide strip", TwoColours(kSide, kOtherSide), kTwoColoursLast},
      {"a tall strip", TwoColours(kOtherSide, kSide), kTwoColoursLast},
      {"a square", TwoColours(4096, 4096), kTwoColoursLast},
      {"every text that may be kept", WithChunks(Texts(PngLimits::kMaxKeptChunks)), kOnePixel},
      {"a long text", WithChunks({Comment(PngLimits::kMaxChunkBytes - kLibpngMargin)}), kOnePixel},
  };
  for (const auto& [name, png, last_pixel] : cases) {
    SCOPED_TRACE(name);
    const auto image = Decode(png.Build());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, static_cast<int>(png.width));
    ASSERT_EQ(image->height, static_cast<int>(png.height));
    EXPECT_EQ(image->pixels.View().substr(image->pixels.View().size() - last_pixel.size()), last_pixel);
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
      {"too many texts", WithChunks(Texts(PngLimits::kMaxKeptChunks + 1))},
      {"too long a text", WithChunks({Comment(PngLimits::kMaxChunkBytes)})},
  };
  for (const auto& [name, png] : cases) {
    EXPECT_FALSE(Decode(png.Build())) << name;
  }
}

#ifndef _WIN32
std::uint64_t PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}
#endif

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
