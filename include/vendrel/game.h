#pragma once

#include <string>

#include "vendrel/events.h"
#include "vendrel/var.h"

namespace vendrel {

class IEngine;
class IGraphObject;

/// The module, as the host drives it. All calls come from one thread, and may nest: the host may deliver an event
/// while the module is calling it. Arguments need to live only for the call. No exception leaves an operation:
/// one that fails in that way answers -1.
class IGame {
 public:
  /// Destroys the module and joins its threads, after which the library can be unloaded. No call may follow.
  /// Inside another call of the module, through any of its interfaces, the module is destroyed when the outermost
  /// call returns; until then every call answers at once (0, and GetParams the empty value) and does nothing.
  virtual void Release() = 0;
  /// One event of a skin object; the first is Event::Create on "ROOT". kNotHandled when nothing took it.
  /// A closed module answers kHandled and does nothing.
  virtual int OnObjectEvent(IGraphObject* source, Event event, const IQMVar& param) = 0;
  /// The module's own copy of the parameters given to Initialize. Valid until Release.
  virtual const IQMVar& GetParams() = 0;
  /// The host calls Release instead.
  virtual ~IGame() = default;
  /// Starts the module; Event::Create on "ROOT" leads here. 0 on success, -1 on failure.
  virtual int Start(IGraphObject* root, const IQMVar& param) = 0;
  /// Asks whether the module may close in favour of `target`. 0 when it may; any other value holds the close back.
  virtual int Close(const std::string& target, const IQMVar& data) = 0;
  /// Leaves for another module through IEngine::LeaveModule. With an empty `extra` it first asks Close, and is closed
  /// for good once it has left. Returns 0.
  virtual int LeaveTo(const std::string& module, const IQMVar& data, const std::string& extra) = 0;
  /// A message {"module", "data"} from another module, which sends this one there. Returns 0.
  virtual int OnModuleMessage(IGraphObject* source, const IQMVar& message) = 0;
};

/// The library's only export. Builds a module, which the caller ends with IGame::Release; null when that fails.
/// The skin must exist already. `params` is copied and may be null.
using InitializeFunction = IGame* (*)(IEngine* engine, const IQMVar* params);
inline constexpr char kInitializeExport[] = "Initialize";

/// The start of the line that the module writes to the host's log when it has stopped an exception at its edge.
inline constexpr char kExceptionLogPrefix[] = "Unhandled exception in ";

}  // namespace vendrel
