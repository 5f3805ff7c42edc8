#include "sandbox/player/sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>

#include "sandbox/common/transcript.h"
#include "tests/support/idle_game.h"
#include "tests/support/temp_folder.h"
#include "vendrel/game.h"

namespace vendrel::sandbox {
namespace {

/// Writes to the source of each event, holds a reference until its release, and leaves when told. Once it has left,
/// a rude one still writes.
class LeavingGame final : public IdleGame {
 public:
  LeavingGame(IEngine& engine, bool rude) : engine_(engine), rude_(rude) { engine_.AddRef(); }

  void Release() override {
    engine_.Release();
    delete this;
  }
  int OnObjectEvent(IGraphObject* source, Event, const IQMVar&) override {
    if (!left_ || rude_) source->SetFont("f");
    return kHandled;
  }
  int LeaveTo(const std::string& module, const IQMVar& data, const std::string& extra) override {
    engine_.LeaveModule(module.c_str(), data, extra.c_str());
    left_ = true;
    return 0;
  }

 private:
  IEngine& engine_;
  const bool rude_;
  bool left_ = false;
};

/// Leaves when a click comes while it is in one of its own calls; each event writes to its source. Once it has left,
/// a rude one still writes. How deep it is lives outside, as a release nested in the write deletes the game.
class NestingGame final : public IdleGame {
 public:
  NestingGame(IEngine& engine, bool rude, int& depth) : engine_(engine), rude_(rude), depth_(depth) {
    engine_.AddRef();
  }

  void Release() override {
    engine_.Release();
    delete this;
  }
  int OnObjectEvent(IGraphObject* source, Event event, const IQMVar&) override {
    if (depth_ > 0) {
      if (event == Event::Click) {
        engine_.LeaveModule("lobby", Var::Null(), "");
        left_ = true;
      }
      return kHandled;
    }
    if (left_ && !rude_) return kHandled;
    int& depth = depth_;
    ++depth;
    source->SetFont("f");
    --depth;
    return kHandled;
  }

 private:
  IEngine& engine_;
  const bool rude_;
  int& depth_;
  bool left_ = false;
};

/// Once it has left, ends its process badly at the next event: it leaks, or it aborts.
class FailingGame final : public IdleGame {
 public:
  FailingGame(IEngine& engine, bool leaks) : engine_(engine), leaks_(leaks) {}

  void Release() override { delete this; }
  int OnObjectEvent(IGraphObject* source, Event, const IQMVar&) override {
    if (!left_) {
      source->SetFont("f");
    } else if (leaks_) {
      kept = new std::string(64, 'x');
      kept = nullptr;
    } else {
      std::abort();
    }
    return kHandled;
  }
  int LeaveTo(const std::string& module, const IQMVar& data, const std::string& extra) override {
    engine_.LeaveModule(module.c_str(), data, extra.c_str());
    left_ = true;
    return 0;
  }

  /// Where a leaked string was; visible outside, so that its allocation stays.
  static inline std::string* volatile kept = nullptr;

