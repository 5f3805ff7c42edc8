#include "core/known_tags.h"

namespace vendrel {
namespace {

class KnownTagReplacer final : public ITagReplacer {
 public:
  explicit KnownTagReplacer(const TagValues& values) : values_(values), formatter_(values) {}

  std::optional<std::string> ReplaceTag(const std::string& body) override {
    if (!values_.contains(body.substr(0, body.find('|')))) return std::nullopt;
    return formatter_.ReplaceTag(body);
  }

 private:
  const TagValues& values_;
  CTextFormatter formatter_;
};

}  // namespace

std::string FormatKnownTags(std::string_view text, const TagValues& values) {
  KnownTagReplacer replacer(values);
  return ReplaceTags(text, replacer);
}

}  // namespace vendrel
