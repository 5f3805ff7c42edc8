#include "sandbox/player/books.h"

#include <algorithm>
#include <deque>
#include <string_view>
#include <utility>

#include "sandbox/common/allocation_faults.h"
#include "sandbox/player/hub_extension.h"

namespace vendrel::sandbox {
namespace {

constexpr std::string_view kSetText = ".SetText(";
constexpr std::string_view kCallFunction = ".CallFunction(\"";
constexpr std::string_view kSetReturnValue = ".SetReturnValue(";
constexpr char kSetTimer[] = ".SetTimer(";
constexpr char kRootLabel[] = "ROOT";
/// The movie's functions that tell it figures of the books: the balance, what was brought to the table, the slot
/// limits' totals, the free spins left and the autoplay limits. The others hand on messages or change the view.
constexpr std::string_view kFigureFunctions[] = {"flSetBalance", "flBringMoney", "flSlotLimitsUpdateInfo",
                                                 "flFsbFreespinsLeft", "flSetSlotAutoplayLimits"};

bool IsFigureFunction(std::string_view function) {
  return std::find(std::begin(kFigureFunctions), std::end(kFigureFunctions), function) != std::end(kFigureFunctions);
}

/// What a line of the transcript tells, when it sets a text or tells the movie a figure: the object and the operation,
/// with the function's name. Empty for any other line.
std::string FigureKey(std::string_view line) {
  if (const std::size_t at = line.find(kSetText); at != line.npos) {
    return std::string(line.substr(0, at + kSetText.size()));
  }
  const std::size_t call = line.find(kCallFunction);
  if (call == line.npos) return {};
  const std::size_t name = call + kCallFunction.size();
  const std::size_t name_end = line.find('"', name);
  if (name_end == line.npos || !IsFigureFunction(line.substr(name, name_end - name))) return {};
  return std::string(line.substr(0, name_end + 1));
}

/// Whether the arguments of the line hold a digit: only figures count, not the words around them.
bool HoldsFigure(std::string_view line) {
  const std::size_t arguments = line.find('(');
  return arguments != line.npos && line.find_first_of("0123456789", arguments) != line.npos;
}

std::string DescribeBalance(const Balance& balance) {
  std::string text = std::to_string(balance.amount);
  for (const auto& [part, amount] : balance.parts) text += ", " + part + ' ' + std::to_string(amount);
  return text;
}

/// The value of the key; an empty one where the map has none.
template <typename Value>
Value Lookup(const std::map<std::string, Value>& values, const std::string& key) {
  const auto found = values.find(key);
  return found == values.end() ? Value() : found->second;
}

/// Where a run first shows other figures than a reference run.
struct Parting {
  std::size_t step = 0;
  std::string here;  ///< The run's figure; empty where it has none.
  std::string there;
};

std::string LedgerLine(const std::string& name, const std::string& balance) {
  return "hub balance " + name + ": " + (balance.empty() ? "none" : balance);
}

std::optional<Parting> CompareLedgers(const StepBooks& reference, const StepBooks& run, std::size_t step) {
  for (const auto* side : {&reference.ledger, &run.ledger}) {
    for (const auto& [name, ignored] : *side) {
      const std::string here = Lookup(run.ledger, name);
      const std::string there = Lookup(reference.ledger, name);
      if (here != there) return Parting{step, LedgerLine(name, here), LedgerLine(name, there)};
    }
  }
  return std::nullopt;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "; ") + line;
  return text;
}

/// The first of the figures named in which the step of the run parts from the reference's.
std::optional<Parting> CompareFigures(const StepBooks& there, const StepBooks& here, std::size_t step,
                                      const std::set<std::string>& keys) {
  for (const std::string& key : keys) {
    const std::string figure = Lookup(here.told, key);
    const std::string other = Lookup(there.told, key);
    if (figure != other && (HoldsFigure(figure) || HoldsFigure(other))) return Parting{step, figure, other};
  }
  return std::nullopt;
}

/// How strictly the failed step's own figures are judged.
enum class Reference {
  Done,     ///< The clean run: the step may have left a figure half told, and a later telling repairs it.
  NotDone,  ///< The run without the operation: the step shows nothing of it once it ends.
};

/// The first figure, from the given step on, in which the run parts from the reference. A figure that the run has told
/// again since that step must be the reference's; so must the movie's answers of each step, the figures of the failed
/// step when the reference did not do the operation, and, with `judge_untold`, at each step that ends after a later
/// tick, every figure told since: what waits to be told has had its chance by then.
std::optional<Parting> FirstParting(const Books& reference, const Books& run, std::size_t first_step, Reference kind,
                                    bool judge_untold) {
  std::set<std::string> told_again;
  std::set<std::string> told_since;
  bool ticked_since = false;
  const std::size_t end = std::min(run.steps.size(), reference.steps.size());
  for (std::size_t step = first_step; step < end; ++step) {
    const StepBooks& here = run.steps[step];
    const StepBooks& there = reference.steps[step];
    if (auto parted = CompareLedgers(there, here, step)) return parted;
    if (here.answers != there.answers) return Parting{step, Joined(here.answers), Joined(there.answers)};
    told_since.insert(here.told_now.begin(), here.told_now.end());
    told_since.insert(there.told_now.begin(), there.told_now.end());
    if (step == first_step) {
      if (kind == Reference::Done) continue;
      if (auto parted = CompareFigures(there, here, step, here.told_now)) return parted;
    }
    told_again.insert(here.told_now.begin(), here.told_now.end());
    if (auto parted = CompareFigures(there, here, step, told_again)) return parted;
    ticked_since = judge_untold && (ticked_since || (step > first_step && here.ticked));
    if (ticked_since) {
      if (auto parted = CompareFigures(there, here, step, told_since)) return parted;
    }
  }
  return std::nullopt;
}

/// Whether the operation changed the books at all, as the runs with and without it show from its step on: the hub's
/// balances, the movie's answers or what the movie is told of figures. Only then must the telling catch up.
bool Booked(const Books& with, const Books& without, std::size_t first_step) {
  const std::size_t end = std::min(with.steps.size(), without.steps.size());
  for (std::size_t step = first_step; step < end; ++step) {
    const StepBooks& here = with.steps[step];
    const StepBooks& there = without.steps[step];
    if (here.ledger != there.ledger || here.answers != there.answers) return true;
    for (const auto* side : {&here.told, &there.told}) {
      for (const auto& [key, ignored] : *side) {
        if (key.find(kCallFunction) != key.npos && Lookup(here.told, key) != Lookup(there.told, key)) return true;
      }
    }
  }
  return false;
}

/// Where the run parts from a reference, in two lines.
std::string Show(const Books& run, const Parting& parting, std::string_view reference) {
  const auto shown = [](const std::string& figure) { return figure.empty() ? std::string("nothing") : figure; };
  return "\n  after " + run.steps[parting.step].place + ": " + shown(parting.here) + "\n    " + std::string(reference) +
         ": " + shown(parting.there);
}

}  // namespace

