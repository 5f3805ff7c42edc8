#include "core/entry_gate.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "sandbox/host/host.h"

namespace vendrel {
namespace {

/// A module that is nothing but its gate, and counts how often it ends.
struct GatedModule {
  explicit GatedModule(IEngine* engine, int& endings) : gate(engine) {
    gate.SetEnding([this, &endings] {
      ++endings;
      // What the module does as it dies may call in, and release it again.
      gate.Release();
      EXPECT_FALSE(gate.Pass("OnEvent11", [] { ADD_FAILURE() << "a call during the teardown ran"; }));
      delete this;
    });
  }
  CEntryGate gate;
};

TEST(EntryGate, EndsTheModuleOnceWhenTheOutermostCallReturns) {
  sandbox::Host host;
  int endings = 0;
  auto* module = new GatedModule(&host.engine(), endings);
  CEntryGate& gate = module->gate;
  bool inner_done = false;
  EXPECT_TRUE(gate.Pass("OnLoadEnd", [&] {
    EXPECT_TRUE(gate.Pass("OnObjectEvent", [&] {
      gate.Release();
      EXPECT_FALSE(gate.Pass("OnEvent11", [] { ADD_FAILURE() << "a call after the Release ran"; }));
      inner_done = true;
    }));
    EXPECT_TRUE(gate.released());
    EXPECT_EQ(endings, 0) << "ended while a call was under way";
  }));
  EXPECT_TRUE(inner_done);
  EXPECT_EQ(endings, 1);
  EXPECT_EQ(host.Audit(), "");
}

TEST(EntryGate, StopsExceptionsAndLogsThemAndRefusals) {
  sandbox::Host host;
  int endings = 0;
  auto* module = new GatedModule(&host.engine(), endings);
  EXPECT_FALSE(module->gate.Pass("OnText", [] { throw std::runtime_error("broken page"); }));
  EXPECT_TRUE(module->gate.Pass("OnText", [&] { EXPECT_TRUE(module->gate.busy()); }));
  EXPECT_FALSE(module->gate.busy());
  module->gate.LogRefusal("Start");
  EXPECT_EQ(host.transcript().Take(),
            (sandbox::Transcript::Lines{"engine.WriteLog(1, \"Unhandled exception in OnText: broken page\")",
                                        "engine.WriteLog(2, \"Refused Start inside another call\")"}));
  module->gate.Release();
  EXPECT_EQ(endings, 1);
  // Without an engine there is nowhere to log, and the call fails all the same.
  CEntryGate alone(nullptr);
  EXPECT_FALSE(alone.Pass("OnText", [] { throw std::runtime_error("lost"); }));
  // The host counts each logged exception as a broken rule.
  EXPECT_EQ(host.Audit(), "Unhandled exception in OnText: broken page\n");
}

}  // namespace
}  // namespace vendrel
