#include "sandbox/player/sweep.h"

#include <gtest/gtest.h>

#include <fstream>

#include "sandbox/common/transcript.h"
#include "tests/support/temp_folder.h"
#include "vendrel/game.h"

namespace vendrel::sandbox {
namespace {

/// Writes to the source of each event, holds a reference until its release, and leaves when told. Once it has left,
/// a rude one still writes.
class LeavingGame final : public IGame {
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
  const IQMVar& GetParams() override { return Var::Null(); }
  int Start(IGraphObject*, const IQMVar&) override { return 0; }
  int Close(const std::string&, const IQMVar&) override { return 0; }
  int LeaveTo(const std::string& module, const IQMVar& data, const std::string& extra) override {
    engine_.LeaveModule(module.c_str(), data, extra.c_str());
    left_ = true;
    return 0;
  }
  int OnModuleMessage(IGraphObject*, const IQMVar&) override { return 0; }

 private:
  IEngine& engine_;
  const bool rude_;
  bool left_ = false;
};

/// What a failed variant's line says after its exit code: the broken rule where the variant's own output reaches the
/// sweep, which under Wine it does not.
std::string Told(const std::string& where) {
#ifdef _WIN32
  static_cast<void>(where);
  return "";
#else
  return ": " + where + ": call after leaving: SetFont";
#endif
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
       {"FAILED " + path + " inside call 2 (host SetFont): leave-to lobby: exit code 1" + Told(path + ":3"),
        "FAILED " + path + " inside call 6 (host SetFont): leave-to lobby: exit code 1" + Told(path + ":7")}},
  };
  for (const Case& test : cases) {
    std::vector<std::string> failures;
    std::string summary;
    const SweepOptions options{
        .kind = "reenter",
        .scenarios = {path},
        .factory = [rude = test.rude](IEngine* engine, const IQMVar*) { return new LeavingGame(*engine, rude); },
        .print =
            [&](const std::string& line) {
              (line.starts_with("FAILED") ? failures.push_back(line) : void(summary = line));
            }};
    EXPECT_EQ(Sweep(options), test.failures.empty() ? SweepResult::Passed : SweepResult::Failed);
    EXPECT_EQ(failures, test.failures);
    EXPECT_EQ(summary, "sweep reenter: 12 runs, " + std::to_string(test.failures.size()) + " failed");
  }
}

}  // namespace
}  // namespace vendrel::sandbox
