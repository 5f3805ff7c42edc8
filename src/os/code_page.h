#pragma once

#include <string>

// The system's conversion of Windows code pages. Both directions read their text up to its first NUL and give the
// empty text for a page that the system does not know. Page 0 is the ANSI code page, which is 1252 outside Windows.

namespace vendrel::os {

std::u16string DecodeCodePage(const std::string& text, unsigned code_page);

/// A character that the page lacks becomes ".". Windows alone first tries a letter that looks like it.
std::string EncodeCodePage(const std::u16string& text, unsigned code_page);

}  // namespace vendrel::os
