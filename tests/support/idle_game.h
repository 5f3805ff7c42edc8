#pragma once

#include "sandbox/common/var.h"
#include "vendrel/game.h"

namespace vendrel::sandbox {

/// A module that a test makes in its own process, and that does nothing: each test's module overrides what it does.
/// Every event is handled, and every other operation answers 0.
class IdleGame : public IGame {
 public:
  int OnObjectEvent(IGraphObject*, Event, const IQMVar&) override { return kHandled; }
  const IQMVar& GetParams() override { return Var::Null(); }
  int Start(IGraphObject*, const IQMVar&) override { return 0; }
  int Close(const std::string&, const IQMVar&) override { return 0; }
  int LeaveTo(const std::string&, const IQMVar&, const std::string&) override { return 0; }
  int OnModuleMessage(IGraphObject*, const IQMVar&) override { return 0; }
};

}  // namespace vendrel::sandbox