BookKeeper::BookKeeper(PlayerOptions& options, std::size_t steps_before)
    : after_step_(std::move(options.after_step)), steps_before_(steps_before) {
  options.after_step = [this](Player& player) {
    if (after_step_) after_step_(player);
    if (steps_before_ > 0) {
      --steps_before_;
    } else {
      Note(player, player.StepPlace());
    }
  };
}

void BookKeeper::Watch(Player& player) {
  player.host().WatchOuterDeliveries(
      [this, &player](IGraphObject* source, Event event, const std::function<int()>& deliver) {
        return Deliver(player, source, event, deliver);
      });
}

int BookKeeper::Deliver(Player& player, IGraphObject* source, Event event, const std::function<int()>& deliver) {
  Operation operation{.number = operations_++, .step = books_.steps.size(), .event = event};
  auto* object = dynamic_cast<Object*>(source);
  if (event == Event::Timer && object && object->label() == kRootLabel) ticked_ = true;
  if (skipped_ && skipped_->number == operation.number) {
    LeaveOut(player, source, event);
    return kNotHandled;
  }
  const Hub& hub = HubOf(player);
  const bool failed_before = ModuleAllocationFailed();
  const std::map<std::string, std::uint64_t> received_before = hub.received_from;
  const int answer = deliver();
  if (!failed_before && ModuleAllocationFailed()) {
    // Had the operation taken packets, the hub's last is the last it took; its session's count tells how many of
    // that session's came before it in the operation.
    const std::string& session = hub.last_received_from;
    const std::uint64_t taken = Lookup(hub.received_from, session) - Lookup(received_before, session);
    if (taken > 0) operation.last_packet.emplace(session, static_cast<std::size_t>(taken - 1));
    books_.failed = std::move(operation);
  }
  return answer;
}

