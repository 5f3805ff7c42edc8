#pragma once

#include "vendrel/graph_object.h"

namespace vendrel {

/// An object that plays a Flash movie. The movie's calls arrive as Event::FlashCall. Host thread only; owned by its
/// object. The host copies the arguments, and no operation reports a failure.
class IFlashObject {
 public:
  static constexpr InterfaceId kId = InterfaceId::Flash;

  /// Starts loading a movie in place of the present one.
  virtual void LoadMovie(const char* url) = 0;
  /// Calls a function of the movie with a list of arguments ended by a null pointer. An answer that is ready at once
  /// goes into `result`, which is written only during this call and whose writes never throw (see IQMVar). The movie
  /// may call the module before this returns.
  virtual void CallFunction(const char* name, const IQMVar* const* arguments, IQMVar& result) = 0;
  /// Answers the Event::FlashCall that is being handled.
  virtual void SetReturnValue(const IQMVar& value) = 0;
  /// Sets a variable of the movie.
  virtual void SetVariable(const char* name, const IQMVar& value) = 0;

 protected:
  ~IFlashObject() = default;
};

}  // namespace vendrel
