// What the module's Flash movies call, and what their calls into a movie give back.

#include "fuzz/fuzz_target.h"
#include "fuzz/module_run.h"

FUZZ_TARGET(input) {
  vendrel::fuzz::PlayAgainstModule(input, {.words = {"flash-call", "flash-result", "flash-answer"}});
}
