#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// What every fuzz target shares. A target defines FUZZ_TARGET(input) { ... } over the input as a text, and reports a
// fault through Fail, or by crashing.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

#define FUZZ_TARGET(input)                                                            \
  static void FuzzOne(std::string_view input);                                        \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    FuzzOne(std::string_view(reinterpret_cast<const char*>(data), size));             \
    return 0;                                                                         \
  }                                                                                   \
  static void FuzzOne(std::string_view input)

namespace vendrel::fuzz {

[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

/// The input cut at each `separator`; there is always at least one part.
inline std::vector<std::string> SplitInput(std::string_view input, char separator) {
  std::vector<std::string> parts;
  for (std::size_t end; (end = input.find(separator)) != input.npos; input.remove_prefix(end + 1)) {
    parts.emplace_back(input.substr(0, end));
  }
  parts.emplace_back(input);
  return parts;
}

}  // namespace vendrel::fuzz
