#include "os/resolver.h"

#include <gtest/gtest.h>

#include <new>

#ifndef _WIN32
#include <dlfcn.h>
#include <netdb.h>

namespace {

/// Whether this thread's lookups run out of memory.
thread_local bool lookups_run_out = false;

}  // namespace

// Stands in for the system's lookup, which it calls unless this thread's lookups run out of memory.
extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** found) {
  if (lookups_run_out) return EAI_MEMORY;
  using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
  static const auto system_lookup = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
  return system_lookup(node, service, hints, found);
}

namespace vendrel::os {
namespace {

TEST(Resolver, TellsALookupThatRanOutOfMemoryFromAnUnknownName) {
  constexpr std::uint32_t kLoopback = 0x7F000001;
  EXPECT_EQ(ResolveIpv4("127.0.0.1"), kLoopback);
  EXPECT_EQ(ResolveIpv4("no-such-host.invalid"), std::nullopt);
  lookups_run_out = true;
  EXPECT_THROW(ResolveIpv4("127.0.0.1"), std::bad_alloc);
  lookups_run_out = false;
}

}  // namespace
}  // namespace vendrel::os
#endif
