#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// What a text may look like once it leaves the module for the host's log or for an event tracker.

namespace vendrel {

/// The text without passwords, by a rule that errs toward leaving out (password_scan.h): whatever a browser or a URL
/// library could read as a password, in the text as written or with the log's escapes undone, goes. So the value
/// after each "password=", whatever the case of its letters, goes up to the next "&" or the end, and so does the
/// password in an address's user part ("ftp://user:secret@host" gives "ftp://user:@host"), in every form that either
/// reader takes for one, as an address or against a page's address: behind "http", "https", "ws", "wss" or "ftp" and a
/// ":", with or without slashes ("https:user:secret@host"); behind any scheme's ":" and a slash ("foo:/user:secret@h");
/// behind two slashes or more, a backslash counting as a slash ("http:\\user:secret@host"); wherever such a start
/// stands, also inside another authority. The rule reads past a tab, CR or LF wherever it stands, and past its
/// percent-encoding too. A user part runs on, across blanks, controls, backslashes and further "@"s, up to the first
/// "/", "?" or "#"; its password runs from its first ":" to its last "@". A "password=" in an authority ends where the
/// authority does. The names and the rest stay as they are, and the result passes through unchanged a second time.
/// Safe on any thread.
std::string WithoutPasswords(std::string_view text);

/// The one rule for every text on its way to the host's log or to a tracker: WithoutPasswords, and then every byte
/// that could break the line, move a terminal or not be read as UTF-8 written in a visible form. A C0 control
/// character or DEL becomes \r, \n, \t or \xHH; a C1 control character, U+2028 and U+2029 become \uHHHH; a byte that
/// begins no well-formed UTF-8 sequence becomes \xHH. Ordinary text, backslashes included, is left as it is. The
/// passwords go from what the log shows, read as written, where the backslash of an escape reads as a slash, and read
/// with every escape undone, also those that the text itself wrote. What comes out passes through unchanged a second
/// time. Safe on any thread.
std::string LoggableText(std::string_view text);

/// The same, cut where it must be to at most `most_bytes` bytes, before a whole character or escape. This is the one
/// way to shorten a text for the log or a tracker: the cut comes after the passwords are dropped, so that it cannot
/// end a user part before its "@" and leave its password to show.
std::string LoggableText(std::string_view text, std::size_t most_bytes);

/// A line joined from pieces, each from outside having passed LoggableText, without the password of any user part that
/// only the joining makes, such as "http://ann:" and "s3cret" in one piece and "@host" in the next, read as written
/// and with the escapes undone, by the rule of WithoutPasswords. A "password=" is left alone, since its value is gone
/// from its own piece already and so ends there. Works in place and allocates nothing; gives the line's new length.
std::size_t WithoutJoinedPasswords(std::span<char> line) noexcept;

/// The same into a buffer, closed with a NUL and cut as above to what it can hold. Allocates nothing, for lines
/// written when memory may have run out: a text that the log shows in more than 4 KiB is cut there first, and a user
/// part that this cut leaves open loses all after its ":". An empty buffer is left alone.
void LoggableText(std::string_view text, std::span<char> line) noexcept;

}  // namespace vendrel
