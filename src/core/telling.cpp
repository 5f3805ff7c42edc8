#include "core/telling.h"

#include <utility>

#include "core/scoped_flag.h"

namespace vendrel {

void CDueTelling::LogPostponed(IEngineSource* log, const char* what) noexcept {
  CClientLog(log).WriteWithoutAllocating(
      kLogLevelError, {{"Memory ran out while telling ", true}, {what, true}, {"; it is told again later", true}});
}

CTellingQueue::Ready::Ready(Ready&& other) noexcept
    : queue_(std::exchange(other.queue_, nullptr)), tellings_(std::move(other.tellings_)) {}

CTellingQueue::Ready::~Ready() {
  if (queue_) queue_->promised_ -= tellings_.size();
}

// The room is counted only once all of it is made, as a Ready that is dropped gives back what it counts.
CTellingQueue::Ready CTellingQueue::Prepare(std::initializer_list<Telling> tellings) {
  std::vector<Telling> made(tellings);
  waiting_.reserve(waiting_.size() + promised_ + made.size());
  promised_ += made.size();
  return Ready(*this, std::move(made));
}

void CTellingQueue::Tell(Ready&& ready) {
  Ready taken(std::move(ready));
  // The room was made when it was made ready, so that moving them in cannot fail.
  for (Telling& telling : taken.tellings_) waiting_.push_back(std::move(telling));
  promised_ -= taken.tellings_.size();
  taken.queue_ = nullptr;
  TellWaiting();
}

// The one that runs is taken out of the queue first, as a telling nested in its calls out may add to the queue. It
// keeps its room meanwhile, so that putting it back allocates nothing.
void CTellingQueue::TellWaiting() {
  if (telling_) return;
  const ScopedFlag running(telling_);
  while (!waiting_.empty()) {
    Telling next = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    ++promised_;
    try {
      next();
    } catch (const std::bad_alloc&) {
      waiting_.insert(waiting_.begin(), std::move(next));
      --promised_;
      CDueTelling::LogPostponed(log_, what_);
      return;
    } catch (...) {
      --promised_;
      throw;
    }
    --promised_;
  }
}

}  // namespace vendrel
