#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Running out of memory inside the module. The program replaces operator new (sandbox/allocation_operators.cpp); where
// the module's library binds to the program's operator new, as it does on Linux, every allocation is told apart by the
// code that asked for it: an allocation counts as the module's when the nearest frame of its stack that lies in the
// program or in the module's library lies in the module's. The frames of other libraries on the way (the C++ runtime, a
// JSON library) are passed over, so that a text that the runtime grows for the module counts, and one that it grows for
// the host does not.
//
// Each function may be called from any thread; the counting is off until WatchModuleAllocations.

namespace vendrel::sandbox {

/// Whether this program, on this system, sees the module's allocations: it must replace operator new, and the module
/// must bind to it. A Windows library carries a C++ runtime of its own, whose operator new no program can replace.
bool CanSeeModuleAllocations();

/// Counts the allocations that the code of the library in `library_path` makes from now on, starting from 0. With
/// `note_sites`, also notes where each one came from (see ModuleAllocationSites), which makes each one slower.
void WatchModuleAllocations(const std::string& library_path, bool note_sites);

/// The `nth` allocation of the module from now on, counting from 1, throws std::bad_alloc; the others go on as before.
/// With `onward`, so does every one after it. With `nth` 0, every one from now on does. A failure lasts until
/// StopWatchingModuleAllocations. Watches the library in `library_path` first, when nothing is watched yet.
void FailModuleAllocation(const std::string& library_path, std::uint64_t nth, bool onward = false);

/// Whether the allocation that FailModuleAllocation named has been failed.
bool ModuleAllocationFailed();

/// How many allocations of the module were counted since WatchModuleAllocations.
std::uint64_t ModuleAllocationCount();

/// A distinct stack from which the module allocated, as far as it lies in the module.
struct AllocationSite {
  std::uint64_t first = 0;  ///< The number of the first allocation from it, as FailModuleAllocation counts.
  std::uint64_t stack = 0;  ///< A hash of the stack's frames in the module, by their place in its library.
};

/// The distinct stacks, in the order in which they came. Empty without `note_sites`.
std::vector<AllocationSite> ModuleAllocationSites();

/// A hash of the calling thread's stack as far as it lies in the module's library, by the places of its frames there,
/// as AllocationSite has it: the same for two calls from the same code of the module. The library is the one watched,
/// or else the one at `library_path`. 0 when no frame lies there, or stacks cannot be seen.
std::uint64_t ModuleStackHere(const std::string& library_path);

/// Ends the counting and any failure still to come.
void StopWatchingModuleAllocations();
/// Ends any failure still to come; the counting goes on.
void StopFailingModuleAllocations();

/// For the replacement operators: counts an allocation that will return to `caller`, and throws std::bad_alloc when it
/// is the one to fail. Allocates nothing for the caller.
void MeetAllocation(std::uintptr_t caller);
/// For the replacement realloc: counts a block that the module's own code asks of the C library, as MeetAllocation
/// counts, and says whether it is the one to fail. A block that other code asks for, the C library's own among them,
/// is neither counted nor failed; FailAllocationOfThisThread counts those that the program's own code asks for.
/// Allocates nothing.
bool FailsBlockAllocation(std::uintptr_t caller) noexcept;
/// The replacement operators tell that they are there; true where they can be.
bool NoteReplacedOperators();

/// For tests that hold the module's code in the program: the `nth` allocation that the calling thread makes from now
/// on, counting from 1, throws std::bad_alloc, whatever code makes it; 0 fails none. Works where
/// CanSeeModuleAllocations.
void FailAllocationOfThisThread(std::uint64_t nth);

}  // namespace vendrel::sandbox
