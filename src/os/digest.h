#pragma once

#include <string>
#include <string_view>

namespace vendrel::os {

enum class DigestAlgorithm { Md5, Sha1, Sha512 };

/// The raw digest of `bytes`. Any thread. Throws std::runtime_error when the system refuses the algorithm, as one in
/// FIPS mode may: no text could stand in for a password's hash.
std::string Digest(DigestAlgorithm algorithm, std::string_view bytes);

}  // namespace vendrel::os
