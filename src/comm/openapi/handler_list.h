#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vendrel::openapi {

/// Function objects in the order in which they were added. A copy of the list shares them, state included.
template <class Handler>
class HandlerList {
 public:
  /// An empty handler is dropped.
  void Add(Handler handler) {
    if (handler) handlers_.push_back(std::make_shared<Handler>(std::move(handler)));
  }

  /// Calls each handler, but none once `stop()` is true: it is asked before each. One that is added meanwhile waits for
  /// the next call.
  template <class Stop, class... Arguments>
  void CallUntil(const Stop& stop, Arguments&&... arguments) const {
    const auto handlers = handlers_;
    for (const auto& handler : handlers) {
      if (stop()) return;
      (*handler)(arguments...);
    }
  }

 private:
  std::vector<std::shared_ptr<Handler>> handlers_;
};

/// Handler lists by name.
template <class Handler>
class HandlerTable {
 public:
  void Add(std::string_view name, Handler handler) { lists_[std::string(name)].Add(std::move(handler)); }

  /// The handlers that are listed under the name at this moment.
  HandlerList<Handler> Find(std::string_view name) const {
    const auto list = lists_.find(name);
    return list == lists_.end() ? HandlerList<Handler>() : list->second;
  }

 private:
  std::map<std::string, HandlerList<Handler>, std::less<>> lists_;
};

}  // namespace vendrel::openapi
