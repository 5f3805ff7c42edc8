#include "sandbox/player/desktop_seal.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

#include "sandbox/common/error.h"

namespace vendrel::sandbox {
namespace {

/// The program that the library starts to open a file or an address, found on the search path.
constexpr char kOpenerName[] = "xdg-open";
/// What takes its place: it hands its one argument, ended by a NUL, to the pipe beside it, and opens nothing.
constexpr char kRecorderScript[] = "#!/bin/sh\nprintf '%s\\0' \"$1\" > \"${0%/*}/record\"\n";
constexpr char kRecordPipeName[] = "record";
/// How long the library's start of the opener may take to reach the recorder, on a machine that is busy.
constexpr std::chrono::seconds kRecordTimeout{10};
constexpr std::size_t kReadSize = 4096;

}  // namespace

struct DesktopSeal::State {
  explicit State(Transcript& effects) : transcript(effects) {}
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  Transcript& transcript;
  std::optional<std::string> search_path;  // To restore.
  std::filesystem::path folder;            // Of the recorder and its pipe.
  int record_pipe = -1;
  std::string received;  // Read from the pipe, and not yet recorded.
  State* outer = nullptr;

  /// The seal of the innermost loaded library, which the forks of this process belong to.
  static std::atomic<State*> armed;

  /// Run in the process that forked. The library has started the opener, or is about to: its fork's child starts it
  /// and ends at once, and the library waits for that child. Recording the argument here, before the library goes on,
  /// puts the effect where the library made it.
  static void AfterForkInParent() {
    if (State* state = armed.load()) state->RecordNext();
  }
  /// A copy of this process must not read the records.
  static void AfterForkInChild() { armed.store(nullptr); }

  void RecordNext() {
    const auto deadline = std::chrono::steady_clock::now() + kRecordTimeout;
    while (received.find('\0') == std::string::npos) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd ready{.fd = record_pipe, .events = POLLIN, .revents = 0};
      const int polled = left.count() > 0 ? poll(&ready, 1, static_cast<int>(left.count())) : 0;
      if (polled < 0 && errno == EINTR) continue;
      if (polled <= 0) {
        transcript.Fail("a process that the module started did not reach the opener");
        return;
      }
      char buffer[kReadSize];
      const ssize_t got = read(record_pipe, buffer, sizeof buffer);
      if (got > 0) received.append(buffer, static_cast<std::size_t>(got));
    }
    const std::size_t end = received.find('\0');
    const std::string file = received.substr(0, end);
    received.erase(0, end + 1);
    // Only the file reaches this system's opener.
    transcript.Record("os", "ShellOpen", file, "", "");
  }

  void MakeRecorder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sandbox-opener.XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw Error("cannot make a folder for the opener's recorder");
    folder = pattern;
    const std::filesystem::path script = folder / kOpenerName;
    if (!(std::ofstream(script) << kRecorderScript)) throw Error("cannot write the opener's recorder");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const std::string pipe_path = (folder / kRecordPipeName).string();
    // Opened for writing too, so that reading never sees the end while no recorder runs.
    if (mkfifo(pipe_path.c_str(), S_IRUSR | S_IWUSR) != 0) throw Error("cannot make the opener's record pipe");
    record_pipe = open(pipe_path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (record_pipe < 0) throw Error("cannot open the opener's record pipe");
  }

  ~State() {
    if (record_pipe >= 0) close(record_pipe);
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
};

std::atomic<DesktopSeal::State*> DesktopSeal::State::armed{nullptr};

DesktopSeal::DesktopSeal(const std::string&, Transcript& transcript) : state_(std::make_unique<State>(transcript)) {
  static std::once_flag registered;
  std::call_once(registered, [] { pthread_atfork(nullptr, &State::AfterForkInParent, &State::AfterForkInChild); });
  state_->MakeRecorder();
  if (const char* path = std::getenv("PATH")) state_->search_path = path;
  setenv("PATH", state_->folder.c_str(), 1);
  state_->outer = State::armed.exchange(state_.get());
}

DesktopSeal::~DesktopSeal() {
  State::armed.store(state_->outer);
  if (state_->search_path) {
    setenv("PATH", state_->search_path->c_str(), 1);
  } else {
    unsetenv("PATH");
  }
}

}  // namespace vendrel::sandbox
