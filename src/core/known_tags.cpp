#include "core/known_tags.h"

namespace vendrel {
namespace {

class KnownTagReplacer final : public ITagReplacer {
 public:
  KnownTagReplacer(const TagValues& values, const EscapedTags& escaped)
      : values_(values), formatter_(values, escaped) {}

  std::optional<std::string> ReplaceTag(const std::string& body) override {
    if (!values_.contains(body.substr(0, body.find('|')))) return std::nullopt;
    return formatter_.ReplaceTag(body);
  }

 private:
  const TagValues& values_;
  CTextFormatter formatter_;
};

}  // namespace

std::string FormatKnownTags(std::string_view text, const TagValues& values, const EscapedTags& escaped) {
  KnownTagReplacer replacer(values, escaped);
  return ReplaceTags(text, replacer);
}

}  // namespace vendrel
