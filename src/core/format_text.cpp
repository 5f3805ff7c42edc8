#include "core/format_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/ascii.h"
#include "core/numbers.h"
#include "core/strings.h"

namespace vendrel {
namespace {

constexpr std::string_view kFlags = "-+0 #";
constexpr std::string_view kConversionEnds = "%csdiouxXeEfgGp";
constexpr std::string_view kParsedTypes = "cCdiouxXeEfgGnpsS";
constexpr std::string_view kFloatTypes = "eEfgG";
/// Where one begins with another, the longer comes first.
constexpr std::array<std::string_view, 7> kPrefixes = {"I64", "I32", "I", "ll", "l", "L", "h"};

constexpr std::size_t kMaxConversionLength = 19;
constexpr std::size_t kMaxNumberLength = 1023;
/// Bounds the memory that a format can ask for.
constexpr int kMaxFieldSize = 4096;
constexpr int kDefaultPrecision = 6;
constexpr int kPointerDigits = 8;

std::optional<int> TakeNumber(std::string_view& text) {
  const std::string_view digits = TakeRun(text, kDecimalDigits);
  return digits.empty() ? std::nullopt : std::optional(StringToInt(digits));
}

/// Reads what follows a "%", with any of kPrefixes.
std::optional<FormatSpec> ReadSpec(std::string_view text) {
  FormatSpec spec;
  spec.flags = TakeRun(text, kFlags);
  spec.width = TakeNumber(text);
  if (TakePrefix(text, ".")) spec.precision = TakeNumber(text);
  for (const std::string_view prefix : kPrefixes) {
    if (!TakePrefix(text, prefix)) continue;
    spec.typeprefix = prefix;
    break;
  }
  if (text.empty() || kParsedTypes.find(text.front()) == std::string_view::npos) return std::nullopt;
  spec.type = text.front();
  return spec;
}

bool HasFlag(const FormatSpec& spec, char flag) {
  return spec.flags.find(flag) != std::string::npos;
}

std::string SignOf(const FormatSpec& spec, bool negative) {
  if (negative) return "-";
  if (HasFlag(spec, '+')) return "+";
  return HasFlag(spec, ' ') ? " " : "";
}

/// Fills the field's width. Zeros go between `lead` (a sign or "0x") and the digits.
std::string Pad(const FormatSpec& spec, const std::string& lead, const std::string& digits, bool zeros_allowed) {
  const auto width = static_cast<std::size_t>(std::min(spec.width.value_or(0), kMaxFieldSize));
  const std::size_t missing = width - std::min(width, lead.size() + digits.size());
  if (HasFlag(spec, '-')) return lead + digits + std::string(missing, ' ');
  if (zeros_allowed && HasFlag(spec, '0')) return lead + std::string(missing, '0') + digits;
  return std::string(missing, ' ') + lead + digits;
}

/// The value as an argument of the conversion's size would hold it.
std::int64_t Narrow(std::int64_t value, std::string_view prefix, bool is_signed) {
  if (prefix == "I64" || prefix == "ll") return value;
  if (prefix == "h") return is_signed ? static_cast<std::int16_t>(value) : static_cast<std::uint16_t>(value);
  return is_signed ? std::int64_t{static_cast<std::int32_t>(value)} : std::int64_t{static_cast<std::uint32_t>(value)};
}

std::string Digits(std::uint64_t value, char type, int min_digits) {
  const bool is_hex = type == 'x' || type == 'X' || type == 'p';
  const int base = is_hex ? 16 : type == 'o' ? 8 : 10;
  std::array<char, sizeof("1777777777777777777777")> buffer{};
  if (value != 0) std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, base);
  std::string digits = buffer.data();
  digits.insert(0, static_cast<std::size_t>(std::max(min_digits - static_cast<int>(digits.size()), 0)), '0');
  return digits;
}

std::string FormatInteger(const FormatSpec& spec, std::int64_t argument) {
  const bool is_signed = spec.type == 'd' || spec.type == 'i';
  const std::int64_t value = Narrow(argument, spec.typeprefix, is_signed);
  const int min_digits = spec.type == 'p' ? kPointerDigits : spec.precision.value_or(1);
  std::string digits = Digits(is_signed ? Magnitude(value) : static_cast<std::uint64_t>(value), spec.type, min_digits);

  std::string lead = is_signed ? SignOf(spec, value < 0) : "";
  if (HasFlag(spec, '#')) {
    if (spec.type == 'o' && !digits.starts_with('0')) digits.insert(0, 1, '0');
    if (AsciiToLower(spec.type) == 'x' && value != 0) lead = "0x";
  }
  return Pad(spec, lead, digits, !spec.precision);
}

/// "%#g": the notation that "%g" would choose, with its trailing zeros kept.
std::string GeneralWithZeros(double value, int precision) {
  constexpr int kSmallestFixedExponent = -4;
  const int decimals = std::max(precision, 1) - 1;
  std::string scientific = DoubleToString(value, Notation::Scientific, decimals);
  const int exponent = StringToInt(scientific.substr(scientific.find('e') + 1));
  if (exponent < kSmallestFixedExponent || exponent > decimals) return scientific;
  return DoubleToString(value, Notation::Fixed, decimals - exponent);
}

std::string FormatDouble(const FormatSpec& spec, double value) {
  const char type = AsciiToLower(spec.type);
  const Notation notation = type == 'f' ? Notation::Fixed : type == 'e' ? Notation::Scientific : Notation::General;
  const int precision = spec.precision.value_or(kDefaultPrecision);
  const bool alternate = HasFlag(spec, '#') && std::isfinite(value);

  std::string digits = alternate && notation == Notation::General
                           ? GeneralWithZeros(std::abs(value), precision)
                           : DoubleToString(std::abs(value), notation, precision);
  if (alternate && digits.find('.') == std::string::npos) {
    digits.insert(std::min(digits.find('e'), digits.size()), 1, '.');
  }
  return Pad(spec, SignOf(spec, std::signbit(value)), digits, std::isfinite(value));
}

std::string FormatNumber(std::string_view conversion, const FormatArgument& argument) {
  if (conversion.size() > kMaxConversionLength) return {};
  std::optional<FormatSpec> spec = ReadSpec(conversion.substr(1));
  if (!spec || spec->type != conversion.back()) return {};
  if (conversion.find('.') != std::string_view::npos) {
    spec->precision = std::min(spec->precision.value_or(0), kMaxFieldSize);
  }

  std::string text;
  if (kFloatTypes.find(spec->type) != std::string_view::npos) {
    if (const auto* real = std::get_if<double>(&argument.value)) text = FormatDouble(*spec, *real);
  } else if (const auto* integer = std::get_if<std::int64_t>(&argument.value)) {
    text = FormatInteger(*spec, *integer);
  }
  if (IsAsciiUpper(spec->type) || spec->type == 'p') text = ToUpperCase(text);
  return text.substr(0, kMaxNumberLength);
}

std::string Convert(std::string_view conversion, const FormatArgument& argument) {
  if (conversion.back() == 's') {
    const auto* text = std::get_if<std::string_view>(&argument.value);
    return text ? std::string(*text) : std::string();
  }
  if (conversion.back() == 'c') {
    const auto* code = std::get_if<std::int64_t>(&argument.value);
    return code ? std::string(1, static_cast<char>(*code)) : std::string();
  }
  return FormatNumber(conversion, argument);
}

bool EndsConversion(char c) {
  return kConversionEnds.find(c) != std::string_view::npos;
}

/// Cuts off the leading "%" and what belongs to it: up to a conversion letter, or to just before a byte beyond ASCII.
std::string_view TakeConversion(std::string_view& format) {
  constexpr unsigned char kLastAscii = 0x7F;
  std::size_t length = 1;
  while (length < format.size() && format[length] != '\0' && static_cast<unsigned char>(format[length]) <= kLastAscii) {
    if (EndsConversion(format[length++])) break;
  }
  const std::string_view conversion = format.substr(0, length);
  format.remove_prefix(length);
  return conversion;
}

/// The format with "%%" resolved and every other complete conversion replaced by what `convert` makes of it.
template <typename Converter>
std::string Expand(std::string_view format, Converter convert) {
  std::string result;
  while (true) {
    result += TakeUntil(format, "%");
    if (format.empty()) return result;
    const std::string_view conversion = TakeConversion(format);
    if (conversion.back() == '%') {
      result += '%';
    } else if (EndsConversion(conversion.back())) {
      result += convert(conversion);
    }
  }
}

}  // namespace

std::string FormatTextList(std::string_view format, std::initializer_list<FormatArgument> arguments) {
  const FormatArgument* next = arguments.begin();
  return Expand(format, [&](std::string_view conversion) {
    return next != arguments.end() ? Convert(conversion, *next++) : std::string();
  });
}

std::string FormatTextWithInteger(std::string_view format, std::int64_t value) {
  constexpr std::string_view kIntegerTypes = "diouxX";
  bool taken = false;
  return Expand(format, [&](std::string_view conversion) {
    if (taken || kIntegerTypes.find(conversion.back()) == std::string_view::npos) return std::string();
    taken = true;
    return Convert(conversion, value);
  });
}

std::optional<FormatSpec> ParseFormatSpec(std::string_view text) {
  TakeUntil(text, "%");
  if (!TakePrefix(text, "%")) return std::nullopt;
  std::optional<FormatSpec> spec = ReadSpec(text);
  if (spec && (spec->typeprefix == "ll" || spec->typeprefix == "L")) return std::nullopt;
  return spec;
}

}  // namespace vendrel
