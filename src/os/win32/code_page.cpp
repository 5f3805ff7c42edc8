#include "os/code_page.h"

#include <windows.h>

#include <string_view>

namespace vendrel::os {
namespace {

constexpr int kUpToNul = -1;

}  // namespace

// No flags are passed, so the best-fit letters stay on: stored password hashes may rely on them.

std::u16string DecodeCodePage(const std::string& text, unsigned code_page) {
  const int length = MultiByteToWideChar(code_page, 0, text.c_str(), kUpToNul, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(code_page, 0, text.c_str(), kUpToNul, wide.data(), length);
  const std::wstring_view result = wide.c_str();
  return {result.begin(), result.end()};
}

std::string EncodeCodePage(const std::u16string& text, unsigned code_page) {
  const std::wstring wide(text.begin(), text.end());
  const int length = WideCharToMultiByte(code_page, 0, wide.c_str(), kUpToNul, nullptr, 0, ".", nullptr);
  if (length <= 0) return {};
  std::string bytes(length, '\0');
  WideCharToMultiByte(code_page, 0, wide.c_str(), kUpToNul, bytes.data(), length, ".", nullptr);
  return bytes.c_str();
}

}  // namespace vendrel::os
