/*
 * Changes case in two stages: the rules of one language rewrite the text first, then the
 * one-to-one table goes over what they left. UTF-8 is decoded at the start and encoded at the end,
 * with the work done on code points in between. The variants without a language pass an empty one,
 * which matches no rule.
 */
#include "core/case_map.h"

#include <span>
#include <utility>

#include "core/strings.h"

namespace vendrel {
namespace {

struct LanguageRule {
  std::string_view language;
  std::u16string_view from;
  std::u16string_view to;
};

constexpr LanguageRule kUpperRules[] = {
    {"tr", u"i", u"\u0130"},
    {"de", u"\u00DF", u"SS"},
    // Both sigmas, then the accented vowels: Greek capitals are written without accents.
    {"el", u"\u03C3", u"\u03A3"},
    {"el", u"\u03C2", u"\u03A3"},
    {"el", u"\u03AC", u"\u0391"},
    {"el", u"\u03AD", u"\u0395"},
    {"el", u"\u03AE", u"\u0397"},
    {"el", u"\u03AF", u"\u0399"},
    {"el", u"\u03CC", u"\u039F"},
    {"el", u"\u03CD", u"\u03A5"},
    {"el", u"\u03CE", u"\u03A9"},
    {"el", u"\u0386", u"\u0391"},
    {"el", u"\u0388", u"\u0395"},
    {"el", u"\u0389", u"\u0397"},
    {"el", u"\u038A", u"\u0399"},
    {"el", u"\u038C", u"\u039F"},
    {"el", u"\u038E", u"\u03A5"},
    {"el", u"\u038F", u"\u03A9"},
    // S and T with a comma below, which the tables lack.
    {"ro", u"\u0219", u"\u0218"},
    {"ro", u"\u021B", u"\u021A"},
};

constexpr LanguageRule kLowerRules[] = {
    {"tr", u"I", u"\u0131"},
};

CodePointString ApplyRules(std::span<const LanguageRule> rules, std::string_view language, std::string_view text) {
  CodePointString result = Utf8ToCodePoints(text);
  for (const LanguageRule& rule : rules) {
    if (rule.language == language) result = ReplaceAllCodePoints(result, rule.from, rule.to);
  }
  return result;
}

}  // namespace

CodePointString LowerCodePoints(CodePointString text) {
  for (char32_t& code_point : text) code_point = LowerCodePoint(code_point);
  return text;
}

CodePointString UpperCodePoints(CodePointString text) {
  for (char32_t& code_point : text) code_point = UpperCodePoint(code_point);
  return text;
}

std::string Utf8ToLower(std::string_view text) {
  return ToLowerWithLanguage({}, text);
}
std::string Utf8ToUpper(std::string_view text) {
  return ToUpperWithLanguage({}, text);
}

std::string ToUpperWithLanguage(std::string_view language, std::string_view text) {
  // The rules must come first: a row such as the one for "tr" looks for a lower-case letter, which
  // the table would already have raised, and the table cannot turn one code point into "SS".
  return CodePointsToUtf8(UpperCodePoints(ApplyRules(kUpperRules, language, text)));
}

std::string ToLowerWithLanguage(std::string_view language, std::string_view text) {
  CodePointString result = ApplyRules(kLowerRules, language, text);
  // Greek capitals have lost their accents, so lowering them would misspell the words.
  if (language != "el") result = LowerCodePoints(std::move(result));
  return CodePointsToUtf8(result);
}

CodePointString ReplaceAllCodePoints(std::u32string_view text, std::u16string_view pattern,
                                     std::u16string_view replacement) {
  // Both are turned into code points so that the search compares units of one kind.
  return ReplaceAllUnits<char32_t>(text, Utf16ToCodePoints(pattern), Utf16ToCodePoints(replacement));
}

}  // namespace vendrel
