/*
 * Plays the movie's side of a Flash object for a test and logs what the module does to it.
 * CallModule raises an event through the object, and the module answers by calling SetReturnValue
 * before that event returns. In the other direction, CallFunction serves answers that were stored
 * beforehand with SetAnswer.
 */
#include "sandbox/host/flash.h"

#include <utility>

#include "sandbox/host/host.h"

namespace vendrel::sandbox {

Var Flash::CallModule(const std::string& method, const Var& arguments) {
  // An answer set outside a call must not pass for the answer to this one.
  returned_ = {};
  object().Raise(Event::FlashCall, Var().Set("method", method).Set("args", arguments));
  return std::exchange(returned_, {});
}

int Flash::Complete(const std::string& function, const Var& result) {
  return object().Raise(Event::FlashResult, Var().Set("tag", function).Set("result", result));
}

void Flash::LoadMovie(const char* url) {
  Record("LoadMovie", url);
  movie_ = url;
}

void Flash::CallFunction(const char* name, const IQMVar* const* arguments, IQMVar& result) {
  Enter("CallFunction");
  if (Transcript& log = host().transcript(); log.enabled()) {
    std::string line = object().label() + ".CallFunction(" + Show(name);
    // The list ends at a null pointer; a null list counts as empty.
    for (; arguments && *arguments; ++arguments) line += ", " + Show(*arguments);
    log.Add(line + ')');
  }
  if (!answers_.HasChild(name)) return;
  // A host may have no way to let an exception pass, so a write into the module's value must not throw.
  try {
    result.Assign(answers_.FindChild(name));
  } catch (...) {
    Fail("writing the answer into the module's value threw");
    throw;
  }
}

void Flash::SetReturnValue(const IQMVar& value) {
  Record("SetReturnValue", value);
  returned_ = Var(value);
}

void Flash::SetVariable(const char* name, const IQMVar& value) {
  Record("SetVariable", name, value);
  variables_.Set(name, value);
}

}  // namespace vendrel::sandbox
