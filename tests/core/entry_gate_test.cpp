#include "core/entry_gate.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "sandbox/host/host.h"

namespace vendrel {
namespace {

/// The engine until the module has left the host.
struct EngineSource final : IEngineSource {
  explicit EngineSource(IEngine* host_engine) : engine(host_engine) {}
  const IEngine* GetEngine() override { return left ? nullptr : engine; }
  IEngine* engine;
  bool left = false;
};

/// A module that is nothing but its gate, and counts how often it ends.
struct GatedModule {
  explicit GatedModule(IEngine* engine, int& endings) : source(engine), gate(source) {
    gate.SetEnding([this, &endings] {
      ++endings;
      // What the module does as it dies may call in, and release it again.
      gate.Release();
      EXPECT_FALSE(gate.Pass("OnEvent11", [] { ADD_FAILURE() << "a call during the teardown ran"; }));
      delete this;
    });
  }
  EngineSource source;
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
  // Once the module has left, the host hears of neither; the call fails all the same.
  module->source.left = true;
  EXPECT_FALSE(module->gate.Pass("OnLoadEnd", [] { throw std::bad_alloc(); }));
  module->gate.LogRefusal("Start");
  EXPECT_EQ(host.transcript().Take(), sandbox::Transcript::Lines{});
  module->gate.Release();
  EXPECT_EQ(endings, 1);
  // The host counts each logged exception as a broken rule.
  EXPECT_EQ(host.Audit(), "Unhandled exception in OnText: broken page\n");
}

TEST(EntryGate, RunsWhatWaitsOnceTheOutermostCallsOwnWorkIsDone) {
  sandbox::Host host;
  int endings = 0;
  auto* module = new GatedModule(&host.engine(), endings);
  CEntryGate& gate = module->gate;
  std::vector<std::string> order;
  int waiting = 0;
  gate.SetDeferred("OnObjectEvent", [&] {
    EXPECT_FALSE(gate.nested());
    order.push_back("deferred");
    if (--waiting > 0) gate.Defer();
    if (waiting == 1) throw std::runtime_error("broken tick");
  });
  EXPECT_TRUE(gate.Pass("OnLoadEnd", [&] {
    EXPECT_FALSE(gate.nested());
    EXPECT_TRUE(gate.Pass("OnObjectEvent", [&] {
      EXPECT_TRUE(gate.nested());
      waiting = 3;
      gate.Defer();
    }));
    order.push_back("outer");
  }));
  // One that throws stops none of the others.
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "deferred", "deferred", "deferred"}));
  EXPECT_EQ(host.transcript().Take(),
            sandbox::Transcript::Lines{"engine.WriteLog(1, \"Unhandled exception in OnObjectEvent: broken tick\")"});
  EXPECT_EQ(host.Audit(), "Unhandled exception in OnObjectEvent: broken tick\n");

  // Once released, nothing waits any more: the module ends when the outermost call returns.
  order.clear();
  EXPECT_TRUE(gate.Pass("OnLoadEnd", [&] {
    waiting = 1;
    gate.Defer();
    gate.Release();
  }));
  EXPECT_EQ(order, std::vector<std::string>{});
  EXPECT_EQ(endings, 1);
}

}  // namespace
}  // namespace vendrel
