#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sandbox/player/player.h"
#include "vendrel/events.h"

// What a scenario shows of the books, step by step, and whether an operation of the module that ran out of memory was
// done whole or not at all. An operation that changes money, a limit or a count is to do all that may fail before its
// first change, or put back what it did; when the telling fails, the books stay whole.

namespace vendrel::sandbox {

/// The figures after one step: what the hub holds, and what the module last told of each text and movie function.
struct StepBooks {
  std::string place;  ///< "file:line" of the step, or "the release".
  /// Each balance of the hub with its parts, by player, currency and name.
  std::map<std::string, std::string> ledger;
  /// The latest `OBJECT.SetText(...)` line of each object, and the latest `OBJECT.CallFunction("NAME", ...)` of each
  /// of the movie's functions that tell it figures, by what comes before the arguments (or the function's arguments).
  std::map<std::string, std::string> told;
  /// The keys of `told` whose lines came in this step.
  std::set<std::string> told_now;
  /// The answers that the module gave the movie's calls in this step (`OBJECT.SetReturnValue(...)` lines), in order.
  /// An answer cannot be told again later, so these are never left half told.
  std::vector<std::string> answers;
  /// Whether the host delivered a tick of the root in this step, at which the module tells again what waits.
  bool ticked = false;
};

/// An operation of the module, that is an event that the host delivered while it delivered no other.
struct Operation {
  std::size_t number = 0;  ///< Counting from 0, since the player was made.
  std::size_t step = 0;    ///< The index of the step in which it ran.
  Event event{};
  /// The packet that the operation took from the hub last, if it took any: its session, and how many packets of that
  /// session the operation had taken before it.
  std::optional<std::pair<std::string, std::size_t>> last_packet;
};

/// What a run noted: one entry a step, in order, and one for the release at the end.
struct Books {
  std::vector<StepBooks> steps;
  /// The operation in which an allocation that the run asked to fail did fail; none when it failed elsewhere, or not.
  std::optional<Operation> failed;
};

/// Notes a player's books after each of its steps. It takes the player's `after_step`, and calls the one that was
/// there first.
class BookKeeper {
 public:
  /// Call before the player is made from the options, and Watch once it is made; the keeper must outlive the player's
  /// steps. The first `steps_before` steps, such as a sweep's set-up, are not the scenario's and are not noted.
  explicit BookKeeper(PlayerOptions& options, std::size_t steps_before = 0);
  BookKeeper(const BookKeeper&) = delete;
  BookKeeper& operator=(const BookKeeper&) = delete;

  /// Follows the operations of the player's module.
  void Watch(Player& player);
  /// The module does not hear of that operation, and never gets the packet that it took last. The timer of a tick
  /// that it misses goes on as the module last set it, as the module sets it again before it does anything else.
  void Skip(const Operation& operation) { skipped_ = operation; }
  /// Notes the books once more, after the player's Finish.
  void NoteRelease(Player& player);

  const Books& books() const { return books_; }

 private:
  void Note(Player& player, std::string place);
  int Deliver(Player& player, IGraphObject* source, Event event, const std::function<int()>& deliver);
  /// Leaves the operation out, and what it took from the hub.
  void LeaveOut(Player& player, IGraphObject* source, Event event);

  std::function<void(Player&)> after_step_;
  Books books_;
  std::map<std::string, std::string> told_;
  std::size_t lines_seen_ = 0;
  std::size_t steps_before_;
  std::size_t operations_ = 0;
  bool ticked_ = false;
  std::optional<Operation> skipped_;
};

/// How a run in which one allocation failed left the books, beside a clean run of the same scenario. Empty when the
/// operation in which it failed was done whole, or not at all: when from its step on the hub's balances and the
/// movie's answers, and each figure once the module has told it again, are those of the clean run, or all those of a
/// run without the operation. What was booked must be told in the end: when the operation changed the books (the
/// runs with and without it differ in the hub's balances, the movie's answers or the figures that the movie is told),
/// then once a tick has followed the failed step every figure that either run told from that step on must be the
/// reference's, told again or not. A movie call that the clean run answered and this one did not must not show itself
/// either: the figures that its own step told must be those of the run without it at the end of that step. Else where
/// each parts from the run. `without(operation)` plays the scenario with the module deaf to that operation; it is
/// called only when the run parts from the clean one. An allocation that failed in no event, or in the Create event
/// that builds the module, is left to the other sweeps.
std::string CheckWholeOperations(const Books& clean, const Books& failed,
                                 const std::function<Books(const Operation& skipped)>& without);

}  // namespace vendrel::sandbox
