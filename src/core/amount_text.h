#pragma once

#include <cstdint>
#include <string_view>

// Amounts that a player types or a page sends.

namespace vendrel {

struct ParsedAmount {
  /// Minor units, as far as the text could be read, even when it is not `ok`; the largest int64 when it is too large.
  std::int64_t amount = 0;
  /// Whether the text was well formed and had at most two decimals.
  bool ok = false;
};

/// Reads an unsigned amount in the display format of a currency. Prefix and suffix may be left out, the sizes of the
/// groups are not checked, and only separators of one byte ever match. The empty text is a well-formed 0.
ParsedAmount ParseAmountText(std::string_view text, std::string_view prefix, std::string_view suffix,
                             std::string_view group_separator, std::string_view decimal_separator);

/// Whether the text is a plain amount: an optional "+", digits, and a "." with at most two decimals, between optional
/// blanks. Any of these may be missing ("7." and ".5" pass), but the empty text is invalid.
bool IsValidAmountText(std::string_view text);

}  // namespace vendrel
