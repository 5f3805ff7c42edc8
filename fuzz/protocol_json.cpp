// The platform's JSON: anything is read without harm, and what is read can be written, read again and written again
// to the same bytes. The one exception is the grammar's own: a double minus zero is written -0, which reads back as
// the integer 0.

#include "comm/openapi/json.h"
#include "fuzz/fuzz_target.h"

using namespace vendrel;

namespace {

bool EndsNumber(char c) {
  return c == ',' || c == ']' || c == '}';
}

/// The text with each number -0 outside strings written 0.
std::string WithoutMinusZero(std::string_view text) {
  std::string out;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') out += text[i++];
      in_string = c != '"';
    } else if (c == '"') {
      in_string = true;
    } else if (text.substr(i, 2) == "-0" && (i + 2 == text.size() || EndsNumber(text[i + 2]))) {
      continue;
    }
    if (i < text.size()) out += text[i];
  }
  return out;
}

}  // namespace

FUZZ_TARGET(input) {
  openapi::CVar tree;
  if (!openapi::ParseProtocolJson(input, tree)) return;
  const std::string written = openapi::WriteProtocolJson(tree);
  openapi::CVar again;
  if (!openapi::ParseProtocolJson(written, again)) fuzz::Fail("the written text cannot be read: " + written);
  const std::string rewritten = openapi::WriteProtocolJson(again);
  if (rewritten != written && rewritten != WithoutMinusZero(written)) {
    fuzz::Fail("written\n  " + written + "\nand after reading it back\n  " + rewritten);
  }
}
