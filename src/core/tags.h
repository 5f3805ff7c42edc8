#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/var.h"

// Texts with tags. A tag is a name in square brackets, with optional modifiers that are applied from left to right:
// "[amount]", "[name|uppercase:tr]", "[n|float|multiply:0.5|string_format:%.1f]". There is no escape and no nesting.

namespace vendrel {

class CFormatAmountStruct;

/// The values of tags, by name.
using TagValues = std::map<std::string, std::string>;

/// The tags whose final values, once their modifiers have had them, are written in the form that the text around them
/// needs, such as EscapeXmlEntities for HTML. Escaping earlier would let a modifier change the escapes: uppercase
/// turns "&apos;" into "&APOS;".
struct EscapedTags {
  std::string (*escape)(std::string_view) = nullptr;
  std::set<std::string, std::less<>> names;

  /// The value as this tag is written.
  std::string Written(std::string_view name, std::string_view value) const;
};

/// Supplies the texts of tags.
class ITagReplacer {
 public:
  /// The text for a tag, given all that stands between its brackets; nothing leaves the tag as it is written.
  virtual std::optional<std::string> ReplaceTag(const std::string& body) = 0;

 protected:
  ~ITagReplacer() = default;
};

/// The replacer over one value or a map of values, which knows the modifiers: "uppercase", "lowercase" and "capitalize"
/// (argument: a language), "int", "float", "multiply" (a factor), "string_format" (a FormatText format) and "currency"
/// (an amount style). Others are skipped. A chain that ends on a number, such as "[n|int]", gives the empty text.
class CTextFormatter final : public ITagReplacer {
 public:
  /// Every tag, whatever its name, gives this value, as the modifiers of earlier tags have left it. `amounts` must
  /// outlive the formatter; without it "currency" does nothing.
  explicit CTextFormatter(std::string_view value, const CFormatAmountStruct* amounts = nullptr);

  /// Tags are looked up by name. An unknown tag stays as written; with modifiers it counts as the empty text. The
  /// tags that `escaped` names are escaped last.
  explicit CTextFormatter(TagValues values, EscapedTags escaped = {});

  std::optional<std::string> ReplaceTag(const std::string& body) override;

 private:
  void ApplyModifier(std::string_view modifier);

  void Uppercase(std::string_view language);
  void Lowercase(std::string_view language);
  void Capitalize(std::string_view language);
  void StringFormat(std::string_view format);
  void ToInt(std::string_view);
  void ToFloat(std::string_view);
  void Multiply(std::string_view factor);
  void Currency(std::string_view style);

  const CFormatAmountStruct* amounts_ = nullptr;
  CQMVar value_;
  std::optional<TagValues> values_;  ///< Absent in a formatter over one value.
  EscapedTags escaped_;
};

/// The text with every tag that the replacer knows replaced. Replacements are not searched for tags again.
std::string ReplaceTags(std::string_view text, ITagReplacer& replacer);

/// Fills in the tags that have these names, the ones that `escaped` names escaped after their modifiers.
std::string FormatWithTags(std::string_view text, const TagValues& values, const EscapedTags& escaped = {});

/// Fills in the tags of one name.
std::string FormatWithTag(std::string_view text, std::string_view name, std::string_view value);

/// Fills in every tag, whatever its name, with one value.
std::string FormatWithValue(std::string_view text, std::string_view value);

}  // namespace vendrel
