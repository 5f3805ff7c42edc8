#include "core/png_decoder.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vendrel
