/*
 * Plays scenario scripts against a module on a simulated host and reports the first failure with
 * its file and line. Play and PlayFile lead to Run, which takes the steps one by one through
 * RunStep and Perform, and an include comes back to Run with another file. Load and Release frame
 * the module's life and tell the extensions before and after it. Effects and calls that the host's
 * transcript reports can start further steps while the module is still inside a call; their
 * failures, and a release among them, wait until the outer step has ended.
 */
#include "sandbox/player/player.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "os/shell.h"
#include "sandbox/common/allocation_faults.h"
#include "sandbox/player/hub_extension.h"
#include "sandbox/player/script.h"
#include "sandbox/player/steps.h"

namespace vendrel::sandbox {
namespace {

constexpr std::size_t kMaxIncludeDepth = 16;

/// A failure that already says where it is. It is no Error, so that not even a lenient player passes over it.
class LocatedError : public std::runtime_error {
 public:
  /// The column is left out when it is 0.
  LocatedError(const std::string& file, int line, int column, const std::string& what)
      : std::runtime_error(file + ':' + std::to_string(line) + (column > 0 ? ':' + std::to_string(column) : "") + ": " +
                           what) {}
  /// The same failure, seen from the file that named the one where it is.
  LocatedError(const LocatedError& inner, const std::string& file, int line)
      : std::runtime_error(std::string(inner.what()) + "\n  included from " + file + ':' + std::to_string(line)) {}
};

/// Turns the shell and the native box of a module inside this process into effects.
class DesktopRecorder {
 public:
  // Takes over just what no one has taken over yet. Run, Load and Release each make a recorder and
  // can be nested, so the outermost one records and the inner ones do nothing.
  explicit DesktopRecorder(Transcript& transcript) {
    if (!os::ScopedShellOpen::Active()) {
      shell_.emplace([&transcript](const os::ShellRequest& request) {
        transcript.RecordDesktop("ShellOpen", request.file, request.parameters, request.verb);
        return true;
      });
    }
    if (!os::ScopedErrorBox::Active()) {
      box_.emplace([&transcript](const std::string& text, const std::string& caption) {
        transcript.RecordDesktop("ShowErrorBox", text, caption);
      });
    }
  }

