#include "comm/openapi/json_reader.h"

#include <charconv>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "comm/openapi/json.h"
#include "comm/openapi/json_scan.h"
#include "core/ascii.h"
#include "core/encoding.h"
#include "core/numbers.h"

namespace vendrel::openapi {
namespace {

[[noreturn]] void Fail(const char* error) {
  throw std::runtime_error(error);
}

[[noreturn]] void FailAtEnd() {
  Fail("unexpected eof");
}

[[noreturn]] void FailExpecting(char token) {
  throw std::runtime_error(std::string("expecting '") + token + "'");
}

[[noreturn]] void FailAtCharacter(std::string_view rest) {
  throw std::runtime_error("unexpected char ('" + CodePointToUtf8(DecodeUtf8Sequence(rest, 0).code_point) + "')");
}

/// Whether the lenient codec would hand the text back unchanged.
bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t at = FindNonAscii(text, 0); at < text.size(); at = FindNonAscii(text, at)) {
    const std::string encoded = CodePointToUtf8(DecodeUtf8Sequence(text, at).code_point);
    if (encoded.empty() || !text.substr(at).starts_with(encoded)) return false;
    at += encoded.size();
  }
  return true;
}

/// What the lenient codec makes of a malformed text, where even a quote can appear or vanish. Every UTF-16 unit that
/// is not ASCII becomes three bytes: unlike proper UTF-8 that keeps a lone surrogate, which may yet pair with an
/// escape.
std::string RepairUtf8(std::string_view text) {
  std::string repaired;
  for (const char16_t unit : Utf8ToWide(text)) {
    if (unit < 0x80) {
      repaired += static_cast<char>(unit);
    } else {
      repaired += static_cast<char>(0xE0 | (unit >> 12));
      repaired += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
      repaired += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return repaired;
}

std::int64_t WrappingInteger(std::string_view digits, bool negative) {
  std::uint64_t value = 0;
  for (const char digit : digits) value = value * 10 + static_cast<std::uint64_t>(digit - '0');
  return static_cast<std::int64_t>(negative ? 0 - value : value);
}

}  // namespace

bool ParseProtocolJson(std::string_view utf8, IVar& out) {
  ProtocolJsonReader reader(utf8);
  if (reader.IsOk()) out.Assign(std::move(reader.GetResult()));
  return reader.IsOk();
}

ProtocolJsonReader::ProtocolJsonReader(std::string_view utf8) {
  const std::string_view before_zero = UpToNul(utf8);
  if (IsWellFormedUtf8(before_zero)) {
    text_ = before_zero;
  } else {
    repaired_text_ = RepairUtf8(utf8);
    text_ = repaired_text_;
  }
  ParseDocument();
}

void ProtocolJsonReader::ParseDocument() {
  try {
    ParseValue(result_, 0);
    SkipWhitespace();
    if (position_ < text_.size()) Fail("extra chars");
  } catch (const std::runtime_error& error) {
    error_ = error.what();
  }
}

void ProtocolJsonReader::ParseValue(IVar& out, int depth) {
  SkipWhitespace();
  const char first = Peek();
  if ((first == '{' || first == '[') && depth == kMaxJsonDepth) Fail("nesting too deep");

  if (first == '"') {
    out.SetString(ParseString());
  } else if (first == '{') {
    ParseObject(out, depth);
  } else if (first == '[') {
    ParseArray(out, depth);
  } else if (first == '-' || IsAsciiDigit(first)) {
    ParseNumber(out);
  } else if (TakeLiteral("true")) {
    out.SetBool(true);
  } else if (TakeLiteral("false")) {
    out.SetBool(false);
  } else if (TakeLiteral("null")) {
    out.SetNull();
  } else {
    FailAtCharacter(text_.substr(position_));
  }
}

// An object or array with content is read into what a repeated name already holds; an empty one replaces it.
void ProtocolJsonReader::ParseObject(IVar& out, int depth) {
  Expect('{', true);
  if (Expect('}', false)) return out.Assign(MakeMapVar());
  do {
    IVar& member = out.Member(ParseString());
    Expect(':', true);
    ParseValue(member, depth + 1);
  } while (!Expect('}', false) && Expect(',', true));
}

void ProtocolJsonReader::ParseArray(IVar& out, int depth) {
  Expect('[', true);
  if (Expect(']', false)) return out.Assign(MakeArrayVar());
  do {
    ParseValue(out.Element(IVar::kAppend), depth + 1);
  } while (!Expect(']', false) && Expect(',', true));
}

void ProtocolJsonReader::ParseNumber(IVar& out) {
  const bool negative = Expect('-', false);
  SkipWhitespace();
  const std::size_t start = position_;
  const std::string_view digits = Take('0') ? "0" : ReadDigits();
  if (Take('.')) ReadDigits();
  if (Take('e') || Take('E')) {
    if (Peek() == '-' || Peek() == '+') ++position_;
    ReadDigits();
  }

  const std::string_view number = text_.substr(start, position_ - start);
  if (number.size() == digits.size()) {
    out.SetInt64(WrappingInteger(digits, negative));
  } else {
    const double magnitude = StringToDouble(number);
    out.SetDouble(negative ? -magnitude : magnitude);
  }
}

std::string_view ProtocolJsonReader::ParseString() {
  Expect('"', true);
  const std::string_view run = ReadPlainRun();
  if (repaired_text_.empty() && Take('"')) return run;

  // Escapes are UTF-16 units, and only the whole string shows which surrogates pair up.
  std::u16string units = Utf8ToWide(run);
  while (Next() != '"') {
    units += ReadEscape();
    units += Utf8ToWide(ReadPlainRun());
  }
  decoded_string_ = WideToUtf8(units);
  return decoded_string_;
}

std::string_view ProtocolJsonReader::ReadPlainRun() {
  const std::size_t start = position_;
  position_ = FindQuoteOrBackslash(text_, start);
  return text_.substr(start, position_ - start);
}

char16_t ProtocolJsonReader::ReadEscape() {
  constexpr std::string_view kLetters = "\"\\/bfnrt";
  constexpr std::u16string_view kMeanings = u"\"\\/\b\f\n\r\t";
  const char letter = Next();
  if (letter == 'u') return ReadHexUnit();
  const std::size_t index = kLetters.find(letter);
  if (index == std::string_view::npos) Fail("invalid string escape char");
  return kMeanings[index];
}

char16_t ProtocolJsonReader::ReadHexUnit() {
  char digits[4];
  for (char& digit : digits) digit = Next();
  std::uint16_t unit = 0;
  if (std::from_chars(std::begin(digits), std::end(digits), unit, 16).ptr != std::end(digits)) Fail("invalid \\uXXXX");
  return unit;
}

std::string_view ProtocolJsonReader::ReadDigits() {
  const std::size_t start = position_;
  while (position_ < text_.size() && IsAsciiDigit(text_[position_])) ++position_;
  if (position_ == start) Fail("expecting digit");
  return text_.substr(start, position_ - start);
}

void ProtocolJsonReader::SkipWhitespace() {
  while (position_ < text_.size()) {
    const char character = text_[position_];
    if (character != ' ' && character != '\t' && character != '\n' && character != '\r') return;
    ++position_;
  }
}

char ProtocolJsonReader::Peek() const {
  if (position_ == text_.size()) FailAtEnd();
  return text_[position_];
}

char ProtocolJsonReader::Next() {
  const char character = Peek();
  ++position_;
  return character;
}

bool ProtocolJsonReader::Take(char character) {
  const bool found = position_ < text_.size() && text_[position_] == character;
  if (found) ++position_;
  return found;
}

bool ProtocolJsonReader::Expect(char token, bool required) {
  SkipWhitespace();
  if (Take(token)) return true;
  if (required) FailExpecting(token);
  return false;
}

bool ProtocolJsonReader::TakeLiteral(std::string_view literal) {
  const bool found = text_.substr(position_).starts_with(literal);
  if (found) position_ += literal.size();
  return found;
}

}  // namespace vendrel::openapi
