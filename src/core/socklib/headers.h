#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "os/http_transport.h"

// The header lines that a transfer sends, and what it reads from those of the answer.

namespace vendrel::socklib {

/// The header lines of a request, each ending in "\n".
std::string request_headers(bool post, std::int64_t offset);

/// The length of a body that starts at `offset`, as the answer frames it; nothing when the body runs to its end. With
/// an offset above 0 the length is always known: `transfer_error` is thrown unless Content-Range agrees with the offset
/// and with Content-Length, where that gives a length other than 0.
std::optional<std::int64_t> body_length(const os::HttpRequest& answer, std::int64_t offset);

/// Whether the server says, in so many words, that the connection stays open.
bool keeps_alive(const os::HttpRequest& answer);

/// The quoted file name of Content-Disposition.
std::optional<std::string> offered_file_name(const os::HttpRequest& answer);

}  // namespace vendrel::socklib
