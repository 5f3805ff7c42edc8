#include <windows.h>

#include <shellapi.h>

#include "os/native.h"
#include "os/win32/wide.h"

namespace vendrel::os::native {
namespace {

/// The shell's results up to this one are error codes.
constexpr INT_PTR kLastShellError = 32;

static_assert(static_cast<int>(ShowCommand::Normal) == SW_SHOWNORMAL &&
              static_cast<int>(ShowCommand::Minimized) == SW_SHOWMINIMIZED &&
              static_cast<int>(ShowCommand::Maximized) == SW_SHOWMAXIMIZED);

const wchar_t* NullIfEmpty(const std::wstring& text) {
  return text.empty() ? nullptr : text.c_str();
}

}  // namespace

bool ShellOpen(const ShellRequest& request) {
  const std::wstring verb = ToWide(request.verb);
  const std::wstring file = ToWide(request.file);
  const std::wstring parameters = ToWide(request.parameters);
  HINSTANCE result = ShellExecuteW(nullptr, NullIfEmpty(verb), file.c_str(), NullIfEmpty(parameters), nullptr,
                                   static_cast<int>(request.show));
  return reinterpret_cast<INT_PTR>(result) > kLastShellError;
}

void ShowErrorBox(const std::string& text, const std::string& caption) {
  MessageBoxW(nullptr, ToWide(text).c_str(), ToWide(caption).c_str(), MB_ICONERROR | MB_OK);
}

std::optional<ScreenSize> GetScreenSize() {
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return std::nullopt;
  const ScreenSize size{GetDeviceCaps(screen, HORZRES), GetDeviceCaps(screen, VERTRES)};
  ReleaseDC(nullptr, screen);
  if (size.width <= 0 || size.height <= 0) return std::nullopt;
  return size;
}

}  // namespace vendrel::os::native
