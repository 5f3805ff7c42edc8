#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vendrel::os {

/// The IPv4 address, in host byte order, of a dotted address or of a host name (its first); nothing for an unknown
/// name. Blocks during the lookup. Throws std::bad_alloc when the lookup ran out of memory.
std::optional<std::uint32_t> ResolveIpv4(const std::string& host);

/// The system's code for the calling thread's last failed socket call.
int LastSocketError();

}  // namespace vendrel::os
