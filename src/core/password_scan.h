#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/ascii.h"

// How the log's rule finds the passwords in a text (log_text.h), over any reading of it: the text as a browser reads
// it, or the text as the log shows it once its controls are escaped. Each reading gives the same rule.

namespace vendrel::password_scan {

/// Steps through a text one byte at a time, and is copied to look ahead. Positions grow as it advances.
template <typename R>
concept Reader = std::copyable<R> && requires(R reader, const R& seen) {
  { seen.AtEnd() } -> std::same_as<bool>;
  { seen.Peek() } -> std::same_as<char>;
  { seen.Position() } -> std::same_as<std::size_t>;
  reader.Advance();
};

/// A password to leave out: every byte after `mark`, its ":" or "=", up to `to`, its "@", its "&" or the end. It may
/// be empty, or hold only what a browser drops.
template <Reader R>
struct Password {
  R mark;
  R to;
};

/// Where a scan stands: what it reads next, and the end of the authority that this lies in, if any.
template <Reader R>
struct Scan {
  R at;
  std::optional<R> authority_end{};
};

inline constexpr std::string_view kPasswordName = "password=";
/// The schemes that a browser reads with an authority even when no slash follows their ":".
inline constexpr std::string_view kSpecialSchemes[] = {"http", "https", "ws", "wss", "ftp"};

/// Moves on to the last byte of `lower_word` when the text goes on with it in any case.
template <Reader R>
bool TakeWordToItsEnd(R& reader, std::string_view lower_word) {
  // Most bytes begin no word, and tell so before the reading is copied.
  if (reader.AtEnd() || AsciiToLower(reader.Peek()) != lower_word.front()) return false;
  R ahead = reader;
  for (std::size_t i = 1; i < lower_word.size(); ++i) {
    ahead.Advance();
    if (ahead.AtEnd() || AsciiToLower(ahead.Peek()) != lower_word[i]) return false;
  }
  reader = ahead;
  return true;
}

/// Moves past `lower_word` when the text goes on with it in any case.
template <Reader R>
bool TakeWord(R& reader, std::string_view lower_word) {
  if (!TakeWordToItsEnd(reader, lower_word)) return false;
  reader.Advance();
  return true;
}

/// Moves past a run of slashes and backslashes. True when the run holds two slashes in a row, which every scheme and
/// every base reads as the start of an authority.
template <Reader R>
bool TakeSlashes(R& reader, int& count) {
  bool slash_pair = false;
  bool after_slash = false;
  for (; !reader.AtEnd() && IsSlash(reader.Peek()); reader.Advance(), ++count) {
    const bool slash = reader.Peek() == '/';
    slash_pair = slash_pair || (slash && after_slash);
    after_slash = slash;
  }
  return slash_pair;
}

/// An authority: where it begins, and whether a backslash ends it as it does for a special scheme.
template <Reader R>
struct Authority {
  R begin;
  bool backslash_ends;
};

/// The authority that begins at `at`, as a browser finds one: behind a special scheme's ":" and any slashes, or behind
/// two slashes or backslashes at least. After "//" a scheme that is not special, or such a base, reads a backslash as
/// part of the authority.
template <Reader R>
std::optional<Authority<R>> FindAuthority(const R& at) {
  constexpr std::string_view kFirstBytes = "hwf/\\";
  if (kFirstBytes.find(AsciiToLower(at.Peek())) == std::string_view::npos) return std::nullopt;
  R ahead = at;
  bool special = false;
  for (const std::string_view scheme : kSpecialSchemes) {
    R after = at;
    if (TakeWord(after, scheme) && TakeWord(after, ":")) {
      ahead = after;
      special = true;
      break;
    }
  }
  int slashes = 0;
  const bool slash_pair = TakeSlashes(ahead, slashes);
  if (!special && slashes < 2) return std::nullopt;
  return Authority<R>{ahead, !slash_pair};
}

/// The authority's end, and the password of its user part: what stands between the first ":" and the last "@".
template <Reader R>
struct UserPart {
  R end;
  std::optional<Password<R>> password;
};

template <Reader R>
UserPart<R> ReadUserPart(const Authority<R>& authority) {
  std::optional<R> colon;
  std::optional<R> last_at;
  R end = authority.begin;
  for (; !end.AtEnd(); end.Advance()) {
    const char c = end.Peek();
    if (c == '/' || c == '?' || c == '#' || (c == '\\' && authority.backslash_ends)) break;
    if (c == ':' && !colon) {
      colon = end;
    } else if (c == '@' && colon) {
      last_at = end;
    }
  }
  if (!last_at) return {end, std::nullopt};
  return {end, Password<R>{*colon, *last_at}};
}

/// The value after a "password=": up to the next "&" or the end, and no further than the authority that it lies in,
/// so that leaving it out joins nothing to that authority.
template <Reader R>
R FindValueEnd(const Scan<R>& scan, R end) {
  const auto in_authority = [&] { return scan.authority_end && end.Position() < scan.authority_end->Position(); };
  while (!end.AtEnd() && end.Peek() != '&' && (!scan.authority_end || in_authority())) end.Advance();
  return end;
}

/// The next password from where the scan stands, which it then stands after; none when the text has no more. An
/// authority is read once: the starts that seem to lie inside it begin no authority of their own, since that could
/// hold no password that its own does not cover. So the scan takes time in proportion to the text.
template <Reader R>
std::optional<Password<R>> NextPassword(Scan<R>& scan) {
  while (!scan.at.AtEnd()) {
    if (scan.authority_end && scan.at.Position() >= scan.authority_end->Position()) scan.authority_end.reset();
    R name_end = scan.at;
    if (TakeWordToItsEnd(name_end, kPasswordName)) {
      R value = name_end;
      value.Advance();
      scan.at = FindValueEnd(scan, value);
      return Password<R>{name_end, scan.at};
    }
    const std::optional<Authority<R>> authority = scan.authority_end ? std::nullopt : FindAuthority(scan.at);
    if (!authority) {
      scan.at.Advance();
      continue;
    }
    const UserPart<R> user_part = ReadUserPart(*authority);
    scan.authority_end = user_part.end;
    if (!user_part.password) {
      scan.at = authority->begin;
      continue;
    }
    scan.at = user_part.password->to;
    return user_part.password;
  }
  return std::nullopt;
}

}  // namespace vendrel::password_scan
