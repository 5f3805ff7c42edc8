/*
 * Carries the host's browser callbacks to a handler's hooks and keeps its registration balanced.
 * RegisterWith records the gate, the id and the host's object; the host then calls the receiver,
 * which passes the gate, copies the texts and runs the hook of the same name. Unregister spends
 * the recorded id once, in the way that fits its kind.
 */
#include "host/browser_handler.h"

#include <cstddef>
#include <utility>

#include "core/encoding.h"
#include "core/entry_gate.h"

namespace vendrel {
namespace {

std::u16string CopyText(const char16_t* text) {
  // A string can't be built from a null pointer, so null becomes empty text.
  return text ? text : u"";
}

}  // namespace

CChromiumBrowserFunction::CChromiumBrowserFunction(const IChromiumBrowserFunction& call)
    : name_(CopyText(call.GetName())) {
  for (int i = 0, count = call.GetArgCount(); i < count; ++i) arguments_.push_back(CopyText(call.GetArg(i)));
}

const char16_t* CChromiumBrowserFunction::GetArg(int index) const {
  // With two arguments, indexes 0 and 1 give text, while -1 and 2 give null. The pointer holds
  // only while this object lives.
  return index >= 0 && index < GetArgCount() ? arguments_[static_cast<std::size_t>(index)].c_str() : nullptr;
}

std::string CChromiumBrowserFunction::GetArgument(int index, const std::string& fallback) const {
  const char16_t* argument = GetArg(index);
  return argument ? WideToCodepage(argument, kCodepageUtf8) : fallback;
}

CChromiumBrowserHandler::~CChromiumBrowserHandler() {
  Unregister();
}

void CChromiumBrowserHandler::RegisterWith(CEntryGate& gate, const CChromiumHandle& chromium, Registration kind) {
  // An earlier registration would otherwise outlive the handler.
  Unregister();
  // The module may have left while that ended; then there is nothing to register, and nothing to take back later.
  if (!chromium) return;
  // Stored before the host learns of the receiver, since a callback may come during the
  // registration call itself.
  gate_ = &gate;
  id_ = kind == Registration::Added ? chromium->AddHandler(&receiver_) : chromium->AttachHandler(&receiver_);
  chromium_ = chromium;
  kind_ = kind;
}

void CChromiumBrowserHandler::Unregister() {
  // The host may give the id to another handler next, so it is used only once.
  IChromiumObject* chromium = std::exchange(chromium_, {}).balancing();
  // Cleared before the host is called, so a nested or later Unregister finds no id and returns.
  const int id = std::exchange(id_, kNoId);
  if (!chromium || id == kNoId) return;
  if (kind_ == Registration::Added) {
    chromium->RemoveHandler(id);
  } else {
    chromium->DetachHandler(id);
  }
}

void CChromiumBrowserHandler::Receiver::OnBrowserCreated() {
  handler_.gate_->Pass("OnBrowserCreated", [&] { handler_.OnBrowserCreated(); });
}

void CChromiumBrowserHandler::Receiver::OnLoadEnd(const char16_t* url, int http_status) {
  handler_.gate_->Pass("OnLoadEnd", [&] { handler_.OnLoadEnd(CopyText(url), http_status); });
}

void CChromiumBrowserHandler::Receiver::OnText(const char16_t* text) {
  handler_.gate_->Pass("OnText", [&] { handler_.OnText(CopyText(text)); });
}

void CChromiumBrowserHandler::Receiver::OnFunctionCall(const IChromiumBrowserFunction* call) {
  if (!call) return;
  // The copy is made inside the gate, so that an exception from copying stops there too.
  handler_.gate_->Pass("OnFunctionCall", [&] { handler_.OnFunctionCall(CChromiumBrowserFunction(*call)); });
}

void CChromiumBrowserHandler::Receiver::OnTextPair(const char16_t* first, const char16_t* second) {
  handler_.gate_->Pass("OnTextPair", [&] { handler_.OnTextPair(CopyText(first), CopyText(second)); });
}

}  // namespace vendrel
