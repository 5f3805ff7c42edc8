#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <new>
#include <vector>

#include "core/client_log.h"

// The telling of the books: what the texts, the movie and the host hear once money, a limit or a count has changed.
// The books come first and are stored whole; the telling follows them, however long that takes. A telling that runs out
// of memory ends neither its booking nor the operation: it stays due, and goes out again at the next chance (the next
// tick, or the next telling of the same books), until it has gone out whole. Any other exception still ends the
// operation through the guard.
//
// A handler that also answers its caller of the booking (a movie method) makes the answer ready before it books.

namespace vendrel {

/// A telling that shows the books as they stand when it runs, such as texts drawn from the figures: only the latest
/// counts, so a flag says whether it is due. Host thread only.
class CDueTelling {
 public:
  /// Borrows the source for the log line of a telling that failed; null writes none. `what` names what is told, in the
  /// module's own words, and must live as long as this.
  CDueTelling(IEngineSource* log, const char* what) : log_(log), what_(what) {}

  /// Tells now. When memory runs out on the way, it stays due.
  template <typename Function>
  void Tell(Function&& tell) {
    due_ = true;
    try {
      tell();
      due_ = false;
    } catch (const std::bad_alloc&) {
      LogPostponed(log_, what_);
    }
  }
  /// Tells again what is still due; a periodic turn calls it.
  template <typename Function>
  void TellIfDue(Function&& tell) {
    if (due_) Tell(tell);
  }
  bool IsDue() const { return due_; }

  /// Writes, without allocating, that the telling of `what` waits for the next chance.
  static void LogPostponed(IEngineSource* log, const char* what) noexcept;

 private:
  IEngineSource* log_;
  const char* what_;
  bool due_ = false;
};

/// Tellings that each carry their own values, such as a confirmation with its code, told in the order of their
/// bookings. One that runs out of memory stays first in line and the rest wait behind it, so that the order of the
/// effects holds. A telling that runs again may have gone out in part before: each must bear being told twice. Host
/// thread only.
class CTellingQueue {
 public:
  using Telling = std::function<void()>;

  /// See CDueTelling.
  CTellingQueue(IEngineSource* log, const char* what) : log_(log), what_(what) {}
  CTellingQueue(const CTellingQueue&) = delete;
  CTellingQueue& operator=(const CTellingQueue&) = delete;

  /// The tellings of one booking, made ready before it with the room that they take in the queue. Making it may fail;
  /// handing it to Tell afterwards allocates nothing. Dropped untold, it gives the room back.
  class Ready {
   public:
    Ready(Ready&& other) noexcept;
    Ready& operator=(Ready&&) = delete;
    ~Ready();

   private:
    friend class CTellingQueue;
    Ready(CTellingQueue& queue, std::vector<Telling> tellings) : queue_(&queue), tellings_(std::move(tellings)) {}

    CTellingQueue* queue_;
    std::vector<Telling> tellings_;
  };

  /// Makes the tellings ready, in order. Call before the booking: this may throw.
  Ready Prepare(std::initializer_list<Telling> tellings);
  /// After the booking: queues them behind those that wait, and tells all that wait. Throws only what a telling throws
  /// that is not std::bad_alloc. A telling that a telling makes, nested in a call out, goes out after it.
  void Tell(Ready&& ready);
  /// Tells what still waits; a periodic turn calls it.
  void TellWaiting();
  bool IsEmpty() const { return waiting_.empty(); }

 private:
  IEngineSource* log_;
  const char* what_;
  std::vector<Telling> waiting_;
  std::size_t promised_ = 0;  ///< Room that ready tellings hold in `waiting_`.
  bool telling_ = false;
};

}  // namespace vendrel
