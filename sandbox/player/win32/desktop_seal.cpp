#include "sandbox/player/desktop_seal.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "os/win32/wide.h"
#include "sandbox/common/error.h"

namespace vendrel::sandbox {
namespace {

/// Where the library's shell requests go: the transcript of the innermost seal.
Transcript* recording = nullptr;

std::string TextOf(LPCWSTR text) {
  return text ? os::FromWide(text) : std::string();
}

/// Records the request and answers as the shell does when it finds no program for the file.
HINSTANCE WINAPI RecordAndRefuse(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR, INT) {
  if (recording) recording->RecordDesktop("ShellOpen", TextOf(file), TextOf(parameters), TextOf(verb));
  return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_NOASSOC));
}

int WINAPI PrintBox(HWND, LPCWSTR text, LPCWSTR caption, UINT) {
  std::fprintf(stderr, "%ls: %ls\n", caption, text);
  return IDOK;
}

/// Points the library's import of that name, if it has one, at another function.
template <typename Function>
void Redirect(HMODULE library, const char* name, Function* function) {
  auto* base = reinterpret_cast<char*>(library);
  const auto* headers = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const DWORD table = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + table); dll->Name != 0; ++dll) {
    auto* slot = reinterpret_cast<ULONG_PTR*>(base + dll->FirstThunk);
    for (auto* entry = reinterpret_cast<ULONG_PTR*>(base + dll->OriginalFirstThunk); *entry != 0; ++entry, ++slot) {
      if (IMAGE_SNAP_BY_ORDINAL(*entry)) continue;
      if (std::strcmp(base + *entry + offsetof(IMAGE_IMPORT_BY_NAME, Name), name) != 0) continue;
      DWORD protection = 0;
      if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) throw Error("cannot seal the desktop");
      *slot = reinterpret_cast<ULONG_PTR>(function);
      VirtualProtect(slot, sizeof *slot, protection, &protection);
    }
  }
}

}  // namespace

struct DesktopSeal::State {
  Transcript* outer;  // The recording before this seal's.
};

DesktopSeal::DesktopSeal(const std::string& library_path, Transcript& transcript)
    : state_(std::make_unique<State>(State{recording})) {
  HMODULE library = GetModuleHandleW(os::ToWide(library_path.substr(library_path.find_last_of("/\\") + 1)).c_str());
  if (!library) throw Error("cannot seal the desktop");
  Redirect(library, "ShellExecuteW", RecordAndRefuse);
  Redirect(library, "MessageBoxW", PrintBox);
  recording = &transcript;
}

// The redirections end with the library.
DesktopSeal::~DesktopSeal() {
  recording = state_->outer;
}

}  // namespace vendrel::sandbox
