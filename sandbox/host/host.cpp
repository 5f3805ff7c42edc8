#include "sandbox/host/host.h"

#include <algorithm>

namespace vendrel::sandbox {
namespace {

/// See IsBalancingCall.
constexpr std::string_view kBalancingCalls[] = {"EndWait", "UnlockPixels", "Release", "DetachHandler", "RemoveHandler"};

}  // namespace

Host::Host() {
  // Read once, as every player starts from it.
  static const Var kEmptyWindow = ParseJson(R"({"name": "ROOT", "kind": "window", "size": [800, 600]})");
  static const SkinPlan kPlan = SkinPlan::Root(kEmptyWindow);
  skin_.Load(kEmptyWindow, kPlan);
}

Host::Host(std::string_view skin) {
  skin_.Load(ParseJson(skin));
}

int Host::Deliver(IGraphObject* source, Event event, const IQMVar& param) {
  // A copy, because the receiver may replace the sink.
  const EventSink sink = sink_;
  if (!sink) return kNotHandled;
  if (!outer_delivery_ || delivering_) return sink(source, event, param);
  delivering_ = true;
  const int answer = outer_delivery_(source, event, [&] { return sink(source, event, param); });
  delivering_ = false;
  return answer;
}

void Host::CheckNothingHeld() {
  engine_.CheckNothingHeld();
  for (const auto& object : skin_.objects()) object->CheckNothingHeld();
}

std::string Host::Audit() {
  CheckNothingHeld();
  std::string report;
  for (const std::string& failure : transcript_.TakeFailures()) report += failure + '\n';
  return report;
}

void Host::Enter(std::string_view operation) {
  if (!transcript_.CheckThread(operation)) return;
  ++call_count_;
  if (module_released_) transcript_.Fail("call after Release: " + std::string(operation));
  if (module_left_ && !IsBalancingCall(operation)) transcript_.Fail("call after leaving: " + std::string(operation));
  // Last, as what a scenario plays from inside the call may leave: the call itself came before.
  transcript_.NoteCall(Callee::Host, operation);
}

bool Host::IsBalancingCall(std::string_view operation) {
  return std::find(std::begin(kBalancingCalls), std::end(kBalancingCalls), operation) != std::end(kBalancingCalls);
}

}  // namespace vendrel::sandbox
