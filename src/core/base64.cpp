/*
 * Converts between bytes and Base64 in blocks of 24 bits: three bytes on one side, four 6-bit
 * values on the other. Encode and Decode each copy their input into one member and rebuild the
 * other from that copy, with Regroup doing the bit work both ways. A block's count tells how much
 * of a short last block is real.
 */
#include "core/base64.h"

namespace vendrel {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPadding = '=';
constexpr std::size_t kBytesPerBlock = 3;
constexpr std::size_t kCharactersPerBlock = 4;

/// Reads `block` as one 24-bit number with `from` bits in each entry, and cuts it into entries of `to` bits.
std::array<std::uint8_t, 4> Regroup(const Base64Block& block, unsigned from, unsigned to) {
  constexpr unsigned kBlockBits = 24;
  std::uint32_t bits = 0;
  // The bytes of "Man", 77, 97 and 110, join into 0x4D616E and come out as 19, 22, 5 and 46, which
  // spell "TWFu".
  for (unsigned i = 0; i < kBlockBits / from; ++i) bits = (bits << from) | block.bytes[i];

  std::array<std::uint8_t, 4> entries{};
  for (unsigned i = 0; i < kBlockBits / to; ++i) {
    entries[i] = static_cast<std::uint8_t>((bits >> (kBlockBits - (i + 1) * to)) & ((1U << to) - 1));
  }
  return entries;
}

}  // namespace

void Base64Coder::Encode(std::string_view binary) {
  SetBinary(binary);
  text_.clear();
  for (std::size_t start = 0; start < binary_.size(); start += kBytesPerBlock) {
    Base64Block raw;
    for (const char byte : std::string_view(binary_).substr(start, kBytesPerBlock)) {
      raw.bytes[raw.count++] = static_cast<std::uint8_t>(byte);
    }
    EncodeBlock(raw);
  }
}

bool Base64Coder::Decode(std::string_view text) {
  SetText(text);
  binary_.clear();
  // When nothing but padding is left, npos + 1 wraps to 0 and the data is empty.
  const std::string_view data = std::string_view(text_).substr(0, text_.find_last_not_of(kPadding) + 1);
  // A remainder of 1 is only 6 bits, too few for a byte. Past this check each character is in the
  // alphabet, so the find below cannot return npos.
  if (data.find_first_not_of(kAlphabet) != std::string_view::npos || data.size() % kCharactersPerBlock == 1) {
    return false;
  }
  for (std::size_t start = 0; start < data.size(); start += kCharactersPerBlock) {
    Base64Block values;
    for (const char c : data.substr(start, kCharactersPerBlock)) {
      values.bytes[values.count++] = static_cast<std::uint8_t>(kAlphabet.find(c));
    }
    DecodeBlock(values);
  }
  return true;
}

bool Base64Coder::IsSpace(char c) {
  return c == ' ' || (c >= '\a' && c <= '\r');
}

Base64Block Base64Coder::SplitBlock(const Base64Block& raw) {
  // n bytes reach into n + 1 values: one byte has 8 bits, so it needs two. EncodeBlock pads the
  // rest, and "M" becomes "TQ==".
  return {Regroup(raw, 8, 6), raw.count + 1};
}

Base64Block Base64Coder::JoinBlock(const Base64Block& values) {
  // Needs at least two values, which Decode's remainder check ensures.
  return {Regroup(values, 6, 8), values.count - 1};
}

void Base64Coder::SetText(std::string_view text) {
  text_ = text;
  std::erase_if(text_, IsSpace);
}

void Base64Coder::EncodeBlock(const Base64Block& raw) {
  const Base64Block values = SplitBlock(raw);
  for (std::size_t i = 0; i < kCharactersPerBlock; ++i) {
    text_ += i < values.count ? kAlphabet[values.bytes[i]] : kPadding;
  }
}

void Base64Coder::DecodeBlock(const Base64Block& values) {
  const Base64Block raw = JoinBlock(values);
  for (std::size_t i = 0; i < raw.count; ++i) binary_ += static_cast<char>(raw.bytes[i]);
}

std::string Base64Encode(std::string_view bytes) {
  Base64Coder coder;
  coder.Encode(bytes);
  return coder.GetText();
}

}  // namespace vendrel
