#include "sandbox/common/allocation_faults.h"

#ifdef _WIN32

namespace vendrel::sandbox {

bool CanSeeModuleAllocations() {
  return false;
}
void WatchModuleAllocations(const std::string&, bool) {}
void FailModuleAllocation(const std::string&, std::uint64_t, bool) {}
bool ModuleAllocationFailed() {
  return false;
}
std::uint64_t ModuleAllocationCount() {
  return 0;
}
std::vector<AllocationSite> ModuleAllocationSites() {
  return {};
}
std::uint64_t ModuleStackHere(const std::string&) {
  return 0;
}
void StopWatchingModuleAllocations() {}
void StopFailingModuleAllocations() {}
void FailAllocationOfThisThread(std::uint64_t) {}
void MeetAllocation(std::uintptr_t) {}
bool FailsBlockAllocation(std::uintptr_t) noexcept {
  return false;
}
bool NoteReplacedOperators() {
  return false;
}

}  // namespace vendrel::sandbox

#else

#include <link.h>
#include <unwind.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <unordered_set>
#include <utility>

namespace vendrel::sandbox {
namespace {

/// A stack deeper than this is taken to be nobody's beyond it.
constexpr int kMaxFrames = 128;
constexpr std::size_t kMaxRanges = 1024;
constexpr std::uint64_t kHashStart = 14695981039346656037ULL;
constexpr std::uint64_t kHashFactor = 1099511628211ULL;

enum class Owner { Module, Program, Other };

/// Code of one loaded file.
struct Range {
  std::uintptr_t begin = 0;
  std::uintptr_t end = 0;
  Owner owner = Owner::Other;
};

/// Set while this file allocates for itself: such allocations are nobody's, and must not come back here.
thread_local bool busy = false;

/// Holds the lock with `busy` set.
class Locked {
 public:
  Locked();
  ~Locked() {
    lock_.unlock();
    busy = was_busy_;
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  bool was_busy_;
  std::unique_lock<std::mutex> lock_;
};

std::atomic<bool> watching{false};
bool operators_replaced = false;
std::mutex mutex;
// Under the mutex.
char module_path[PATH_MAX];
Range ranges[kMaxRanges];
std::size_t range_count = 0;
std::uintptr_t module_base = 0;
bool noting_sites = false;
std::uint64_t count = 0;
std::uint64_t fail_at = 0;
bool fail_every = false;
bool fail_onward = false;  ///< Those after `fail_at` fail too.
bool failed = false;
std::unordered_set<std::uint64_t> seen_stacks;
std::vector<AllocationSite> first_of_stack;
/// The path that ModuleStackHere was last given while nothing was watched, as given.
char stacks_library[PATH_MAX];
/// Counts down the allocations of this thread, whoever makes them, to the one that fails: 0 when none is to.
thread_local std::uint64_t thread_fail_in = 0;

Locked::Locked() : was_busy_(std::exchange(busy, true)), lock_(mutex) {}

int NoteObject(dl_phdr_info* info, std::size_t, void* data) {
  bool& first = *static_cast<bool*>(data);
  Owner owner = first ? Owner::Program : Owner::Other;
  first = false;
  char path[PATH_MAX];
  if (owner == Owner::Other && info->dlpi_name && *info->dlpi_name && realpath(info->dlpi_name, path) &&
      std::strcmp(path, module_path) == 0) {
    owner = Owner::Module;
    module_base = info->dlpi_addr;
  }
  for (int i = 0; i < info->dlpi_phnum && range_count < kMaxRanges; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
    const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
    ranges[range_count++] = {.begin = begin, .end = begin + segment.p_memsz, .owner = owner};
  }
  return 0;
}

/// Learns the code of every file now loaded; the module's library may come and go.
void NoteLoadedFiles() {
  range_count = 0;
  bool first = true;
  dl_iterate_phdr(NoteObject, &first);
}

const Range* FindRange(std::uintptr_t pc) {
  for (std::size_t i = 0; i < range_count; ++i) {
    if (pc >= ranges[i].begin && pc < ranges[i].end) return &ranges[i];
  }
  return nullptr;
}

Owner OwnerOf(std::uintptr_t pc) {
  const Range* range = FindRange(pc);
  if (!range) {
    // A file loaded since the files were last noted.
    NoteLoadedFiles();
    range = FindRange(pc);
  }
  return range ? range->owner : Owner::Other;
}

/// One look along the stack of an allocation.
struct Walk {
  std::uintptr_t caller = 0;  ///< Where operator new returns to; the frames before it are this file's own.
  bool started = false;
  int frames = 0;
  std::optional<Owner> owner;
  std::uint64_t stack = kHashStart;  ///< The module's frames, as offsets in its library.
};

_Unwind_Reason_Code Visit(_Unwind_Context* context, void* data) {
  Walk& walk = *static_cast<Walk*>(data);
  const std::uintptr_t pc = _Unwind_GetIP(context);
  if (!walk.started) {
    if (pc != walk.caller) return _URC_NO_REASON;
    walk.started = true;
  }
  if (++walk.frames > kMaxFrames) return _URC_END_OF_STACK;
  const Owner owner = OwnerOf(pc);
  if (owner == Owner::Module) walk.stack = (walk.stack ^ (pc - module_base)) * kHashFactor;
  if (!walk.owner && owner != Owner::Other) walk.owner = owner;
  const bool done = walk.owner && (!noting_sites || *walk.owner != Owner::Module);
  return done ? _URC_END_OF_STACK : _URC_NO_REASON;
}

/// Hashes every frame of the module's on the way, from the innermost.
_Unwind_Reason_Code HashModuleFrame(_Unwind_Context* context, void* data) {
  Walk& walk = *static_cast<Walk*>(data);
  const std::uintptr_t pc = _Unwind_GetIP(context);
  // The outermost frame returns nowhere.
  if (++walk.frames > kMaxFrames || pc == 0) return _URC_END_OF_STACK;
  if (OwnerOf(pc) == Owner::Module) {
    walk.stack = (walk.stack ^ (pc - module_base)) * kHashFactor;
    walk.owner = Owner::Module;
  }
  return _URC_NO_REASON;
}

}  // namespace

bool CanSeeModuleAllocations() {
  return operators_replaced;
}

bool NoteReplacedOperators() {
  operators_replaced = true;
  return true;
}

namespace {

/// Counts an allocation of the module's that returns to `caller`, and says whether it is the one to fail. With
/// `direct`, only one that the module's own code asks for counts.
bool CountAllocation(std::uintptr_t caller, bool direct) {
  if (!watching.load(std::memory_order_acquire)) return false;
  const Locked lock;
  if (!watching.load(std::memory_order_relaxed)) return false;
  if (direct && OwnerOf(caller) != Owner::Module) return false;
  Walk walk{.caller = caller};
  _Unwind_Backtrace(Visit, &walk);
  if (walk.owner != Owner::Module) return false;
  ++count;
  if (noting_sites && seen_stacks.insert(walk.stack).second)
    first_of_stack.push_back({.first = count, .stack = walk.stack});
  const bool fail = fail_every || count == fail_at || (fail_onward && count > fail_at);
  if (fail) failed = true;
  return fail;
}

}  // namespace

void MeetAllocation(std::uintptr_t caller) {
  if (busy) return;
  if (thread_fail_in > 0 && --thread_fail_in == 0) throw std::bad_alloc();
  if (CountAllocation(caller, /*direct=*/false)) throw std::bad_alloc();
}

bool FailsBlockAllocation(std::uintptr_t caller) noexcept {
  if (busy) return false;
  if (thread_fail_in > 0) {
    // A test holds the module's code in the program, so there the program's own blocks count.
    bool own = false;
    {
      const Locked lock;
      own = OwnerOf(caller) != Owner::Other;
    }
    if (own && --thread_fail_in == 0) return true;
  }
  return CountAllocation(caller, /*direct=*/true);
}

void FailAllocationOfThisThread(std::uint64_t nth) {
  thread_fail_in = nth;
}

void WatchModuleAllocations(const std::string& library_path, bool note_sites) {
  {
    const Locked lock;
    if (!realpath(library_path.c_str(), module_path)) module_path[0] = '\0';
    stacks_library[0] = '\0';
    NoteLoadedFiles();
    noting_sites = note_sites;
    count = 0;
    fail_at = 0;
    fail_every = false;
    fail_onward = false;
    failed = false;
    seen_stacks.clear();
    first_of_stack.clear();
  }
  watching.store(true, std::memory_order_release);
}

void FailModuleAllocation(const std::string& library_path, std::uint64_t nth, bool onward) {
  if (!watching.load(std::memory_order_acquire)) WatchModuleAllocations(library_path, /*note_sites=*/false);
  const Locked lock;
  fail_at = nth == 0 ? 0 : count + nth;
  fail_every = nth == 0;
  fail_onward = onward;
  failed = false;
}

bool ModuleAllocationFailed() {
  const Locked lock;
  return failed;
}

std::uint64_t ModuleAllocationCount() {
  const Locked lock;
  return count;
}

std::vector<AllocationSite> ModuleAllocationSites() {
  const Locked lock;
  return first_of_stack;
}

std::uint64_t ModuleStackHere(const std::string& library_path) {
  const Locked lock;
  if (!watching.load(std::memory_order_relaxed) && std::strcmp(library_path.c_str(), stacks_library) != 0) {
    if (!realpath(library_path.c_str(), module_path)) module_path[0] = '\0';
    std::snprintf(stacks_library, sizeof stacks_library, "%s", library_path.c_str());
    NoteLoadedFiles();
  }
  Walk walk;
  _Unwind_Backtrace(HashModuleFrame, &walk);
  return walk.owner ? walk.stack : 0;
}

void StopWatchingModuleAllocations() {
  watching.store(false, std::memory_order_release);
  StopFailingModuleAllocations();
}

void StopFailingModuleAllocations() {
  const Locked lock;
  fail_at = 0;
  fail_every = false;
  fail_onward = false;
}

}  // namespace vendrel::sandbox

#endif
