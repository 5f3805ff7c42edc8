#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vendrel {

/// One argument of FormatText, with its type. It only views a text.
struct FormatArgument {
  template <std::integral T>
  FormatArgument(T integer) : value(static_cast<std::int64_t>(integer)) {}
  FormatArgument(double real) : value(real) {}
  FormatArgument(const char* text) : value(std::string_view(text ? text : "")) {}
  FormatArgument(const std::string& text) : value(std::string_view(text)) {}
  FormatArgument(std::string_view text) : value(text) {}

  std::variant<std::int64_t, double, std::string_view> value;
};

/// FormatText with its arguments in a list.
std::string FormatTextList(std::string_view format, std::initializer_list<FormatArgument> arguments);

/// Formats like the printf of 32-bit Windows, on every system and in every locale. The format may come from anywhere:
/// a conversion that is malformed, or whose argument is missing or of the wrong kind, writes nothing.
///
/// - An integer conversion takes the LOW 32 BITS of its argument unless it has the prefix "I64" or "ll".
/// - "%f", "%e" and "%g" take a double, not an integer. Exponents have three digits.
/// - "%s" and "%c" ignore flags, width and precision. A number is cut at 1023 characters.
template <typename... Arguments>
std::string FormatText(std::string_view format, const Arguments&... arguments) {
  return FormatTextList(format, {FormatArgument(arguments)...});
}

/// FormatText of one integer, which goes to the first integer conversion whatever other conversions stand before it.
std::string FormatTextWithInteger(std::string_view format, std::int64_t value);

/// The parts of a printf conversion.
struct FormatSpec {
  std::string flags;  ///< Any of "-+0 #", as written.
  std::optional<int> width;
  std::optional<int> precision;  ///< Absent also for a "." without digits.
  std::string typeprefix;        ///< "h", "l", "I", "I32", "I64" or none.
  char type = 0;                 ///< One of "cCdiouxXeEfgGnpsS".
};

/// The conversion at the first "%" of the text; nothing when there is none, or it is incomplete or malformed.
std::optional<FormatSpec> ParseFormatSpec(std::string_view text);

}  // namespace vendrel
