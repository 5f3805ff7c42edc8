#include "core/strings.h"

#include <algorithm>
#include <utility>

namespace vendrel {
namespace {

constexpr std::size_t kNowhere = std::string_view::npos;

std::string MapBytes(std::string_view text, char (*map)(char)) {
  std::string result(UpToNul(text));
  std::transform(result.begin(), result.end(), result.begin(), map);
  return result;
}

}  // namespace

CVector::CVector(std::string_view text, std::string_view separator) : separator_(separator) {
  Split(text);
}

void CVector::Split(std::string_view text) {
  std::vector<std::string> parts;  // The text may be one of the old items.
  for (std::size_t start = 0, end = 0; !text.empty() && end != kNowhere; start = end + separator_.size()) {
    end = separator_.empty() ? kNowhere : text.find(separator_, start);
    parts.emplace_back(text.substr(start, end - start));
  }
  items_ = std::move(parts);
}

std::vector<std::string> SplitBarList(std::string_view text) {
  std::vector<std::string> parts = CVector(text).items();
  std::erase(parts, "");
  return parts;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  return ReplaceAllUnits(text, from, to);
}

std::string Trim(std::string_view text, std::string_view chars) {
  TakeRun(text, chars);
  return std::string(text.substr(0, text.find_last_not_of(chars) + 1));
}

std::string GetNameSuffix(std::string_view name) {
  const std::size_t underscore = name.rfind('_');
  return std::string(underscore == kNowhere ? "" : name.substr(underscore + 1));
}

std::string TextAfterPrefix(std::string_view text, std::string_view prefix) {
  return TakePrefix(text, prefix) ? std::string(text) : std::string();
}

int ParseIntAfterPrefix(std::string_view text, std::string_view prefix) {
  return TakePrefix(text, prefix) && IsIntegerText(text) ? StringToInt(text) : -1;
}

bool IsIntegerText(std::string_view text) {
  TakeRun(text, kBlanks);
  TakePrefix(text, "-");
  const bool has_digits = !TakeRun(text, kDecimalDigits).empty();
  TakeRun(text, kBlanks);
  return has_digits && text.empty();
}

int HexTextToInt(std::string_view text) {
  std::uint32_t value = 0;
  for (const char c : text) {
    const std::size_t digit = kHexDigits.find(c);
    if (digit == kNowhere) return -1;
    value = static_cast<std::uint32_t>(value * kHexDigits.size() + digit);
  }
  return static_cast<int>(value);
}

std::string ConcatNumber(std::string_view prefix, int number) {
  return std::string(prefix) + FormatInt64(number);
}

std::string ToLowerCase(std::string_view text) {
  return MapBytes(text, AsciiToLower);
}
std::string ToUpperCase(std::string_view text) {
  return MapBytes(text, AsciiToUpper);
}

bool WildcardMatch(std::string_view pattern, std::string_view text, char many, char one) {
  // Only the latest `many` ever needs to take more, so one point to go back to is enough.
  std::size_t after_many = kNowhere;
  std::size_t run_end = 0;
  std::size_t p = 0;
  for (std::size_t t = 0; t < text.size();) {
    const bool in_pattern = p < pattern.size();
    if (in_pattern && pattern[p] == many) {
      after_many = ++p;
      run_end = t;
    } else if (in_pattern && (pattern[p] == one || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (after_many != kNowhere) {
      p = after_many;
      t = ++run_end;
    } else {
      return false;
    }
  }
  return pattern.find_first_not_of(many, p) == kNowhere;
}

}  // namespace vendrel
