#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vendrel {

/// Stands for "none" where an index into a list of issues is expected.
inline constexpr int kNoIssue = -1;

/// A problem that the player can pick.
struct IssueItem {
  std::string name;
  int code = 0;
  std::vector<IssueItem> items;  ///< The more specific problems of a main issue.
};

/// What the game server lets the player report.
struct IssueCatalogue {
  std::vector<IssueItem> issues;
  bool free_text = false;  ///< The player may add a description.
};

/// Replaces the catalogue by that of a JSON document {"freeText", "items": [{"code", "name", "items"}]}. A member of
/// the wrong kind reads as a missing one. The empty text changes nothing; a malformed one only empties the list.
void ParseIssueCatalogue(std::string_view text, IssueCatalogue& catalogue);

/// The entry at that index; null when there is none.
IssueItem* FindIssue(std::vector<IssueItem>& list, int index);

}  // namespace vendrel
