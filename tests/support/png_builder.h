/*
 * Assembles a PNG file in memory from fields that a test fills in, in the order signature, header,
 * palette, transparency, further chunks, pixels, trailer, end. Chunk lengths and checksums are
 * computed, but the fields are not compared with each other: rows may disagree with the width, the
 * height or the colour type.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vendrel {

/// Writes PNG files by hand, uncompressed, so that a test can also say things that no encoder would.
struct PngBuilder {
  enum ColorType : std::uint8_t { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };
  using Bytes = std::vector<std::uint8_t>;

  std::uint32_t width = 1;
  std::uint32_t height = 1;
  ColorType color_type = kRgb;
  std::uint8_t bit_depth = 8;
  bool interlaced = false;
  Bytes palette;
  Bytes transparency;
  std::vector<std::pair<std::string, std::string>> chunks;   ///< Further chunks before the pixels: type and data.
  std::vector<Bytes> rows;                                   ///< The samples of each scan line.
  std::vector<std::pair<std::string, std::string>> trailer;  ///< Further chunks after the pixels.

  std::string Build() const {
    const std::string header = BigEndian(width) + BigEndian(height) + Text({bit_depth, color_type, 0, 0, interlaced});
    std::string file = "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header);
    // An empty palette or transparency leaves its chunk out altogether.
    if (!palette.empty()) file += Chunk("PLTE", Text(palette));
    if (!transparency.empty()) file += Chunk("tRNS", Text(transparency));
    for (const auto& [type, data] : chunks) file += Chunk(type, data);
    std::string lines;
    // The zero byte before each scan line is its filter type, none, so the samples stand as given.
    for (const Bytes& row : rows) lines += '\0' + Text(row);
    file += Chunk("IDAT", StoredZlib(lines));
    for (const auto& [type, data] : trailer) file += Chunk(type, data);
    return file + Chunk("IEND", "");
  }

  /// `data` as a zlib stream of stored blocks, as a compressed chunk holds it.
  static std::string StoredZlib(const std::string& data) {
    constexpr std::size_t kMaxBlock = 65535;
    std::string stream = "\x78\x01";
    // Empty data still gets one block, since a stream needs a final one. 70000 bytes become blocks
    // of 65535 and 4465.
    for (std::size_t at = 0; at == 0 || at < data.size(); at += kMaxBlock) {
      const auto size = static_cast<std::uint32_t>(std::min(kMaxBlock, data.size() - at));
      // A stored block wants its size and then the complement, each low byte first. For size 5 the
      // value is FFFA0005, and reversing its bytes gives 05 00 FA FF.
      std::string lengths = BigEndian(~size << 16 | size);
      std::reverse(lengths.begin(), lengths.end());
      // The first byte is 1 on the last block and 0 on the others.
      stream += static_cast<char>(at + size == data.size()) + lengths + data.substr(at, size);
    }
    // Adler-32 of the uncompressed data, which closes the stream.
    std::uint32_t low = 1;
    std::uint32_t high = 0;
    for (const unsigned char byte : data) {
      low = (low + byte) % 65521;
      high = (high + low) % 65521;
    }
    return stream + BigEndian(high << 16 | low);
  }

 private:
  static std::string Text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

  static std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
  }

  static std::string Chunk(const std::string& type, const std::string& data) {
    // The CRC-32 covers the type and the data, but not the length.
    std::uint32_t crc = ~0U;
    for (const unsigned char byte : type + data) {
      crc ^= byte;
      for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320 : 0);
    }
    return BigEndian(static_cast<std::uint32_t>(data.size())) + type + data + BigEndian(~crc);
  }
};

}  // namespace vendrel
