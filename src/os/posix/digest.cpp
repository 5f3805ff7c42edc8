#include "os/digest.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace vendrel::os {
namespace {

const EVP_MD* Method(DigestAlgorithm algorithm) {
  switch (algorithm) {
    case DigestAlgorithm::Md5:
      return EVP_md5();
    case DigestAlgorithm::Sha1:
      return EVP_sha1();
    case DigestAlgorithm::Sha512:
      return EVP_sha512();
  }
  return nullptr;
}

}  // namespace

std::string Digest(DigestAlgorithm algorithm, std::string_view bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, Method(algorithm), nullptr) != 1) {
    throw std::runtime_error("The system refuses the digest algorithm");
  }
  return {digest.begin(), digest.begin() + size};
}

}  // namespace vendrel::os
