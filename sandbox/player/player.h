#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/host/host.h"
#include "sandbox/player/arguments.h"
#include "sandbox/player/module.h"
#include "sandbox/player/script.h"

namespace vendrel::sandbox {

class Player;

/// The files that players read, each read and parsed once: for a program that sets up thousands of players from the
/// same files, such as a fuzzer. So are the trees that the files' steps take as arguments, and what the skin makes of
/// them. A file that changes meanwhile is not read again. A JSON file that does not parse is not kept, so that each
/// use reports its error.
class FileCache {
 public:
  /// The whole file. Throws Error.
  const std::string& Text(const std::string& path);
  /// The value that the JSON file holds. Throws Error.
  const Var& Json(const std::string& path);
  /// The file cut into steps. Throws Error.
  const std::vector<ScriptStep>& Steps(const std::string& path);
  /// Where the trees in the arguments of those steps are kept.
  ArgumentMemo& arguments() { return arguments_; }
  /// The plan of a tree that this cache handed out, as an entry or list of entries (see SkinPlan), or as a skin's root;
  /// null for any other tree.
  const SkinPlan* Plan(const Var& tree, bool root);

 private:
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, Var, std::less<>> values_;
  std::map<std::string, std::vector<ScriptStep>, std::less<>> steps_;
  ArgumentMemo arguments_;
  std::map<std::pair<const Var*, bool>, SkinPlan> plans_;
};

/// One word of the scenario language. `run` takes all the arguments and throws Error when the step fails. A step whose
/// name starts with "expect" only looks; any other begins a new stretch of effects for the expectations after it.
struct Step {
  std::string_view name;
  std::string_view usage;  ///< The arguments, for "help" and for errors.
  std::function<void(Player&, Arguments&)> run;
};

/// A further part of the outside world, with state of its own. It adds its steps when it is made.
class Extension {
 public:
  virtual ~Extension() = default;
  /// Before Initialize.
  virtual void BeforeLoad() {}
  /// After Release and the unloading: the time to note what the module still holds.
  virtual void AfterRelease() {}
};

struct PlayerOptions {
  /// Makes the module in this process. When it is empty, the library is loaded.
  ModuleFactory factory;
  /// The module's library.
  std::string module_path = DefaultModulePath();
  /// Where a scenario that is given as text finds the files that it names.
  std::string folder = DefaultFolder();
  /// Sees each step, as "> step", and each effect.
  std::function<void(const std::string& line)> print;
  /// Is called after each step that succeeded or was passed over, other than "include". It may release the module.
  std::function<void(Player&)> after_step;
  /// Sees each operation that the module calls on the host or the hub, reads included, as it begins; before the call
  /// that ReenterCall waits for plays its step. It may note broken rules in the host's transcript.
  std::function<void(Player&, Callee callee, std::string_view operation)> on_call;

  /// Where the files come from; when it is null, each is read afresh wherever it is named.
  std::shared_ptr<FileCache> files;

  Faults faults;
  std::uint32_t start_time = Clock::kDefaultStart;
  bool record_effects = true;
  /// Skips the expectations and passes over steps that cannot be carried out, so that only a broken rule fails the
  /// run. For replaying a scenario under faults, or without a transcript.
  bool lenient = false;

  /// The library and the scenarios of this build.
  static std::string DefaultModulePath();
  static std::string DefaultFolder();
};

/// Plays scenarios (see docs/scenarios.md) against one host. Every result is empty for success, and else reads
/// "file:line: what is wrong".
///
///     sandbox::Player player;
///     EXPECT_EQ(player.Play(R"(
///         start
///         leave-to lobby
///         expect engine.LeaveModule("lobby", ...)
///     )"), "");
///     EXPECT_EQ(player.Finish(), "");
///
/// A module made by a factory shares this process's operating-system layer. Unless the caller has replaced them, its
/// shell and native box become the effects `os.ShellOpen(file, parameters, verb)` and `os.ShowErrorBox(text, caption)`.
class Player {
 public:
  explicit Player(PlayerOptions options = {});
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;
  ~Player();

  /// Plays steps up to the first that fails. A further call goes on from the state that this one leaves.
  [[nodiscard]] std::string Play(std::string_view text, const std::string& name = "scenario", int first_line = 1);
  [[nodiscard]] std::string PlayFile(const std::string& path);
  /// Releases the module, if there is one, and reports the rules that were broken since the last step.
  [[nodiscard]] std::string Finish();

  Host& host() { return host_; }
  const PlayerOptions& options() const { return options_; }
  /// What Initialize will be given.
  Var& params() { return params_; }

  /// Calls Initialize. Throws Error when a module is loaded already, or none comes of it.
  void Load();
  /// Releases the module and unloads its library. From inside one of the module's calls (see Reenter) the library
  /// stays until the step that made that call is over.
  void Release();
  /// Whether a module is loaded and not released.
  bool IsLoaded() const { return module_ != nullptr && module_->game() != nullptr; }
  /// Whether a module is there, perhaps released inside a call that is still under way.
  bool IsPresent() const { return module_ != nullptr; }
  /// How many modules have been loaded, counting one that is being loaded now.
  int loads() const { return loads_; }
  /// Throws Error when no module is loaded.
  IGame& game();

