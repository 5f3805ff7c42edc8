// The skin's objects and properties, which the host's skin designers write. They change before the module starts, at
// the input's step "start" or after its last step; the steps after "start" act on the started module.

#include "fuzz/fuzz_target.h"
#include "fuzz/module_run.h"

FUZZ_TARGET(input) {
  vendrel::fuzz::PlayAgainstModule(input,
                                   {.words = {"property", "add", "remove", "click", "resize"}, .before_start = true});
}