 private:
  // Destroying these ends the takeover, so a recorder has to live as long as the calls it is to
  // cover.
  std::optional<os::ScopedShellOpen> shell_;
  std::optional<os::ScopedErrorBox> box_;
};

std::string FolderOf(const std::string& path) {
  // Keeps the last separator: "a/b.txt" gives "a/". Without a separator, npos + 1 wraps to 0 and
  // the folder is empty, so names can be appended as they are.
  return path.substr(0, path.find_last_of("/\\") + 1);
}

// Takes the failures out of the transcript, so each is reported once; empty when no rule was
// broken.
std::string TakeBrokenRules(Transcript& transcript) {
  std::string report;
  for (const std::string& failure : transcript.TakeFailures()) report += (report.empty() ? "" : "\n  ") + failure;
  return report;
}

template <typename Function>
std::string Report(Function function) {
  // LocatedError does not derive from Error, so it needs a handler of its own. Exceptions of other
  // types pass through to the caller.
  try {
    function();
    return {};
  } catch (const LocatedError& error) {
    return error.what();
  } catch (const Error& error) {
    return error.what();
  }
}

}  // namespace

const std::string& FileCache::Text(const std::string& path) {
  const auto known = texts_.find(path);
  // A read that throws stores nothing, so the next request tries the file again; one that succeeds
  // is kept, and later changes on disk go unseen.
  return known != texts_.end() ? known->second : texts_.emplace(path, ReadFile(path)).first->second;
}

const Var& FileCache::Json(const std::string& path) {
  const auto known = values_.find(path);
  return known != values_.end() ? known->second : values_.emplace(path, ParseJson(Text(path), "file")).first->second;
}

const std::vector<ScriptStep>& FileCache::Steps(const std::string& path) {
  const auto known = steps_.find(path);
  return known != steps_.end() ? known->second : steps_.emplace(path, SplitScript(Text(path), 1)).first->second;
}

// Gives null for a tree that the cache does not hold, and the caller has to do without a plan. The
// key includes `root`, because the same tree gives a different plan as a root than as entries.
const SkinPlan* FileCache::Plan(const Var& tree, bool root) {
  const auto key = std::pair(&tree, root);
  if (const auto known = plans_.find(key); known != plans_.end()) return &known->second;
  // Only a tree that lives as long as this cache may be known by its address.
  const bool held = arguments_.Holds(tree) || std::any_of(values_.begin(), values_.end(),
                                                          [&tree](const auto& file) { return &file.second == &tree; });
  if (!held) return nullptr;
  return &plans_.emplace(key, root ? SkinPlan::Root(tree) : SkinPlan::Entries(tree)).first->second;
}

std::string PlayerOptions::DefaultModulePath() {
  return SANDBOX_MODULE_PATH;
}

std::string PlayerOptions::DefaultFolder() {
  return SANDBOX_SCENARIO_FOLDER;
}

Player::Player(PlayerOptions options) : options_(std::move(options)) {
  host_.faults() = options_.faults;
  host_.clock().Set(options_.start_time);
  host_.transcript().SetEnabled(options_.record_effects);
  // The callbacks hold this player's address, so it has to stay where it is while the host can
  // call them.
  if (options_.print) host_.transcript().SetListener([this](const std::string& line) { PrintEffect(line); });
  host_.transcript().SetCallWatcher(
      [this](Callee callee, std::string_view operation) { WatchCall(callee, operation); });
  AddSteps(SetUpSteps());
  AddSteps(ActionSteps());
  AddSteps(ExpectationSteps());
  // Comes last: the extension adds its steps in its constructor, and they replace steps of the
  // same name added above.
  extensions_.push_back(std::make_unique<HubExtension>(*this));
}

Player::~Player() {
  // Allocation failures that a scenario asked for stay in force during the release and are lifted
  // after it.
  Release();
  StopFailingModuleAllocations();
}

void Player::AddSteps(std::span<const Step> steps) {
  for (const Step& step : steps) steps_.insert_or_assign(step.name, step);
}

std::string Player::Play(std::string_view text, const std::string& name, int first_line) {
  return Report([&] { Run(SplitScript(text, first_line), name, options_.folder + '/'); });
}

std::string Player::PlayFile(const std::string& path) {
  return Report([&] { RunFile(path); });
}

std::string Player::Finish() {
  if (IsLoaded() && options_.print) options_.print("> release");
  Release();
  // A failure that the scenario asked for ends with it, so that what this process plays next has its memory.
  StopFailingModuleAllocations();
  // Read after the release, so that rules broken while the module closes are reported too.
  return TakeBrokenRules(host_.transcript());
}

void Player::Load() {
  // Tests the Module object and not the game: after a release from inside a call the object
  // remains until that call has returned, and no other module may be loaded before then.
  if (module_) throw Error("a module is loaded already");
  ++loads_;
  const DesktopRecorder desktop(host_.transcript());
  // The extensions go first, since the module may look for what they provide, such as the hub's
  // library, while it initializes.
  for (const auto& extension : extensions_) extension->BeforeLoad();
  module_ = std::make_unique<Module>(host_, options_.factory, options_.module_path, params_);
}

// Works in two stages when a step inside a call asks for it. ReleaseGame closes the game but keeps
// the library, whose code is still on the stack; SettleReentries calls this again once the outer
// step is done, and then the library is unloaded.
void Player::Release() {
  if (!module_) return;
  if (reentered_ > 0) {
    // The module is still running below this step, in its library.
    module_->ReleaseGame();
    release_pending_ = true;
    return;
  }
  reentries_.clear();
  release_pending_ = false;
  const DesktopRecorder desktop(host_.transcript());
  // Unloading runs the library's static destructors, so the extensions take their part away only
  // afterwards.
  module_.reset();
  for (const auto& extension : extensions_) extension->AfterRelease();
}

IGame& Player::game() {
  if (!IsLoaded()) throw Error("no module is loaded");
  return *module_->game();
}

void Player::Reenter(std::string pattern, std::string step) {
  reentries_.push_back({std::move(pattern), std::move(step)});
  // One watcher serves all patterns, so it is installed once, with the first of them.
  if (!host_.transcript().watched()) host_.transcript().SetWatcher([this](const std::string& line) { Watch(line); });
}

void Player::ReenterCall(std::uint64_t nth, std::string step) {
  // Counts calls from now on: 3 means the third call after this one, and 0 means none. A later
  // request replaces an earlier one that has not come due.
  calls_to_reentry_ = nth;
  call_reentry_ = std::move(step);
}

void Player::Watch(const std::string& effect) {
  const auto fits = [&effect](const Reentry& reentry) { return Matches(effect, reentry.pattern); };
  const auto found = std::find_if(reentries_.begin(), reentries_.end(), fits);
  if (found == reentries_.end()) return;
  // The entry is removed before its step runs: it is good for one effect, and the step may cause
  // effects that bring Watch back here and change the list.
  const std::string text = std::move(found->step);
  reentries_.erase(found);
  PlayInside(text);
}

void Player::WatchCall(Callee callee, std::string_view operation) {
  if (options_.on_call) options_.on_call(*this, callee, operation);
  // The count has reached 0 before the step starts, so calls made by that step do not start it
  // again.
  if (calls_to_reentry_ > 0 && --calls_to_reentry_ == 0) PlayInside(std::exchange(call_reentry_, {}));
}

void Player::PlayInside(const std::string& text) {
  if (options_.print) options_.print("  > " + std::string(Trim(text.substr(0, text.find('\n')))));
  // The outer step is not finished, so its result is put back after the inner one. Going through
  // Perform instead of RunStep also leaves the outer step's text and its range of effects alone.
  const Var result = result_;
  ++reentered_;
  // Nothing may be thrown back through the module.
  try {
    const std::string_view word = std::string_view(text).substr(0, text.find_first_of(" \t\n"));
    const auto known = steps_.find(word);
    // These would replace host objects, among them perhaps the one whose call is under way.
    static constexpr std::string_view kRebuilding[] = {"include", "skin", "add", "remove"};
    const bool rebuilds = std::find(std::begin(kRebuilding), std::end(kRebuilding), word) != std::end(kRebuilding);
    if (known == steps_.end() || word.starts_with("expect") || rebuilds) {
      throw Error("no step to run inside a call: " + Quote(word));
    }
    Perform(known->second, text, nullptr);
  } catch (const std::exception& error) {
    // Keeps the first failure, as later ones may just follow from it; SettleReentries hands it to
    // the outer step.
    if (reentry_failure_.empty()) reentry_failure_ = error.what();
  }
  --reentered_;
  result_ = result;
}

// Inside a call it does nothing, since the module is still running. Outside, it completes a
// pending release and hands over the kept failure, clearing it so that it is not blamed on a later
// step.
std::string Player::SettleReentries() {
  if (reentered_ > 0) return {};
  if (release_pending_) Release();
  return std::exchange(reentry_failure_, {});
}

void Player::Mute(std::vector<std::string> patterns) {
  // The new patterns replace the current ones, so an empty list ends all muting. The old ones are
  // kept merely for the warnings of UnusedMutes.
  unmuted_.insert(unmuted_.end(), std::make_move_iterator(muted_.begin()), std::make_move_iterator(muted_.end()));
  muted_.clear();
  const std::string place = step_file_ + ':' + std::to_string(step_line_);
  for (std::string& pattern : patterns) muted_.push_back({.pattern = std::move(pattern), .place = place});
}

std::vector<std::string> Player::UnusedMutes() const {
  std::vector<std::string> warnings;
  // Without printing, no line is compared with the patterns, so an unfitted one would say nothing.
  if (!options_.print) return warnings;
  for (const auto* patterns : {&unmuted_, &muted_}) {
    for (const MutePattern& muted : *patterns) {
      if (!muted.fitted) {
        warnings.push_back(muted.place + ": warning: no effect fitted the mute pattern " + Quote(muted.pattern) +
                           ", so it muted nothing");
      }
    }
  }
  return warnings;
}

void Player::PrintEffect(const std::string& line) {
  bool fitted = false;
  // Goes on after the first fit, so that every pattern that fits is marked; otherwise one that
  // overlaps another would be reported as unused.
  for (MutePattern& muted : muted_) {
    if (Matches(line, muted.pattern)) fitted = muted.fitted = true;
  }
  if (!fitted) options_.print("  " + line);
}

std::string Player::Resolve(const std::string& name) const {
  // A colon anywhere makes the name absolute, as in "C:/skins/a.json". Other names start from the
  // folder of the file being run or, when none is, from the player's folder.
  const bool absolute = name.starts_with('/') || name.find(':') != name.npos;
  return absolute ? name : (folders_.empty() ? options_.folder + '/' : folders_.back()) + name;
}

void Player::Include(const std::string& name) {
  // There is one folder for each file being run, so the outermost file may have 16 includes nested
  // below it and the next is refused. This also ends a file that includes itself.
  if (folders_.size() > kMaxIncludeDepth) throw Error("includes are nested too deeply");
  RunFile(Resolve(name));
}

void Player::RunFile(const std::string& path) {
  if (options_.files) {
    // With a cache, the steps are split once and their arguments can be remembered between plays;
    // without one, both are made anew.
    Run(options_.files->Steps(path), path, FolderOf(path), &options_.files->arguments());
  } else {
    Run(SplitScript(ReadFile(path), 1), path, FolderOf(path));
  }
}

void Player::UseJsonFile(const std::string& name, const std::function<void(const Var&)>& use) {
  const std::string path = Resolve(name);
  // Read outside the try block: a file that cannot be read is a failure of the step that names it,
  // while an error in its content is placed in the JSON file itself.
  const std::string text = ReadText(path);
  try {
    if (options_.files) {
      use(options_.files->Json(path));
    } else {
      use(ParseJson(text, "file"));
    }
  } catch (const Error& error) {
    throw LocatedError(path, std::max(error.line(), 1), error.column(), error.what());
  }
}

std::string Player::ReadText(const std::string& path) const {
  return options_.files ? options_.files->Text(path) : ReadFile(path);
}

std::span<const std::string> Player::effects() {
  const std::span<const std::string> all = host_.transcript().lines();
  // An offset beyond the end of a span is undefined behaviour, so it is limited in case the
  // transcript has become shorter than it was at the start of the step.
  return all.subspan(std::min(first_effect_, all.size()));
}

void Player::Run(const std::vector<ScriptStep>& steps, const std::string& name, const std::string& folder,
                 ArgumentMemo* memo) {
  const DesktopRecorder desktop(host_.transcript());
  folders_.push_back(folder);
  const auto leave = [](std::vector<std::string>* folders) { folders->pop_back(); };
  // Used for its deleter, which removes the folder again on every way out, including an exception.
  const std::unique_ptr<std::vector<std::string>, decltype(leave)> entered(&folders_, leave);

  for (const ScriptStep& step : steps) {
    // Mute notes this place for its warnings. An include overwrites it, and the next step of this
    // file sets it anew.
    step_file_ = name;
    step_line_ = step.line;
    try {
      RunStep(step.text, memo);
    } catch (const Error& error) {
      // A broken rule is the likelier cause of whatever else went wrong.
      const std::string broken = TakeBrokenRules(host_.transcript());
      if (!broken.empty()) throw LocatedError(name, step.line, 0, broken);
      if (!options_.lenient) {
        // The step's text starts after the blanks of its first line.
        const int column = error.column() > 0 && error.line() <= 1 ? error.column() + step.indent : error.column();
        throw LocatedError(name, step.line + std::max(error.line() - 1, 0), column, error.what());
      }
    } catch (const LocatedError& error) {
      // Comes from a file that this step used, and gets this place added. An error located in the
      // handler above does not pass through here, as handlers of one try block do not catch from
      // each other.
      throw LocatedError(error, name, step.line);
    }
    // The steps of an included file have had their own call, so the include itself gets none. The
    // rules are checked after it, so that what the callback breaks is noticed at this step.
    if (options_.after_step && !step.text.starts_with("include")) options_.after_step(*this);
    const std::string broken = TakeBrokenRules(host_.transcript());
    if (!broken.empty()) throw LocatedError(name, step.line, 0, broken);
  }
}

void Player::RunStep(std::string_view text, ArgumentMemo* memo) {
  const std::string_view word = text.substr(0, text.find_first_of(" \t\n"));
  const auto found = steps_.find(word);
  if (found == steps_.end()) throw Error("unknown step " + Quote(word));
  const Step& step = found->second;

  if (!word.starts_with("expect")) {
    if (options_.print) {
      const std::string_view first_line = Trim(text.substr(0, text.find('\n')));
      options_.print("> " + std::string(first_line) + (first_line == Trim(text) ? "" : " ..."));
    }
    // Starts a new range of effects. Expectations leave these values alone, so several in a row
    // judge the same step.
    result_ = {};
    step_text_ = text;
    first_effect_ = host_.transcript().lines().size();
    effects_passed_ = 0;
  } else if (options_.lenient) {
    // A lenient player skips expectations without reading their arguments.
    return;
  } else {
    step_text_.clear();
  }
  try {
    Perform(step, text, memo);
  } catch (...) {
    // A pending release still has to be completed. The failure from inside is dropped here in
    // favour of the one under way, and does not linger until the next step.
    SettleReentries();
    throw;
  }
  if (const std::string failure = SettleReentries(); !failure.empty()) throw Error(failure);
}

void Player::Perform(const Step& step, std::string_view text, ArgumentMemo* memo) {
  const std::string usage = std::string(step.name) + (step.usage.empty() ? "" : " ") + std::string(step.usage);
  Arguments arguments(text, step.name.size(), memo);
  try {
    step.run(*this, arguments);
  } catch (const MissingArgument& error) {
    throw Error(std::string(error.what()) + " for: " + usage);
  }
  // Known only after the step has run, since it decides itself how many arguments it takes; what
  // it did by then stays done.
  if (!arguments.AtEnd()) throw Error("too many arguments for: " + usage);
}

}  // namespace vendrel::sandbox
