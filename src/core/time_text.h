#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vendrel {

/// Writes a moment, in seconds since 1970, by a strftime pattern ("%H:%M:%S"), with English names in every locale.
/// Gives the empty text when the moment is out of range, the pattern has an unknown conversion or the result is longer
/// than 255 bytes.
std::string FormatLocalTime(std::string_view pattern, std::int64_t seconds);
std::string FormatUtcTime(std::string_view pattern, std::int64_t seconds);

}  // namespace vendrel
