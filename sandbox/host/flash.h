#pragma once

#include <string>

#include "sandbox/host/facet.h"
#include "vendrel/flash_object.h"

namespace vendrel::sandbox {

/// A Flash player without a movie: the test plays the movie's side. State: "movie", "variables".
class Flash final : public FacetOf<IFlashObject> {
 public:
  Flash(Object& object, const Var&) : FacetOf(object) {}
  void Describe(Var& state) override { state.Set("movie", movie_).Set("variables", variables_); }

  /// The movie calls the module with a list of arguments. Returns the module's answer, null when it gave none.
  Var CallModule(const std::string& method, const Var& arguments = Var::Map());
  /// Reports that a function of the movie has finished.
  int Complete(const std::string& function, const Var& result);
  /// What CallFunction gives at once for that function from now on.
  void SetAnswer(const std::string& function, Var answer) { answers_.Set(function, std::move(answer)); }

  void LoadMovie(const char* url) override;
  void CallFunction(const char* name, const IQMVar* const* arguments, IQMVar& result) override;
  void SetReturnValue(const IQMVar& value) override;
  void SetVariable(const char* name, const IQMVar& value) override;

 private:
  std::string movie_;
  Var variables_ = Var::Map();
  Var answers_;
  Var returned_;
};

}  // namespace vendrel::sandbox
