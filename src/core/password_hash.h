#pragma once

#include <string>

namespace vendrel {

class IQMVar;

/// A password in the form that the operator's back end stores. Every byte of every scheme is fixed by stored hashes.
///
/// `params` is a map; a missing child reads as empty or 0:
///   "type"                        the scheme's name, compared exactly
///   "codepage"                    unless 0, `text` is first converted from UTF-8 to this Windows code page
///   "padding", "paddingchar"      it is then padded to this many bytes, with this byte (or the byte 0)
///   "username", "password", "salt"  what the salted schemes hash in place of `text`
///   "maxlength"                   when positive, the result is cut to this many bytes
///
/// An empty or unknown scheme is the configuration without a hash: the result is the converted and padded text itself.
/// The result of "sha512" is raw bytes and may hold the byte 0.
std::string ComputePasswordHash(const IQMVar& params, const std::string& text);

/// The digest behind the "hwj" schemes, of a text in the system's ANSI code page. Only its first 30 characters count.
std::string HwjDigest(const std::string& text);

/// The decimal codes of the bytes, joined, read as one number and written in capital hexadecimal: "AB" gives 6566,
/// which is "19A6".
std::string DecimalCodesHex(const std::string& text);

}  // namespace vendrel
