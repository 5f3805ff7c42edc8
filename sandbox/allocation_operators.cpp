// The program's operator new, through which sandbox/common/allocation_faults.h sees every allocation, and its realloc,
// through which it sees the blocks that the module's own code asks of the C library (the module calls neither malloc
// nor calloc). On Linux the module's library binds to them too, since the program exports them. Each one forwards to
// the function that would be used without this file: a sanitizer's, whose checks then go on, or the C library's and
// the C++ runtime's; operator delete and free stay theirs.

#ifndef _WIN32

#include <dlfcn.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <new>

#include "sandbox/common/allocation_faults.h"

namespace {

using PlainNew = void* (*)(std::size_t);
using AlignedNew = void* (*)(std::size_t, std::align_val_t);
using Realloc = void* (*)(void*, std::size_t);

struct NextOperators {
  template <typename Function>
  static Function Find(const char* name, const char* name_of_narrow_size) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, sizeof(std::size_t) == 8 ? name : name_of_narrow_size));
  }

  PlainNew plain = Find<PlainNew>("_Znwm", "_Znwj");
  PlainNew array = Find<PlainNew>("_Znam", "_Znaj");
  AlignedNew aligned = Find<AlignedNew>("_ZnwmSt11align_val_t", "_ZnwjSt11align_val_t");
  AlignedNew aligned_array = Find<AlignedNew>("_ZnamSt11align_val_t", "_ZnajSt11align_val_t");
  Realloc reallocate = Find<Realloc>("realloc", "realloc");
};

const NextOperators& Next() {
  static const NextOperators next;
  return next;
}

/// Where the operator returns to, which is where the walk along the stack begins.
std::uintptr_t Caller(void* address) {
  return reinterpret_cast<std::uintptr_t>(address);
}

[[maybe_unused]] const bool replaced = vendrel::sandbox::NoteReplacedOperators();

}  // namespace

void* operator new(std::size_t size) {
  vendrel::sandbox::MeetAllocation(Caller(__builtin_return_address(0)));
  return Next().plain(size);
}
void* operator new[](std::size_t size) {
  vendrel::sandbox::MeetAllocation(Caller(__builtin_return_address(0)));
  return Next().array(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  vendrel::sandbox::MeetAllocation(Caller(__builtin_return_address(0)));
  return Next().aligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  vendrel::sandbox::MeetAllocation(Caller(__builtin_return_address(0)));
  return Next().aligned_array(size, alignment);
}

// A failed realloc keeps the block and gives null, as the C library's does. ThreadSanitizer's runtime does not bear
// another realloc in front of its own, so under it the blocks pass unseen; its tests run no allocation faults.
#ifndef __SANITIZE_THREAD__
extern "C" void* realloc(void* block, std::size_t size) {
  if (vendrel::sandbox::FailsBlockAllocation(Caller(__builtin_return_address(0)))) {
    errno = ENOMEM;
    return nullptr;
  }
  return Next().reallocate(block, size);
}
#endif

#endif
