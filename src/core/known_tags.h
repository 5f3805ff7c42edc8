#pragma once

#include <string>
#include <string_view>

#include "core/tags.h"

namespace vendrel {

/// FormatWithTags for a template whose brackets are not all meant for this pass, such as a page with scripts: whatever
/// has none of these names stays as written, even when it looks as if it had modifiers (`a[i||0]`).
std::string FormatKnownTags(std::string_view text, const TagValues& values, const EscapedTags& escaped = {});

}  // namespace vendrel
