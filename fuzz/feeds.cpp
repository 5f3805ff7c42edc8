// The JSON feeds: the hub's game master feed, which a click shows, and the spec of a generic message box, which a Flash
// movie or a page hands over.

#include "fuzz/fuzz_target.h"
#include "fuzz/module_run.h"

FUZZ_TARGET(input) {
  vendrel::fuzz::PlayAgainstModule(input, {.words = {"game-master", "flag", "click", "flash-call", "command"}});
}
