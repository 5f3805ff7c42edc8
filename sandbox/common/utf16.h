#pragma once

#include <string>
#include <string_view>

namespace vendrel::sandbox {

/// Meant for well-formed text; anything else gives some result, safely.
std::u16string ToUtf16(std::string_view text);

/// A lone surrogate is written like any other unit.
std::string ToUtf8(std::u16string_view text);

}  // namespace vendrel::sandbox
