// Compiles money templates. money_format_render.cpp writes amounts with them.

#include "core/money_format.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/strings.h"

namespace vendrel {
namespace {

using Kind = MoneyFormatPart::Kind;

/// No display is wider; the limit keeps a mistyped setting from asking for gigabytes of zeros.
constexpr int kLargestArgument = 64;

struct AmountTag {
  std::string_view name;
  Kind kind;
  int exponent;
};

constexpr AmountTag kAmountTags[] = {
    {"AMOUNT", Kind::Quotient, 0},       {"AMOUNT/10", Kind::Quotient, 1},   {"AMOUNT/100", Kind::Quotient, 2},
    {"AMOUNT/1000", Kind::Quotient, 3},  {"AMOUNT%10", Kind::Remainder, 1},  {"AMOUNT%100", Kind::Remainder, 2},
    {"AMOUNT%1000", Kind::Remainder, 3}, {"AMOUNTF", Kind::Decimal, 0},      {"AMOUNTF/10", Kind::Decimal, 1},
    {"AMOUNTF/100", Kind::Decimal, 2},   {"AMOUNTF/1000", Kind::Decimal, 3},
};

/// The count at the start of the text; none when there is no number, or it is negative or beyond an int.
std::optional<int> ParseArgument(std::string_view text) {
  TakeRun(text, kWhiteSpace);
  TakePrefix(text, "+");
  int count = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), count).ec != std::errc() || count < 0) return {};
  return std::min(count, kLargestArgument);
}

std::optional<MoneyFormatPart> ParseAmountTag(std::string_view tag) {
  const std::size_t bar = tag.find('|');
  for (const AmountTag& known : kAmountTags) {
    if (known.name != tag.substr(0, bar)) continue;
    MoneyFormatPart part{.kind = known.kind, .exponent = known.exponent};
    if (bar != std::string_view::npos) part.argument = ParseArgument(tag.substr(bar + 1));
    return part;
  }
  return {};
}

std::vector<MoneyFormatPart> ParseParts(std::string_view body, const std::string& currency_sign,
                                        const std::string& currency_code) {
  std::vector<MoneyFormatPart> parts;
  const auto add_literal = [&parts](std::string text) {
    if (!text.empty()) parts.push_back({.text = std::move(text)});
  };
  const auto add_tag = [&](const std::string& tag) {
    if (tag == "CURRENCY_SIGN") {
      add_literal(currency_sign);
    } else if (tag == "CURRENCY_CODE") {
      add_literal(currency_code);
    } else if (auto part = ParseAmountTag(tag)) {
      parts.push_back(std::move(*part));
    }
  };

  std::string collected;
  for (const char c : body) {
    if (c == '[') {
      add_literal(std::exchange(collected, {}));
    } else if (c == ']') {
      add_tag(ToUpperCase(std::exchange(collected, {})));
    } else {
      collected += c;
    }
  }
  add_literal(std::move(collected));
  return parts;
}

}  // namespace

MoneyFormatSettings ParseMoneyFormatSettings(const std::string& block) {
  std::string entries = block;
  std::erase_if(entries, [](char c) { return c == '(' || c == ')'; });

  MoneyFormatSettings settings;
  for (const std::string& entry : SplitBarList(entries)) {
    const std::size_t equals = entry.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = ToUpperCase(entry.substr(0, equals));
    const std::string value = entry.substr(equals + 1);
    const auto zeros = static_cast<int>(std::count(key.begin(), key.end(), '0'));
    if (key == "DELIMITER") {
      settings.delimiter = value;
    } else if (key == "DECIMALMARK") {
      settings.decimal_mark = value;
    } else if (key.starts_with('1') && zeros > 0) {
      settings.scales[zeros] = Trim(value);
    }
  }
  return settings;
}

CMoneyFormat::CMoneyFormat(const std::string& format, const std::string& currency_sign,
                           const std::string& currency_code) {
  std::string body = format;
  if (const std::size_t block = format.find('('); block != std::string::npos) {
    settings_ = ParseMoneyFormatSettings(format.substr(block));
    body = Trim(format.substr(0, block));
  }
  parts_ = ParseParts(body, currency_sign, currency_code);
}

}  // namespace vendrel
