#pragma once

#include <string>
#include <string_view>

#include "sandbox/common/error.h"
#include "sandbox/common/var.h"

// JSON as the sandbox reads and writes it. An array is a map whose children are named "0", "1" and so on; true and
// false are 1 and 0. There are two additions: comments from "//" to the end of the line, and `raw texts` in back
// quotes, which have no escapes and keep scripts and embedded JSON readable.

namespace vendrel::sandbox {

/// The value that the whole text holds. Throws Error with the line and column of the fault; one that ends too early
/// says so, naming the text as `whole` ("file", say).
Var ParseJson(std::string_view text, std::string_view whole = "text");

/// Takes one value off the front of the text. Throws Error as ParseJson does.
Var TakeJson(std::string_view& text, std::string_view whole = "text");

/// The value on one line, without blanks, members in byte order.
std::string ToJson(const IQMVar& value);

/// The text in double quotes; in back quotes where that spares it every escape.
std::string Quote(std::string_view text);

}  // namespace vendrel::sandbox
