#include "sandbox/player/desktop_seal.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <utility>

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
  std::string received;      // Read from the pipe, and not yet recorded.
  int lifeline = -1;         // While the children of one fork live: its reading end.
  int lifeline_writer = -1;  // Its writing end, for the children alone.
  State* outer = nullptr;

  /// The seal of the innermost loaded library, which the forks of this process belong to.
  static std::atomic<State*> armed;
  /// While the sandbox itself forks (ForkPlaying): a fork that is not the library's.
  static std::atomic<bool> own_fork;

  /// Run before the fork. The children that the library starts, the recorder among them, inherit the writing end of a
  /// pipe and keep it until they end; when its reading end sees no writer left, no record can come any more.
  static void BeforeFork() {
    if (own_fork.load()) return;
    if (State* state = armed.load()) state->OpenLifeline();
  }
  /// Run in the process that forked. The library has started the opener, or is about to: its fork's child starts it
  /// and ends at once, and the library waits for that child. Recording the argument here, before the library goes on,
  /// puts the effect where the library made it.
  static void AfterForkInParent() {
    if (own_fork.load()) return;
    if (State* state = armed.load()) state->RecordNext();
  }
  /// A copy of this process must not read the records.
  static void AfterForkInChild() {
    if (!own_fork.load()) armed.store(nullptr);
  }

  /// In a copy that goes on playing: a recorder for each seal, the innermost first on the search path. The original's
  /// folders stay for the original.
  static void RenewAll() {
    for (State* state = armed.load(); state; state = state->outer) {
      state->CloseLifeline();
      if (state->record_pipe >= 0) close(std::exchange(state->record_pipe, -1));
      state->received.clear();
      state->folder.clear();
      state->MakeRecorder();
    }
    for (State* state = armed.load(); state && state->outer; state = state->outer) {
      state->search_path = state->outer->folder.string();
    }
    if (State* state = armed.load()) setenv("PATH", state->folder.c_str(), 1);
  }

  void OpenLifeline() {
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) return;
    lifeline = ends[0];
    lifeline_writer = ends[1];
    // The recorder must hold it too, so that its record is in the pipe before the last writer is gone.
    fcntl(lifeline_writer, F_SETFD, 0);
  }

  void CloseLifeline() {
    for (int* end : {&lifeline, &lifeline_writer}) {
      if (*end >= 0) close(*end);
      *end = -1;
    }
  }

  /// Takes what the pipe holds now. False when it held nothing.
  bool ReadRecords() {
    char buffer[kReadSize];
    const ssize_t got = read(record_pipe, buffer, sizeof buffer);
    if (got <= 0) return false;
    received.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  /// Waits for the record, or for the end of every process that could still make one. False when neither came in time.
  bool AwaitRecord() {
    if (lifeline_writer >= 0) close(std::exchange(lifeline_writer, -1));
    const auto deadline = std::chrono::steady_clock::now() + kRecordTimeout;
    while (received.find('\0') == std::string::npos) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      std::array<pollfd, 2> ready{
          {{.fd = record_pipe, .events = POLLIN, .revents = 0}, {.fd = lifeline, .events = POLLIN, .revents = 0}}};
      const int polled = left.count() > 0 ? poll(ready.data(), ready.size(), static_cast<int>(left.count())) : 0;
      if (polled < 0 && errno == EINTR) continue;
      if (polled <= 0) return false;
      if ((ready[0].revents & POLLIN) != 0) {
        ReadRecords();
      } else if ((ready[1].revents & (POLLHUP | POLLERR)) != 0) {
        // Every writer has ended, so a record that was written is in the pipe by now.
        while (ReadRecords()) {
        }
        return true;
      }
    }
    return true;
  }

  void RecordNext() {
    const bool ended = AwaitRecord();
    CloseLifeline();
    if (!ended) {
      transcript.Fail("a process that the module started did not reach the opener");
      return;
    }
    const std::size_t end = received.find('\0');
    if (end == std::string::npos) {
      // Most likely the argument is beyond what the system passes to a program (128 KiB), so it is not known.
      transcript.Add("os.ShellOpen: the opener could not be started, so what it was given is unknown");
      return;
    }
    const std::string file = received.substr(0, end);
    received.erase(0, end + 1);
    // Only the file reaches this system's opener.
    transcript.RecordDesktop("ShellOpen", file, "", "");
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
    CloseLifeline();
    if (record_pipe >= 0) close(record_pipe);
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
};

std::atomic<DesktopSeal::State*> DesktopSeal::State::armed{nullptr};
std::atomic<bool> DesktopSeal::State::own_fork{false};

DesktopSeal::DesktopSeal(const std::string&, Transcript& transcript) : state_(std::make_unique<State>(transcript)) {
  static std::once_flag registered;
  std::call_once(registered,
                 [] { pthread_atfork(&State::BeforeFork, &State::AfterForkInParent, &State::AfterForkInChild); });
  state_->MakeRecorder();
  if (const char* path = std::getenv("PATH")) state_->search_path = path;
  setenv("PATH", state_->folder.c_str(), 1);
  state_->outer = State::armed.exchange(state_.get());
}

int DesktopSeal::ForkPlaying() {
  State::own_fork.store(true);
  const pid_t child = fork();
  State::own_fork.store(false);
  if (child == 0) State::RenewAll();
  return child;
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
