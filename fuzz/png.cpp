// PNG from a download or the client's files: anything is decoded or refused without harm, and an image that is
// decoded has the pixels that its size says.

#include "core/file.h"
#include "core/png_decoder.h"
#include "fuzz/fuzz_target.h"

using namespace vendrel;

FUZZ_TARGET(input) {
  CQMMemoryFile file(static_cast<const void*>(input.data()), static_cast<int>(input.size()));
  const auto image = DecodePngFromMemory(file);
  if (!image) return;
  const auto expected = std::uint64_t(image->width) * std::uint64_t(image->height) * DecodedImage::kBytesPerPixel;
  if (image->width <= 0 || image->height <= 0 || std::uint64_t(image->pixels.GetSize()) != expected) {
    fuzz::Fail("the decoded image does not fit its size");
  }
}
