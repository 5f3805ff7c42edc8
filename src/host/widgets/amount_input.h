#pragma once

#include <string_view>

#include "core/amount_text.h"
#include "host/host_owner.h"

namespace vendrel {

/// Reads an amount that the player typed, in the format in which the owner shows the session's currency. Test `ok`:
/// a malformed text still gives the digits that were read. A currency that is not shown with two decimals reads as 0,
/// not ok.
ParsedAmount ParseAmountInput(IHostOwner& owner, std::string_view text);

/// ParseAmountInput in which "," and "." both are the decimal separator, whatever the currency uses them for. For a
/// currency that is not shown with two decimals it reads a bare number.
ParsedAmount ParseAmountInputWithAnyDecimalMark(IHostOwner& owner, std::string_view text);

}  // namespace vendrel
