/*
 * Reads the JSON catalogue into a two-level list of issues and looks entries up by index.
 */
#include "features/report_issue/issue_catalogue.h"

#include <cstddef>
#include <utility>

#include "host/strict_json.h"

namespace vendrel {
namespace {

const Json::Value& ItemsOf(const Json::Value& entry) {
  return JsonArray(JsonMember(entry, "items"));
}

IssueItem ReadIssue(const Json::Value& entry) {
  return {JsonText(JsonMember(entry, "name")), JsonInt(JsonMember(entry, "code")), {}};
}

}  // namespace

void ParseIssueCatalogue(std::string_view text, IssueCatalogue& catalogue) {
  if (text.empty()) return;
  catalogue.issues.clear();
  const auto document = ParseStrictJson(text);
  if (!document) return;

  for (const Json::Value& entry : ItemsOf(*document)) {
    // The reference stays valid through the inner loop, which adds only to this issue's own list.
    // Sub-issues are read without their own "items", so the depth ends at two.
    IssueItem& issue = catalogue.issues.emplace_back(ReadIssue(entry));
    for (const Json::Value& sub_entry : ItemsOf(entry)) issue.items.push_back(ReadIssue(sub_entry));
  }
  catalogue.free_text = JsonBool(JsonMember(*document, "freeText"));
}

IssueItem* FindIssue(std::vector<IssueItem>& list, int index) {
  // The sign is tested first, so kNoIssue gives null and the cast never sees a negative index.
  return index >= 0 && std::cmp_less(index, list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace vendrel
