#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/base/base_game.h"
#include "sandbox/host/host.h"

namespace vendrel {

/// The least that makes a whole game of the base game: it has no hub, and what it is asked to pass on goes into the
/// host's transcript, in lines such as `game.TrackEvent(...)`.
class PlainGame final : public CBaseGame {
 public:
  explicit PlainGame(sandbox::Host& host) : CBaseGame(&host.engine(), EmptyVar()), log_(host.transcript()) {}

  using CBaseGame::LeaveAfterDownload;
  using CBaseGame::QueueMessageBox;

  std::string GetValue(const std::string& name, int) override { return hub_values[name]; }
  CHubHandle* GetHubServices() override { return nullptr; }
  CHubSession* GetHubSession() override { return nullptr; }
  std::string GetCurrency() override { return "USD"; }
  int InviteToModule(const std::string&, bool) override { return 0; }
  int SendHubCommand(const IQMVar&) override { return 0; }
  void ShowErrorMessage(int, const std::string&, const std::string&, const IQMVar&) override {}
  std::string FormatErrorMessage(int, const std::string&, const std::string&) override { return {}; }

  std::string FormatAmountIn(const std::string& currency, std::int64_t amount, AmountStyle style,
                             const std::string& outer_template) override {
    return CBaseGame::FormatAmountIn(currency, amount, style, outer_template) + " " + currency;
  }
  void TrackEvent(int kind, const std::string& category, const std::string& action, const std::string& label,
                  std::int64_t value) override {
    log_.Record("game", "TrackEvent", kind, category, action, label, value);
  }
  void ShowMessageBox(const std::string& text, const IQMVar& params) override {
    log_.Record("game", "ShowMessageBox", text, params);
  }
  bool OnServerText(const std::string& dialog_id, const std::string& text) override {
    log_.Record("game", "OnServerText", dialog_id, text);
    return true;
  }
  int OnPlayRealMoneyButton(const IGraphObject*, const IQMVar&) override {
    log_.Record("game", "OnPlayRealMoneyButton");
    return kHandled;
  }
  int OnOnlineSupportButton(const IGraphObject*, const IQMVar& param) override {
    log_.Record("game", "OnOnlineSupportButton", param);
    return kHandled;
  }

  std::map<std::string, std::string> hub_values;
  /// Sees every event that the widgets leave to the game.
  std::function<void(IGraphObject* source, Event event, const IQMVar& param)> on_event;

 private:
  int RouteToHandlers(const IGraphObject* source, Event event, const IQMVar& param) override {
    if (on_event) on_event(const_cast<IGraphObject*>(source), event, param);
    return CBaseGame::RouteToHandlers(source, event, param);
  }

  sandbox::Transcript& log_;
};

/// A PlainGame on a stand-in host. A test fails when it breaks a rule of the host or leaves anything held.
class BaseGameFixture : public testing::Test {
 protected:
  using Lines = sandbox::Transcript::Lines;

  void TearDown() override {
    host_->SetEventSink(nullptr);
    game_.reset();
    EXPECT_EQ(host_->Audit(), "");
  }

  /// Builds the game. The JSON texts are the children of "ROOT" and the host's configuration.
  void Load(const std::string& children = "[]", const std::string& configuration = "{}") {
    host_ = std::make_unique<sandbox::Host>(R"({"name": "ROOT", "kind": "window", "children": )" + children +
                                            R"(, "host": )" + configuration + "}");
    game_ = std::make_unique<PlainGame>(*host_);
    host_->SetEventSink([game = game_.get()](IGraphObject* source, Event event, const IQMVar& param) {
      return static_cast<IGame*>(game)->OnObjectEvent(source, event, param);
    });
  }

  /// Builds and starts the game, after which the transcript is empty.
  void Start(const std::string& children = "[]", const std::string& configuration = "{}") {
    Load(children, configuration);
    Raw("ROOT").Raise(Event::Create);
    Take();
  }

  sandbox::Object& Raw(std::string_view path) { return (*host_)[path]; }
  void Tick() { host_->Advance(50); }
  void Configure(std::string_view changes) { host_->engine().Configure(Json(changes)); }

  /// The transcript since the last time; only the lines that fit the pattern, in which "..." stands for anything.
  Lines Take(std::string_view pattern = "...") {
    Lines lines = host_->transcript().Find(pattern);
    host_->transcript().Clear();
    return lines;
  }

  static sandbox::Var Json(std::string_view text) { return sandbox::ParseJson(text); }

  std::unique_ptr<sandbox::Host> host_;
  std::unique_ptr<PlainGame> game_;
};

}  // namespace vendrel
