#include <cmath>
#include <cstddef>

#include "comm/openapi/json.h"
#include "comm/openapi/json_scan.h"
#include "core/ascii.h"
#include "core/numbers.h"

namespace vendrel::openapi {
namespace {

/// Room for a usual envelope, so that its text is allocated once.
constexpr std::size_t kUsualLength = 512;

void AppendValue(std::string& out, const IVal& value);

void AppendEscape(std::string& out, char byte) {
  constexpr std::string_view kShortBytes = "\"\\\n\r\t";
  constexpr std::string_view kShortLetters = "\"\\nrt";
  out += '\\';
  if (const std::size_t index = kShortBytes.find(byte); index != std::string_view::npos) {
    out += kShortLetters[index];
  } else {
    out += "u00";
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xF];
  }
}

void AppendString(std::string& out, std::string_view text) {
  out += '"';
  while (true) {
    const std::size_t plain = FindByteToEscape(text, 0);
    out.append(text.data(), plain);
    if (plain == text.size() || text[plain] == '\0') break;
    AppendEscape(out, text[plain]);
    text.remove_prefix(plain + 1);
  }
  out += '"';
}

void AppendObject(std::string& out, const CMapVar& members) {
  out += '{';
  bool first = true;
  for (const auto& [name, member] : members) {
    if (!first) out += ',';
    first = false;
    AppendString(out, name);
    out += ':';
    AppendValue(out, member);
  }
  out += '}';
}

void AppendArray(std::string& out, const CArrayVar& elements) {
  out += '[';
  for (const CVar& element : elements) {
    if (&element != &elements.front()) out += ',';
    AppendValue(out, element);
  }
  out += ']';
}

void AppendValue(std::string& out, const IVal& value) {
  if (value.IsString()) {
    AppendString(out, ValueToString(value));
  } else if (value.IsInt()) {
    out += FormatInt64(value.AsInt64());
  } else if (value.IsDouble() && std::isfinite(value.AsDouble())) {
    out += DoubleToString(value.AsDouble());
  } else if (value.IsMap()) {
    AppendObject(out, value.Members());
  } else if (value.IsArray()) {
    AppendArray(out, value.Elements());
  } else if (value.IsTrue()) {
    out += "true";
  } else if (value.IsFalse()) {
    out += "false";
  } else {
    out += "null";
  }
}

}  // namespace

std::string WriteProtocolJson(const IVal& value) {
  std::string text;
  text.reserve(kUsualLength);
  AppendValue(text, value);
  return text;
}

}  // namespace vendrel::openapi
