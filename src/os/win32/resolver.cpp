#include "os/resolver.h"

#include <winsock2.h>

#include <new>

namespace vendrel::os {

std::optional<std::uint32_t> ResolveIpv4(const std::string& host) {
  if (const auto dotted = inet_addr(host.c_str()); dotted != INADDR_NONE) return ntohl(dotted);

  // Windows Sockets counts its users, so this does not disturb the host application's use of it.
  WSADATA sockets;
  if (WSAStartup(MAKEWORD(2, 2), &sockets) != 0) return std::nullopt;
  std::optional<std::uint32_t> address;
  const hostent* entry = gethostbyname(host.c_str());
  if (entry && entry->h_addr_list[0]) address = ntohl(reinterpret_cast<const in_addr*>(entry->h_addr_list[0])->s_addr);
  // A lookup that ran out of memory says nothing of the name.
  const bool out_of_memory = !entry && WSAGetLastError() == WSA_NOT_ENOUGH_MEMORY;
  WSACleanup();
  if (out_of_memory) throw std::bad_alloc();
  return address;
}

int LastSocketError() {
  return WSAGetLastError();
}

}  // namespace vendrel::os
