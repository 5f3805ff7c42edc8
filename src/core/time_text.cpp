/*
 * Writes moments by strftime-like patterns, and reads the date out of a time stamp. Both format
 * functions get calendar parts from the os clock and hand them to FormatTime, where Expand walks
 * the pattern and Convert writes each conversion. Convert tries the number table, then the
 * shorthands, whose patterns go back through Expand, and last its own switch. A nullopt anywhere
 * in that chain makes the whole text empty. The time stamp reader cuts fields off the front of one
 * string_view, so its calls must keep the order of the fields.
 */
#include "core/time_text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <optional>
#include <span>

#include "core/ascii.h"
#include "core/format_text.h"
#include "core/strings.h"
#include "os/clock.h"

// The patterns come from settings. The C library's strftime is not used, because it follows the host's locale, differs
// between systems, and on Windows may end the process over a conversion that it does not know.

namespace vendrel {
namespace {

constexpr std::size_t kMaxLength = 255;
constexpr std::size_t kShortNameLength = 3;
constexpr int kBaseYear = 1900;

constexpr std::array<std::string_view, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};

struct NumberConversion {
  char letter;
  std::string_view format;
  int (*value)(const std::tm& time);
};

// "%I" turns hour 0 into 12 and hour 13 into 1. "%u" turns Sunday from 0 into 7. "%U" counts weeks
// from the first Sunday: a Saturday with tm_yday 4 gives (4 + 7 - 6) / 7 = 0, and the Sunday after
// it (5 + 7 - 0) / 7 = 1. "%W" does the same from Monday.
constexpr NumberConversion kNumbers[] = {
    {'d', "%02d", [](const std::tm& t) { return t.tm_mday; }},
    {'e', "%2d", [](const std::tm& t) { return t.tm_mday; }},
    {'H', "%02d", [](const std::tm& t) { return t.tm_hour; }},
    {'I', "%02d", [](const std::tm& t) { return (t.tm_hour + 11) % 12 + 1; }},
    {'j', "%03d", [](const std::tm& t) { return t.tm_yday + 1; }},
    {'m', "%02d", [](const std::tm& t) { return t.tm_mon + 1; }},
    {'M', "%02d", [](const std::tm& t) { return t.tm_min; }},
    {'S', "%02d", [](const std::tm& t) { return t.tm_sec; }},
    {'u', "%d", [](const std::tm& t) { return (t.tm_wday + 6) % 7 + 1; }},
    {'U', "%02d", [](const std::tm& t) { return (t.tm_yday + 7 - t.tm_wday) / 7; }},
    {'w', "%d", [](const std::tm& t) { return t.tm_wday; }},
    {'W', "%02d", [](const std::tm& t) { return (t.tm_yday + 7 - (t.tm_wday + 6) % 7) / 7; }},
    {'y', "%02d", [](const std::tm& t) { return t.tm_year % 100; }},
    {'Y', "%d", [](const std::tm& t) { return t.tm_year + kBaseYear; }},
};

/// A conversion that stands for another pattern.
struct Shorthand {
  char letter;
  std::string_view pattern;
};

// A pattern may use other shorthands, as "%c" does, but must not lead back to itself, or Expand
// and Convert would recurse without end.
constexpr Shorthand kShorthands[] = {
    {'c', "%x %X"}, {'D', "%x"}, {'F', "%Y-%m-%d"}, {'h', "%b"},       {'n', "\n"},       {'r', "%I:%M:%S %p"},
    {'R', "%H:%M"}, {'t', "\t"}, {'T', "%X"},       {'x', "%m/%d/%y"}, {'X', "%H:%M:%S"},
};

/// A moment, and how a calendar shows it.
struct Moment {
  // Must be the same moment as `parts`, since UtcOffset takes the difference of the two.
  std::int64_t seconds;
  std::tm parts;
};

/// How far the calendar is ahead of UTC, as "+0130".
std::string UtcOffset(const Moment& moment) {
  namespace chrono = std::chrono;
  const std::tm& parts = moment.parts;
  const chrono::sys_days new_year = chrono::year(parts.tm_year + kBaseYear) / chrono::January / 1;
  const chrono::seconds shown = new_year.time_since_epoch() + chrono::days(parts.tm_yday) +
                                chrono::hours(parts.tm_hour) + chrono::minutes(parts.tm_min) +
                                chrono::seconds(parts.tm_sec);
  // The parts are counted as if they were UTC, so what remains is the offset. Moment 0 shown as
  // 19:00 on 31 December 1969 gives -18000 seconds, thus "-0500"; hh_mm_ss keeps the sign apart
  // from the hours and minutes.
  const chrono::hh_mm_ss offset(shown - chrono::seconds(moment.seconds));
  return FormatText("%c%02d%02d", offset.is_negative() ? '-' : '+', offset.hours().count(), offset.minutes().count());
}

std::optional<std::string> Expand(std::string_view pattern, const Moment& moment);

std::optional<std::string> Convert(char letter, bool padded, const Moment& moment) {
  const std::tm& parts = moment.parts;
  for (const NumberConversion& number : kNumbers) {
    if (number.letter == letter) return FormatText(padded ? number.format : "%d", number.value(parts));
  }
  for (const Shorthand& shorthand : kShorthands) {
    // `padded` is not passed on, so "%#D" writes the same as "%D".
    if (shorthand.letter == letter) return Expand(shorthand.pattern, moment);
  }
  // "%a" gives "Fri" and "%A" gives "Friday", as npos keeps the whole name.
  const std::size_t name_length = IsAsciiLower(letter) ? kShortNameLength : std::string_view::npos;
  switch (letter) {
    case 'a':
    case 'A':
      return std::string(kDays.at(parts.tm_wday).substr(0, name_length));
    case 'b':
    case 'B':
      return std::string(kMonths.at(parts.tm_mon).substr(0, name_length));
    case 'p':
      return parts.tm_hour < 12 ? "AM" : "PM";
    case 'z':
    case 'Z':
      return UtcOffset(moment);
    case '%':
      return "%";
    default:
      return std::nullopt;
  }
}

std::optional<std::string> Expand(std::string_view pattern, const Moment& moment) {
  std::string result;
  while (true) {
    result += TakeUntil(pattern, "%");
    if (!TakePrefix(pattern, "%")) return result;
    const bool padded = !TakePrefix(pattern, "#");  // "%#d" is how Windows drops the leading zero.
    // A pattern that ends in a lone "%" fails here, before front() could read an empty view.
    const auto text = pattern.empty() ? std::nullopt : Convert(pattern.front(), padded, moment);
    if (!text) return std::nullopt;
    result += *text;
    // Without this the letter would be copied as plain text too, and the second "%" of "%%" would
    // open another conversion.
    pattern.remove_prefix(1);
  }
}

std::string FormatTime(std::string_view pattern, std::int64_t seconds, const std::optional<std::tm>& parts) {
  if (!parts) return {};
  const std::optional<std::string> text = Expand(pattern, {seconds, *parts});
  // A text that is too long is dropped whole, not cut.
  return text && text->size() <= kMaxLength ? *text : std::string();
}

/// Cuts the next word off the text, and gives the position from 1 of the name that it abbreviates; else 0.
int TakeShortName(std::string_view& text, std::span<const std::string_view> names) {
  TakeRun(text, kWhiteSpace);
  const std::string word = ToLowerCase(TakeUntil(text, kWhiteSpace));
  // The word must be exactly the three letters: "sep" gives 9, while "Sept" and "September" give
  // 0.
  const auto found = std::ranges::find_if(
      names, [&word](std::string_view name) { return word == ToLowerCase(name.substr(0, kShortNameLength)); });
  return found == names.end() ? 0 : static_cast<int>(found - names.begin()) + 1;
}

/// Cuts the next number off the text; nothing when there is none within the limits.
std::optional<int> TakeNumber(std::string_view& text, int lowest, int highest) {
  TakeRun(text, kWhiteSpace);
  const std::string_view digits = TakeRun(text, kDecimalDigits);
  const int number = StringToInt(digits);
  if (digits.empty() || number < lowest || number > highest) return std::nullopt;
  return number;
}

bool TakeTimeOfDay(std::string_view& text) {
  // An hour of 0 passes, as the optional is tested for presence, not for its value. Second 60
  // leaves room for a leap second.
  return TakeNumber(text, 0, 23) && TakePrefix(text, ":") && TakeNumber(text, 0, 59) && TakePrefix(text, ":") &&
         TakeNumber(text, 0, 60);
}

}  // namespace

std::string FormatLocalTime(std::string_view pattern, std::int64_t seconds) {
  return FormatTime(pattern, seconds, os::LocalTime(seconds));
}

std::string FormatUtcTime(std::string_view pattern, std::int64_t seconds) {
  return FormatTime(pattern, seconds, os::UtcTime(seconds));
}

std::optional<std::string> TimestampToIsoDate(std::string_view text) {
  if (TakeShortName(text, kDays) == 0) return std::nullopt;
  const int month = TakeShortName(text, kMonths);
  const std::optional<int> day = TakeNumber(text, 1, 31);
  if (month == 0 || !day || !TakeTimeOfDay(text)) return std::nullopt;
  // The lower limit means four digits, so the year needs no padding below.
  const std::optional<int> year = TakeNumber(text, 1000, 9999);
  if (!year || *year == kBaseYear) return std::nullopt;
  return FormatText("%d-%02d-%02d", *year, month, *day);
}

}  // namespace vendrel
