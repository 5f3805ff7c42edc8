#pragma once

#include <string>
#include <string_view>

#include "core/encoding.h"

// Upper and lower case by fixed one-to-one tables of the Basic Multilingual Plane. Password hashes depend on these
// tables, so they follow neither the system nor newer Unicode versions. Safe on any thread.

namespace vendrel {

/// The other case of a code point, or the code point itself when it has none.
char32_t LowerCodePoint(char32_t code_point);
char32_t UpperCodePoint(char32_t code_point);

CodePointString LowerCodePoints(CodePointString text);
CodePointString UpperCodePoints(CodePointString text);

std::string Utf8ToLower(std::string_view text);
std::string Utf8ToUpper(std::string_view text);

/// Utf8ToUpper after the rules of the language, which has some only when it is exactly "tr", "de", "el" or "ro".
std::string ToUpperWithLanguage(std::string_view language, std::string_view text);
/// Utf8ToLower, except that "tr" lowers I to the dotless i and "el" lowers nothing.
std::string ToLowerWithLanguage(std::string_view language, std::string_view text);

/// Replaces every occurrence of the pattern, from the left and without overlap.
CodePointString ReplaceAllCodePoints(std::u32string_view text, std::u16string_view pattern,
                                     std::u16string_view replacement);

}  // namespace vendrel
