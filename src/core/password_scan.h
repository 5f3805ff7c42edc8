#pragma once

#include <cstddef>
#include <span>

// How the log's rule finds and leaves out the passwords in a text (log_text.h). It errs toward leaving out: whatever a
// browser or a URL library could take for a password, in the text as written or with the log's escapes undone, goes.

namespace vendrel::password_scan {

struct Options {
  bool names = true;  ///< Whether the value after a "password=" goes too, or only the password of a user part.
  /// The text was cut off: a user part still open at its end may go on to an "@" that is not there, so all of it after
  /// its ":" goes.
  bool open_end = false;
};

/// Leaves out every password in the first `length` bytes of `text`, in place, and gives the new length. What is left
/// holds none by either reading, so a second call changes nothing. Allocates nothing; safe on any thread.
///
/// The rule: an authority may begin behind a run of two slashes or backslashes, behind a scheme's ":" and a slash, and
/// behind "http", "https", "ws", "wss" or "ftp" and a ":" with or without slashes, wherever these stand, also inside
/// another authority, and whatever the case of their letters. It ends at the next "/", "?" or "#". Of all the
/// authorities that end there, the one that begins first loses all between its first ":" and its last "@". A tab, CR
/// or LF counts as absent wherever it stands, and so does its percent-encoding. The value after a "password=" goes up
/// to the next "&", or to the end of the authority that it stands in, or to the end.
std::size_t LeaveOutPasswords(std::span<char> text, const Options& options) noexcept;

}  // namespace vendrel::password_scan
