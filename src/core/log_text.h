#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// What a text may look like once it leaves the module for the host's log or for an event tracker.

namespace vendrel {

/// The text without passwords: the value after each "password=", whatever the case of its letters, is dropped up to
/// the next "&" or the end, and so is the password in an address's user part ("ftp://user:secret@host" gives
/// "ftp://user:@host"), in every form that a browser reads as one, whether as an address or against a page's address:
/// behind "http", "https", "ws", "wss" or "ftp" and a ":", with or without slashes ("https:user:secret@host"), and
/// behind two slashes or more ("//user:secret@host"), a backslash counting as a slash ("http:\\user:secret@host").
/// As a browser does, the rule reads past a tab, CR or LF wherever it stands, and past its percent-encoding too. The
/// user part runs on, across blanks, controls and further "@"s, up to the first "/", "?" or "#"; a backslash ends it
/// too, unless a "//" led to it, after which an address that is not special reads on. Its password runs from its first
/// ":" to its last "@". A "password=" in an authority ends where the authority does. The names and the rest stay as
/// they are, and the result passes through unchanged a second time. Safe on any thread.
std::string WithoutPasswords(std::string_view text);

/// The one rule for every text on its way to the host's log or to a tracker: WithoutPasswords, and then every byte
/// that could break the line, move a terminal or not be read as UTF-8 written in a visible form. A C0 control
/// character or DEL becomes \r, \n, \t or \xHH; a C1 control character, U+2028 and U+2029 become \uHHHH; a byte that
/// begins no well-formed UTF-8 sequence becomes \xHH. Ordinary text, backslashes included, is left as it is. Since the
/// backslash of an escape reads as a slash, a password that only the escapes would show is dropped as well. What
/// comes out passes through unchanged a second time. Safe on any thread.
std::string LoggableText(std::string_view text);

/// The same, cut where it must be to at most `most_bytes` bytes, before a whole character or escape. This is the one
/// way to shorten a text for the log or a tracker: the cut comes after the passwords are dropped, so that it cannot
/// end a user part before its "@" and leave its password to show.
std::string LoggableText(std::string_view text, std::size_t most_bytes);

/// The same into a buffer, closed with a NUL and cut as above to what it can hold. Allocates nothing, for lines
/// written when memory may have run out. An empty buffer is left alone.
void LoggableText(std::string_view text, std::span<char> line) noexcept;

}  // namespace vendrel
