#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vendrel {

/// Writes a moment, in seconds since 1970, by a strftime pattern ("%H:%M:%S"), with English names in every locale.
/// Gives the empty text when the moment is out of range, the pattern has an unknown conversion or the result is longer
/// than 255 bytes.
std::string FormatLocalTime(std::string_view pattern, std::int64_t seconds);
std::string FormatUtcTime(std::string_view pattern, std::int64_t seconds);

/// The day of a time stamp such as "Fri Sep 13 10:11:12 2013", as "2013-09-13". Names may be in any case, white space
/// of any length may stand between the fields, and what follows the year is ignored. Nothing for any other text, and
/// for the year 1900, which is what a time that was never set shows.
std::optional<std::string> TimestampToIsoDate(std::string_view text);

}  // namespace vendrel
