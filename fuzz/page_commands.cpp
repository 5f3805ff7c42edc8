// What the module's pages send it: commands, loads, calls of its native functions and texts.

#include "fuzz/fuzz_target.h"
#include "fuzz/module_run.h"

FUZZ_TARGET(input) {
  vendrel::fuzz::PlayAgainstModule(
      input, {.words = {"command", "page-created", "page-load", "page-call", "page-text", "page-result"}});
}
