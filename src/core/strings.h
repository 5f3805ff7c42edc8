#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ascii.h"
#include "core/numbers.h"

// Small functions on byte strings.

namespace vendrel {

/// A text split at a separator. Empty parts are kept, but the empty text has no parts.
class CVector {
 public:
  /// An empty separator splits nothing.
  explicit CVector(std::string_view text = {}, std::string_view separator = "|");

  /// Replaces the items by the parts of this text.
  void Split(std::string_view text);

  const std::vector<std::string>& items() const { return items_; }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const std::string& operator[](std::size_t index) const { return items_[index]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::string> items_;
  std::string separator_;
};

/// The non-empty parts between "|" characters.
std::vector<std::string> SplitBarList(std::string_view text);

/// ReplaceAll for strings of any kind of unit.
template <typename Unit>
std::basic_string<Unit> ReplaceAllUnits(std::basic_string_view<Unit> text, std::basic_string_view<Unit> from,
                                        std::basic_string_view<Unit> to) {
  std::basic_string<Unit> result;
  for (std::size_t at = 0; !from.empty() && (at = text.find(from)) != text.npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  result.append(text);
  return result;
}

/// Replaces every occurrence of `from`, from the left and without overlap. An empty `from` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// The text without the leading and trailing bytes that occur in `chars`.
std::string Trim(std::string_view text, std::string_view chars = kBlanks);

/// The text after the last "_"; empty when there is none.
std::string GetNameSuffix(std::string_view name);

/// The rest of a text that begins with the prefix; empty for any other text.
std::string TextAfterPrefix(std::string_view text, std::string_view prefix);

/// The integer that makes up the rest of the text after the prefix ("button_3" gives 3); -1 when there is none.
int ParseIntAfterPrefix(std::string_view text, std::string_view prefix);

/// Whether the text, blanks around it aside, is digits with an optional "-" in front.
bool IsIntegerText(std::string_view text);

/// The whole text as a hexadecimal number in CAPITALS (its low 32 bits); -1 when another byte occurs, 0 when empty.
int HexTextToInt(std::string_view text);

/// The prefix followed by the number in decimal.
std::string ConcatNumber(std::string_view prefix, int number);

/// The text up to its first NUL with the case of its ASCII letters changed. For all letters see core/case_map.h.
std::string ToLowerCase(std::string_view text);
std::string ToUpperCase(std::string_view text);

/// Whether the whole text matches the pattern, in which `many` stands for any run of bytes and `one` for any one byte.
/// Case counts. Allocates nothing.
bool WildcardMatch(std::string_view pattern, std::string_view text, char many = '*', char one = '.');

}  // namespace vendrel
