// Game-server packets, classic and platform, and answers to the module's own requests, as the hub delivers them.

#include "fuzz/fuzz_target.h"
#include "fuzz/module_run.h"

FUZZ_TARGET(input) {
  vendrel::fuzz::PlayAgainstModule(
      input, {.words = {"packet", "packet-for", "pending-packet", "platform", "reply", "notify"}});
}
