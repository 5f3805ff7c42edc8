#pragma once

#include <span>
#include <string>
#include <string_view>

// What a text may look like once it leaves the module for the host's log or for an event tracker.

namespace vendrel {

/// The text without passwords: the value after each "password=", whatever the case of its letters, is dropped up to
/// the next "&" or the end, and so is the password in an address's user part ("ftp://user:secret@host" gives
/// "ftp://user:@host"), in every form that a browser reads as one: behind "//" or a ":" and any slashes, a backslash
/// counting as a slash ("//user:secret@host", "https:/user:secret@host", "http:\\user:secret@host"). The names and the
/// rest stay as they are.
std::string WithoutPasswords(std::string_view text);

/// The one rule for every text on its way to the host's log or to a tracker: WithoutPasswords, and then every byte
/// that could break the line, move a terminal or not be read as UTF-8 written in a visible form. A C0 control
/// character or DEL becomes \r, \n, \t or \xHH; a C1 control character, U+2028 and U+2029 become \uHHHH; a byte that
/// begins no well-formed UTF-8 sequence becomes \xHH. Ordinary text, backslashes included, is left as it is. What
/// comes out passes through unchanged a second time. Safe on any thread.
std::string LoggableText(std::string_view text);

/// The same into a buffer, closed with a NUL and cut, where it must be, before a whole character or escape. Allocates
/// nothing, for lines written when memory may have run out. An empty buffer is left alone.
void LoggableText(std::string_view text, std::span<char> line) noexcept;

}  // namespace vendrel
