#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "os/library.h"
#include "os/native.h"

namespace vendrel::os::native {
namespace {

constexpr const char* kOpener = "xdg-open";

/// Runs in a forked child. The program becomes a grandchild that nobody has to wait for, so the host is left with no
/// zombie and the module with no thread. A byte on `failure_pipe` says that it could not be started.
[[noreturn]] void ExecDetached(const char* program, const char* argument, int failure_pipe) {
  const pid_t grandchild = fork();
  if (grandchild > 0) _exit(EXIT_SUCCESS);
  if (grandchild == 0) {
    setsid();
    execlp(program, program, argument, nullptr);
  }
  const char failed = 1;
  [[maybe_unused]] const ssize_t written = write(failure_pipe, &failed, 1);
  _exit(EXIT_FAILURE);
}

bool StartDetached(const char* program, const char* argument) {
  std::array<int, 2> ends{};
  if (pipe2(ends.data(), O_CLOEXEC) != 0) return false;
  const auto [read_end, write_end] = ends;

  const pid_t child = fork();
  if (child == 0) ExecDetached(program, argument, write_end);
  close(write_end);

  char failed = 0;
  const bool started = child > 0 && TEMP_FAILURE_RETRY(read(read_end, &failed, 1)) == 0;
  close(read_end);
  if (child > 0) TEMP_FAILURE_RETRY(waitpid(child, nullptr, 0));
  return started;
}

bool IsProgram(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

/// The program that a name stands for: the name itself when it holds a "/", else the first such file on the search
/// path. An empty entry of the path is skipped, so that no program comes from the host's working folder. Empty when
/// there is none, which is known before anything is started.
std::string FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return IsProgram(name) ? name : std::string();
  const char* search_path = std::getenv("PATH");
  std::string_view rest = search_path ? search_path : "/bin:/usr/bin";
  while (!rest.empty()) {
    const std::string_view folder = rest.substr(0, rest.find(':'));
    rest.remove_prefix(std::min(rest.size(), folder.size() + 1));
    if (folder.empty()) continue;
    if (std::string path = std::string(folder) + '/' + name; IsProgram(path)) return path;
  }
  return {};
}

}  // namespace

bool ShellOpen(const ShellRequest& request) {
  // A program that is given parameters is started itself, with them as its one argument: the opener would take its
  // name for a file to open, and the parameters would be lost.
  if (!request.parameters.empty()) {
    const std::string program = FindProgram(request.file);
    return !program.empty() && StartDetached(program.c_str(), request.parameters.c_str());
  }
  // A leading dash would read as an option.
  const std::string file = request.file.starts_with('-') ? "./" + request.file : request.file;
  return StartDetached(kOpener, file.c_str());
}

void ShowErrorBox(const std::string& text, const std::string& caption) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

// Xlib is looked up when needed, so that the module also loads on a machine without it.
std::optional<ScreenSize> GetScreenSize() {
  struct Display;
  const Library xlib("libX11.so.6");
  auto* open_display = xlib.Find<Display*(const char*)>("XOpenDisplay");
  auto* close_display = xlib.Find<int(Display*)>("XCloseDisplay");
  auto* width = xlib.Find<int(Display*, int)>("XDisplayWidth");
  auto* height = xlib.Find<int(Display*, int)>("XDisplayHeight");
  if (!open_display || !close_display || !width || !height) return std::nullopt;

  Display* display = open_display(nullptr);
  if (display == nullptr) return std::nullopt;
  const ScreenSize size{width(display, 0), height(display, 0)};
  close_display(display);
  return size;
}

}  // namespace vendrel::os::native
