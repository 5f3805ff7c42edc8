#include "os/resolver.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cerrno>
#include <new>

namespace vendrel::os {

std::optional<std::uint32_t> ResolveIpv4(const std::string& host) {
  const addrinfo hints{.ai_family = AF_INET};
  addrinfo* found = nullptr;
  const int failure = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  // A lookup that ran out of memory says nothing of the name.
  if (failure == EAI_MEMORY) throw std::bad_alloc();
  if (failure != 0) return std::nullopt;
  const std::uint32_t address = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
  freeaddrinfo(found);
  return address;
}

int LastSocketError() {
  return errno;
}

}  // namespace vendrel::os