  /// The next time that the module makes an effect which fits the pattern, plays the step (one that neither expects
  /// nor rebuilds the skin) from inside that call, before it returns to the module. Its failure fails the step that
  /// made the call. A Release drops what has not come yet.
  void Reenter(std::string pattern, std::string step);
  /// The same inside the module's nth call from now on to the host or the hub, as that call begins. Every call counts,
  /// reads and those of later modules included, and a Release drops nothing. In place of any such step that has not
  /// come yet.
  void ReenterCall(std::uint64_t nth, std::string step);

  // For the steps.

  void AddSteps(std::span<const Step> steps);
  const std::map<std::string_view, Step>& steps() const { return steps_; }
  /// The extension of that class, or null.
  template <typename Class>
  Class* Find() {
    for (const auto& extension : extensions_) {
      if (auto* found = dynamic_cast<Class*>(extension.get())) return found;
    }
    return nullptr;
  }
  /// The path of a file that is named relative to the one being played.
  std::string Resolve(const std::string& name) const;
  /// Plays a file that is named so. Throws Error.
  void Include(const std::string& name);
  /// Hands the JSON file, named in the same way, to `use`. An Error of either is reported with that file's line.
  void UseJsonFile(const std::string& name, const std::function<void(const Var&)>& use);

  /// From now on prints no effect that fits one of these patterns, in place of any given before.
  void Mute(std::vector<std::string> patterns);
  /// A warning "file:line: ..." for each pattern of `mute`, in the order given, that no printed effect fitted while it
  /// was in force: most often a pattern that was meant to fit and lacks a quote or a `...`. Empty when nothing is
  /// printed.
  std::vector<std::string> UnusedMutes() const;

  /// "file:line" of the step being played, or of the last one.
  std::string StepPlace() const { return step_file_ + ':' + std::to_string(step_line_); }
  /// The whole text of that step, its name first; empty for an expectation.
  const std::string& StepText() const { return step_text_; }
  /// What the last step answered; null for one that answers nothing.
  const Var& result() const { return result_; }
  void SetResult(Var result) { result_ = std::move(result); }
  /// The effects since the start of the last step that was no expectation.
  std::span<const std::string> effects();
  /// How many of them the expectations of order have gone past.
  std::size_t& effects_passed() { return effects_passed_; }

 private:
  /// Plays the steps of a text, or of a file when `memo` is that of the cache.
  void Run(const std::vector<ScriptStep>& steps, const std::string& name, const std::string& folder,
           ArgumentMemo* memo = nullptr);
  void RunStep(std::string_view text, ArgumentMemo* memo);
  /// Runs a step of the table with the arguments that follow its name.
  void Perform(const Step& step, std::string_view text, ArgumentMemo* memo);
  /// Plays a step that Reenter waits with, if the effect is what it waits for.
  void Watch(const std::string& effect);
  /// Counts the module's calls for ReenterCall.
  void WatchCall(Callee callee, std::string_view operation);
  /// Plays a step from inside one of the module's calls.
  void PlayInside(const std::string& text);
  /// After a step: unloads a module that was released from inside it, and gives the failure of a step that it made
  /// the module run, or an empty text.
  std::string SettleReentries();
  /// Plays a whole file, from the cache if there is one. Throws Error.
  void RunFile(const std::string& path);
  /// The whole file, from the cache if there is one. Throws Error.
  std::string ReadText(const std::string& path) const;
  void PrintEffect(const std::string& line);

  PlayerOptions options_;
  Host host_;
  std::map<std::string_view, Step> steps_;
  std::vector<std::unique_ptr<Extension>> extensions_;
  Var params_ = Var::Map();
  std::unique_ptr<Module> module_;
  int loads_ = 0;

  std::vector<std::string> folders_;  // Of the files being played, the innermost last.
  struct MutePattern {
    std::string pattern;
    std::string place;  // "file:line" of its step.
    bool fitted = false;
  };
  std::vector<MutePattern> muted_;
  std::vector<MutePattern> unmuted_;  // Those that a later `mute` replaced.
  std::string step_file_;             // Of the step being played.
  int step_line_ = 0;
  std::string step_text_;
  Var result_;
  std::size_t first_effect_ = 0;
  std::size_t effects_passed_ = 0;

  struct Reentry {
    std::string pattern;
    std::string step;
  };
  std::vector<Reentry> reentries_;      // In the order in which they were asked for.
  std::uint64_t calls_to_reentry_ = 0;  // Counts down to the call of ReenterCall's step.
  std::string call_reentry_;
  int reentered_ = 0;  // How deep steps run from inside the module's calls.
  bool release_pending_ = false;
  std::string reentry_failure_;
};

}  // namespace vendrel::sandbox
