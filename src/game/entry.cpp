// The library's entry points.

#include <memory>
#include <type_traits>

#include "game/entry_guard.h"
#include "game/page/vendrel_game.h"
#include "os/library.h"

namespace vendrel {
namespace {

std::unique_ptr<CGame> MakeGame(const IEngine* engine, const IQMVar& params) {
  return std::make_unique<CVendrelGame>(engine, params);
}

}  // namespace
}  // namespace vendrel

#ifdef _WIN32
// Last, because its macros would rename operations of the contract.
#include <windows.h>

#define VENDREL_EXPORT __declspec(dllexport)

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  // Only the attach to the process carries a handle to store; other reasons pass through.
  if (reason == DLL_PROCESS_ATTACH) vendrel::os::SetModuleHandle(module);
  return TRUE;
}
#else
#define VENDREL_EXPORT __attribute__((visibility("default")))
#endif

// C linkage keeps the exported name free of C++ mangling, so that it can be looked up as
// "Initialize".
extern "C" VENDREL_EXPORT vendrel::IGame* Initialize(vendrel::IEngine* engine, const vendrel::IQMVar* params) {
  return vendrel::CreateGuardedGame(vendrel::MakeGame, engine, params);
}

// A signature that drifts from the contract's function type stops the build instead of failing at
// the call.
static_assert(std::is_same_v<decltype(&Initialize), vendrel::InitializeFunction>);
