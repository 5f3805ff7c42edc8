#pragma once

#include <string_view>

#include "os/ascii.h"

// The steps that small parsers are made of, and the blanks that texts are trimmed of. The ASCII character classes that
// they build on lie below, with the system's code, which compares names by them too.

namespace vendrel {

/// Blank, tab, newline and carriage return: what is trimmed from texts.
inline constexpr std::string_view kBlanks = " \t\n\r";
/// The white space of the C library, which adds vertical tab and form feed.
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

/// Letters, digits, "_", "-" and "." only, and at least one: what a text from outside may be where it names one of
/// the host's or the hub's own things (a game code in a setting's name, a URL pack), so that it can neither reach into
/// the rest of a name, nor a path, nor the next line.
constexpr bool IsPlainName(std::string_view name) {
  constexpr std::string_view kPunctuation = "_-.";
  if (name.empty()) return false;
  for (const char c : name) {
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && kPunctuation.find(c) == std::string_view::npos) return false;
  }
  return true;
}

/// A slash or a backslash, which a browser and the system read alike in an address or a path.
constexpr bool IsSlash(char c) {
  return c == '/' || c == '\\';
}

/// The text as a C string would carry it: up to its first NUL.
constexpr std::string_view UpToNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

/// Cuts the leading run of bytes that occur in `chars` off the text, and returns that run.
constexpr std::string_view TakeRun(std::string_view& text, std::string_view chars) {
  const std::string_view run = text.substr(0, text.find_first_not_of(chars));
  text.remove_prefix(run.size());
  return run;
}

/// Cuts off and returns all that stands before the first byte that occurs in `chars`, or the whole text.
constexpr std::string_view TakeUntil(std::string_view& text, std::string_view chars) {
  const std::string_view run = text.substr(0, text.find_first_of(chars));
  text.remove_prefix(run.size());
  return run;
}

/// Cuts the prefix off the text when the text begins with it, and tells whether it did.
constexpr bool TakePrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

}  // namespace vendrel
