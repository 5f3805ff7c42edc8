#include "core/tags.h"

#include <utility>

#include "core/amount_format.h"
#include "core/case_map.h"
#include "core/format_text.h"
#include "core/strings.h"

namespace vendrel {

CTextFormatter::CTextFormatter(std::string_view value, const CFormatAmountStruct* amounts)
    : amounts_(amounts), value_(value) {}

std::string EscapedTags::Written(std::string_view name, std::string_view value) const {
  return escape && names.contains(name) ? escape(value) : std::string(value);
}

CTextFormatter::CTextFormatter(TagValues values, EscapedTags escaped)
    : values_(std::move(values)), escaped_(std::move(escaped)) {}

std::optional<std::string> CTextFormatter::ReplaceTag(const std::string& body) {
  std::string_view modifiers = body;
  const std::string name(TakeUntil(modifiers, "|"));
  if (values_) {
    const auto found = values_->find(name);
    const bool known = found != values_->end();
    if (!known && modifiers.empty()) return std::nullopt;
    value_.AssignString(known ? found->second : std::string());
  }
  while (TakePrefix(modifiers, "|")) ApplyModifier(TakeUntil(modifiers, "|"));
  return escaped_.Written(name, value_.GetText());
}

void CTextFormatter::ApplyModifier(std::string_view modifier) {
  static constexpr std::pair<std::string_view, void (CTextFormatter::*)(std::string_view)> kModifiers[] = {
      {"uppercase", &CTextFormatter::Uppercase},
      {"lowercase", &CTextFormatter::Lowercase},
      {"capitalize", &CTextFormatter::Capitalize},
      {"string_format", &CTextFormatter::StringFormat},
      {"int", &CTextFormatter::ToInt},
      {"float", &CTextFormatter::ToFloat},
      {"multiply", &CTextFormatter::Multiply},
      {"currency", &CTextFormatter::Currency},
  };
  const std::string_view name = TakeUntil(modifier, ":");
  TakePrefix(modifier, ":");
  const std::string_view argument = TakeUntil(modifier, ":");
  for (const auto& [known_name, apply] : kModifiers) {
    if (known_name == name) (this->*apply)(argument);
  }
}

void CTextFormatter::Uppercase(std::string_view language) {
  value_ = ToUpperWithLanguage(language, value_.GetText());
}
void CTextFormatter::Lowercase(std::string_view language) {
  value_ = ToLowerWithLanguage(language, value_.GetText());
}

void CTextFormatter::Capitalize(std::string_view language) {
  constexpr std::u32string_view kWordSeparators = U" -&'";
  const std::string_view text = value_.GetText();
  const bool mixed_case = text != ToUpperWithLanguage(language, text) && text != ToLowerWithLanguage(language, text);
  if (mixed_case) return;

  CodePointString letters = Utf8ToCodePoints(text);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    letters[i] = i == 0 ? UpperCodePoint(letters[i]) : LowerCodePoint(letters[i]);
    // What follows a separator keeps its case, and is not itself taken for a separator.
    if (kWordSeparators.find(letters[i]) != std::u32string_view::npos) ++i;
  }
  value_ = CodePointsToUtf8(letters);
}

void CTextFormatter::StringFormat(std::string_view format) {
  if (value_.GetType() == VarType::Int) {
    value_ = FormatText(format, value_.GetInt64());
  } else if (value_.GetType() == VarType::Double) {
    value_ = FormatText(format, value_.GetDouble());
  }
}

void CTextFormatter::ToInt(std::string_view) {
  value_ = StringToInt(value_.GetString());
}
void CTextFormatter::ToFloat(std::string_view) {
  value_ = StringToDouble(value_.GetString());
}
void CTextFormatter::Multiply(std::string_view factor) {
  value_ = value_.GetDouble() * StringToDouble(factor);
}

void CTextFormatter::Currency(std::string_view style) {
  if (amounts_) value_ = amounts_->FormatAmount(value_.GetInt64(), FormatAmountStyleMap(style));
}

std::string ReplaceTags(std::string_view text, ITagReplacer& replacer) {
  std::string result;
  while (true) {
    result += TakeUntil(text, "[");
    if (!TakePrefix(text, "[")) return result;
    const std::string body(TakeUntil(text, "[]"));
    if (TakePrefix(text, "]")) {
      result += replacer.ReplaceTag(body).value_or('[' + body + ']');
    } else {
      result += '[' + body;
    }
  }
}

std::string FormatWithTags(std::string_view text, const TagValues& values, const EscapedTags& escaped) {
  CTextFormatter formatter(values, escaped);
  return ReplaceTags(text, formatter);
}

std::string FormatWithTag(std::string_view text, std::string_view name, std::string_view value) {
  return FormatWithTags(text, {{std::string(name), std::string(value)}});
}

std::string FormatWithValue(std::string_view text, std::string_view value) {
  CTextFormatter formatter(value);
  return ReplaceTags(text, formatter);
}

}  // namespace vendrel
