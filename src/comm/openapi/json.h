#pragma once

#include <string>
#include <string_view>

#include "comm/openapi/value.h"

/// The JSON text of the platform protocol. Peers depend on its exact grammar and bytes, which no JSON library has.
namespace vendrel::openapi {

/// How many objects and arrays a text may nest. Trees are copied, written and destroyed recursively.
inline constexpr int kMaxJsonDepth = 256;

/// Reads one document into `out`. On failure `out` is left untouched.
///
/// Beyond JSON: a zero byte ends the text, malformed UTF-8 is decoded leniently, strings may hold control characters,
/// white space may stand after a minus sign, integers wrap modulo 2^64, and a repeated name merges objects and appends
/// arrays.
bool ParseProtocolJson(std::string_view utf8, IVar& out);

/// The compact text of a value; equal trees give equal bytes. Members stand in byte order, a string ends at its first
/// zero byte, and a double has six significant digits. The empty value and a double that is not finite become null.
std::string WriteProtocolJson(const IVal& value);

}  // namespace vendrel::openapi