 private:
  IEngine& engine_;
  const bool leaks_;
  bool left_ = false;
};

/// What a failed variant's line says after its exit code: the broken rule where the variant's own output reaches the
/// sweep, which under Wine it does not; then how to play it by hand.
std::string Told(const std::string& where, int call, const std::string& step) {
#ifdef _WIN32
  static_cast<void>(where);
  const std::string rule;
#else
  const std::string rule = ": " + where + ": call after leaving: SetFont";
#endif
  return rule + "\n  by hand, as the scenario's first step:\n    reenter-call " + std::to_string(call) + "\n      " +
         step;
}

struct SweepRun {
  SweepResult result;
  std::vector<std::string> failures;
  std::string summary;
};

/// The whole sweep of the scenario, or one of its parts.
SweepRun SweepReentries(const std::string& path, ModuleFactory factory, int part = 0, int parts = 1) {
  SweepRun run;
  const SweepOptions options{.kind = "reenter",
                             .part = part,
                             .parts = parts,
                             .scenarios = {path},
                             .factory = std::move(factory),
                             .print = [&](const std::string& line) {
                               if (line.starts_with("FAILED")) run.failures.push_back(line);
                               if (line.starts_with("sweep reenter:")) run.summary = line;
                             }};
  run.result = Sweep(options);
  return run;
}

TEST(ReentrySweep, FailsAHostCallAfterTheLeaveButNotABalancingOne) {
  // Each module makes four calls: AddRef, two writes and Release, of which the writes can be reentered. Only a leave
  // inside a module's first write leaves a later event to the module that left; what the second module writes is its
  // own.
  const TempFolder folder;
  const std::string path = folder.Path() + "/s.scenario";
  std::ofstream(path) << "load\nevent ROOT 2\nevent ROOT 2\nrelease\nload\nevent ROOT 2\nevent ROOT 2\n";

  struct Case {
    bool rude;
    std::vector<std::string> failures;
  };
  const Case cases[] = {
      {false, {}},
      {true,
       {"FAILED " + path + " inside call 2 (host SetFont): leave-to lobby: exit code 1" +
            Told(path + ":3", 2, "leave-to lobby"),
        "FAILED " + path + " inside call 6 (host SetFont): leave-to lobby: exit code 1" +
            Told(path + ":7", 6, "leave-to lobby")}},
  };
  for (const Case& test : cases) {
    const SweepRun run = SweepReentries(
        path, [rude = test.rude](IEngine* engine, const IQMVar*) { return new LeavingGame(*engine, rude); });
    EXPECT_EQ(run.result, test.failures.empty() ? SweepResult::Passed : SweepResult::Failed);
    EXPECT_EQ(run.failures, test.failures);
    EXPECT_EQ(run.summary, "sweep reenter: 12 runs, " + std::to_string(test.failures.size()) + " failed");
  }
}

TEST(ReentrySweep, NestsTheScenariosOwnNextStepOfEachKind) {
  // Four writes can be reentered, one in each step after the load: a tick, a leave and a release inside each, and
  // inside the first two also the click that comes after them. The page command comes in the first write's own step,
  // so none comes after it, and the movie call has no movie to reach. Only a nested click makes the module leave, so
  // a rude module's writes in the steps after the first two writes are the two failures.
  const TempFolder folder;
  const std::string path = folder.Path() + "/s.scenario";
  std::ofstream(path) << "load\ncommand ROOT go\nevent ROOT 2\nclick ROOT\nevent ROOT 2\n";

  for (const bool rude : {false, true}) {
    int depth = 0;
    const SweepRun run = SweepReentries(
        path, [rude, &depth](IEngine* engine, const IQMVar*) { return new NestingGame(*engine, rude, depth); });
    std::vector<std::string> expected;
    for (const int call : {2, 3}) {
      if (!rude) break;
      expected.push_back("FAILED " + path + " inside call " + std::to_string(call) +
                         " (host SetFont): click ROOT: exit code 1" +
                         Told(path + ':' + std::to_string(call + 1), call, "click ROOT"));
    }
    EXPECT_EQ(run.failures, expected) << (rude ? "rude" : "polite");
    EXPECT_EQ(run.summary, "sweep reenter: 14 runs, " + std::to_string(expected.size()) + " failed");
  }
}

TEST(ReentrySweep, TellsWhatEndedTheRunOfAVariant) {
#if !defined(__SANITIZE_ADDRESS__) || defined(_WIN32)
  GTEST_SKIP() << "the leak check and the sanitizer's report need AddressSanitizer, and a process that can be copied";
#endif
  // Only a leave inside the first write leaves an event to the module that has left.
  const TempFolder folder;
  const std::string path = folder.Path() + "/s.scenario";
  std::ofstream(path) << "load\nevent ROOT 2\nevent ROOT 2\n";
  const std::pair<bool, std::string> cases[] = {
      {true, "exit code 1: ==<pid>==ERROR: LeakSanitizer: detected memory leaks"},
      {false, "killed by Aborted"},
  };
  for (const auto& [leaks, told] : cases) {
    const SweepRun run =
        SweepReentries(path, [leaks](IEngine* engine, const IQMVar*) { return new FailingGame(*engine, leaks); });
    ASSERT_EQ(run.failures.size(), 1u) << told;
    const std::string& failure = run.failures.front();
    const std::string start = "FAILED " + path + " inside call 1 (host SetFont): leave-to lobby: ";
    EXPECT_EQ(failure.substr(0, start.size()), start);
    EXPECT_EQ(std::regex_replace(failure.substr(start.size(), failure.find('\n') - start.size()),
                                 std::regex("==\\d+=="), "==<pid>=="),
              told);
  }
}

TEST(ReentrySweep, ItsPartsTogetherAreTheWholeSweep) {
  const TempFolder folder;
  const std::string path = folder.Path() + "/s.scenario";
  std::ofstream(path) << "load\nevent ROOT 2\nevent ROOT 2\nrelease\nload\nevent ROOT 2\nevent ROOT 2\n";
  const auto rude = [](IEngine* engine, const IQMVar*) { return new LeavingGame(*engine, true); };

  const SweepRun whole = SweepReentries(path, rude);
  std::vector<std::string> failures;
  for (const int part : {0, 1, 2}) {
    const SweepRun run = SweepReentries(path, rude, part, 3);
    EXPECT_EQ(run.summary, "sweep reenter: 4 runs, " + std::to_string(run.failures.size()) + " failed");
    failures.insert(failures.end(), run.failures.begin(), run.failures.end());
  }
  std::sort(failures.begin(), failures.end());
  EXPECT_EQ(failures, whole.failures);
}

}  // namespace
}  // namespace vendrel::sandbox