void BookKeeper::LeaveOut(Player& player, IGraphObject* source, Event event) {
  if (const auto& packet = skipped_->last_packet) {
    std::deque<CGSPacketIn>& queue = HubOf(player).Session(packet->first).packets;
    if (packet->second < queue.size()) queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(packet->second));
  }
  auto* object = dynamic_cast<Object*>(source);
  if (event != Event::Timer || object == nullptr) return;
  const std::string set_timer = object->label() + kSetTimer;
  const auto& lines = player.host().transcript().lines();
  const auto last =
      std::find_if(lines.rbegin(), lines.rend(), [&](const std::string& line) { return line.starts_with(set_timer); });
  if (last != lines.rend()) object->SetTimer(std::stoi(last->substr(set_timer.size())));
}

void BookKeeper::NoteRelease(Player& player) {
  Note(player, "the release");
}

void BookKeeper::Note(Player& player, std::string place) {
  StepBooks books{.place = std::move(place), .ticked = std::exchange(ticked_, false)};
  for (const auto& [key, balance] : HubOf(player).balances) {
    books.ledger[key.player + '/' + key.currency + '/' + key.name] = DescribeBalance(balance);
  }
  const auto& lines = player.host().transcript().lines();
  for (; lines_seen_ < lines.size(); ++lines_seen_) {
    if (lines[lines_seen_].find(kSetReturnValue) != std::string::npos) books.answers.push_back(lines[lines_seen_]);
    std::string key = FigureKey(lines[lines_seen_]);
    if (key.empty()) continue;
    told_[key] = lines[lines_seen_];
    books.told_now.insert(std::move(key));
  }
  books.told = told_;
  books_.steps.push_back(std::move(books));
}

std::string CheckWholeOperations(const Books& clean, const Books& failed,
                                 const std::function<Books(const Operation& skipped)>& without) {
  if (!failed.failed || failed.failed->event == Event::Create) return {};
  const Operation& operation = *failed.failed;
  if (failed.steps.size() != clean.steps.size()) {
    return "the run noted " + std::to_string(failed.steps.size()) + " steps, a clean one " +
           std::to_string(clean.steps.size());
  }
  std::optional<Parting> from_clean = FirstParting(clean, failed, operation.step, Reference::Done, true);
  if (!from_clean) return {};
  const Books skipped = without(operation);
  // A figure that an operation which booked nothing left cut short, such as a dialog's, need not be told again.
  const bool booked = Booked(clean, skipped, operation.step);
  if (!booked) from_clean = FirstParting(clean, failed, operation.step, Reference::Done, false);
  if (!from_clean) return {};
  // A call that the movie got no answer to must have shown nothing of itself. Other operations, such as a tick, may
  // have told of other books before the failure.
  const bool unanswered = clean.steps[operation.step].answers != failed.steps[operation.step].answers;
  const std::optional<Parting> from_skipped =
      FirstParting(skipped, failed, operation.step, unanswered ? Reference::NotDone : Reference::Done, booked);
  if (!from_skipped) return {};
  return failed.steps[operation.step].place +
         " was done in part when an allocation in it failed:" + Show(failed, *from_clean, "a clean run") +
         Show(failed, *from_skipped, "without the operation");
}

}  // namespace vendrel::sandbox
