#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "host/object.h"
#include "sandbox/host/host.h"
#include "tests/support/test_owner.h"

namespace vendrel {

void PrintTo(const Point& point, std::ostream* out);
void PrintTo(const Size& size, std::ostream* out);

/// A stand-in host and a TestOwner. A test fails when it breaks a rule of the host or leaves anything held.
///
///     Start(R"([{"name": "t", "properties": {"component-type": "trigger", "hideonclick": ["hint"]}},
///               {"name": "hint"}])");
///     Raw("t").Click();
///     EXPECT_EQ(Take(), (Lines{"hint.SetVisible(false)"}));
class WidgetFixture : public testing::Test {
 protected:
  using Lines = sandbox::Transcript::Lines;

  WidgetFixture();
  ~WidgetFixture() override;

  /// Begins afresh with a new host and owner, and makes no widget yet. The JSON text is a whole skin, or a list of the
  /// children of a window "ROOT" of 800 by 600.
  void Load(std::string_view skin);
  /// Raises Event::Create on "ROOT", which makes the widgets. The transcript keeps what they did.
  void CreateWidgets() { Raw(kRootName).Raise(Event::Create); }
  /// Load and CreateWidgets, after which the transcript is empty.
  void Start(std::string_view skin);
  /// Deletes the owner and the widgets. The host stays, to be looked at.
  void DestroyOwner() { owner_.reset(); }

  sandbox::Host& host() { return *host_; }
  TestOwner& owner() { return *owner_; }
  CSmartObjectRegistry& registry() { return owner_->GetRegistry(); }
  sandbox::Transcript& transcript() { return host_->transcript(); }

  /// The host's side of an object: to raise its events, and to see what it really is like.
  sandbox::Object& Raw(std::string_view path) { return host()[path]; }
  /// The module's side of an object, through its widget.
  CObject Handle(std::string_view path) { return CObject(owner(), &Raw(path)); }
  /// One member of sandbox::Object::State, as JSON.
  std::string State(std::string_view path, const char* member);
  /// The transcript since the last time; only the lines that fit the pattern, in which "..." stands for anything.
  Lines Take(std::string_view pattern = "...");

  static sandbox::Var Json(std::string_view text) { return sandbox::ParseJson(text); }

 private:
  void Finish();

  std::unique_ptr<sandbox::Host> host_;
  std::unique_ptr<TestOwner> owner_;
};

}  // namespace vendrel
