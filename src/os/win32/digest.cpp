#include "os/digest.h"

#include <windows.h>
// <bcrypt.h> needs the types of <windows.h>.
#include <bcrypt.h>

#include <memory>
#include <stdexcept>

namespace vendrel::os {
namespace {

struct ProviderCloser {
  void operator()(BCRYPT_ALG_HANDLE provider) const { BCryptCloseAlgorithmProvider(provider, 0); }
};

struct HashDestroyer {
  void operator()(BCRYPT_HASH_HANDLE hash) const { BCryptDestroyHash(hash); }
};

struct Method {
  LPCWSTR name;
  ULONG digest_size;
};

Method MethodOf(DigestAlgorithm algorithm) {
  switch (algorithm) {
    case DigestAlgorithm::Md5:
      return {BCRYPT_MD5_ALGORITHM, 16};
    case DigestAlgorithm::Sha1:
      return {BCRYPT_SHA1_ALGORITHM, 20};
    case DigestAlgorithm::Sha512:
      return {BCRYPT_SHA512_ALGORITHM, 64};
  }
  return {};
}

void Check(NTSTATUS status) {
  if (!BCRYPT_SUCCESS(status)) throw std::runtime_error("The system refuses the digest algorithm");
}

}  // namespace

std::string Digest(DigestAlgorithm algorithm, std::string_view bytes) {
  const Method method = MethodOf(algorithm);
  BCRYPT_ALG_HANDLE provider = nullptr;
  Check(BCryptOpenAlgorithmProvider(&provider, method.name, nullptr, 0));
  const std::unique_ptr<void, ProviderCloser> provider_owner(provider);

  BCRYPT_HASH_HANDLE hash = nullptr;
  Check(BCryptCreateHash(provider, &hash, nullptr, 0, nullptr, 0, 0));
  const std::unique_ptr<void, HashDestroyer> hash_owner(hash);

  // The input is only read, although its parameter is not const.
  auto* input = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data()));
  Check(BCryptHashData(hash, input, static_cast<ULONG>(bytes.size()), 0));

  std::string digest(method.digest_size, '\0');
  Check(BCryptFinishHash(hash, reinterpret_cast<PUCHAR>(digest.data()), method.digest_size, 0));
  return digest;
}

}  // namespace vendrel::os
