#pragma once

#include <cstddef>
#include <cstdint>

#include "vendrel/geometry.h"
#include "vendrel/var.h"

namespace vendrel {

class IGraphObject;

/// The skin's two layouts.
enum class ScreenMode : int {
  Current = -1,  ///< Whichever is in force; changes nothing.
  Normal = 0,
  FullScreen = 1,
};

/// The sound handle that stands for no sound.
inline constexpr int kNoSound = -1;

/// The bytes that IEngine::ResolvePath may write, the terminating zero included.
inline constexpr std::size_t kPathBufferSize = 4096;

/// The host application, as given to Initialize. It outlives the module object.
///
/// Host thread only. Texts are zero-terminated UTF-8; the host copies what it keeps of an argument, and a text that it
/// returns is the host's and valid until the next call. Reserved entries only hold their slots.
class IEngine {
 public:
  /// Takes a reference. The module holds none after IGame::Release.
  virtual void AddRef() = 0;
  /// Gives a reference back.
  virtual void Release() = 0;

  /// Plays a skin sound in place of the one with the handle `previous`. The new handle, or kNoSound.
  virtual int PlaySound(const char* name, int loop, int flags, int previous) = 0;
  /// Stops a sound; an unknown handle is ignored.
  virtual void StopSound(int handle) = 0;

  /// Asks for another module. With an empty `extra` it replaces this one, which the host then releases;
  /// otherwise it opens in the window of that name.
  virtual void LeaveModule(const char* module, const IQMVar& data, const char* extra) = 0;
  /// Makes the host forget a switch that the module holds back. 0 on success.
  virtual int CancelLeave(const char* module, const IQMVar& data) = 0;

  /// Starts fetching a module or content package.
  virtual void DownloadModule(const char* module) = 0;
  /// Moves a download ahead of those with a lower priority.
  virtual void SetDownloadPriority(const char* module, int priority) = 0;
  /// The bytes still to fetch, 0 or less when complete. Writes the whole size to `total` unless that is null.
  virtual int GetDownloadRemaining(const char* module, int* total) = 0;

  /// The skin object of that name, or null. The host owns it and keeps it while the skin stands.
  virtual IGraphObject* FindObject(const char* name) = 0;
  /// Finds the descendants of `parent` (of the whole skin when null) that match a name or a pattern ending in "*".
  /// Writes at most `capacity` of them and returns the number of all matches. The first two options are the host's
  /// own; with `all_modules` the search includes the skins of the other running modules.
  virtual int FindObjects(const char* pattern, IGraphObject* parent, IGraphObject** found, int capacity,
                          bool first_option, bool second_option, bool all_modules) = 0;

  /// Above 0 when the skin has the sound.
  virtual int FindSound(const char* name) = 0;
  /// Hands two values to the host's sound system and returns its answer.
  virtual int ControlSound(int first, int second) = 0;
  /// Whether the client runs in its preview mode.
  virtual bool IsPreview() = 0;
  /// Whether the registry has a tree of that name. The module passes 0 for `scope`.
  virtual bool HasRegistryValue(const char* name, int scope) = 0;

  /// The host's own, live tree of a setting, null-valued when there is none. "ROOT" has all settings as its children.
  virtual IQMVar& GetSetting(const char* key) = 0;
  /// Whether the setting exists, even with an empty value. Reading a setting does not make it exist.
  virtual bool HasSetting(const char* key) = 0;
  /// The live tree of a value in the host's registry, which outlasts the module. The module passes 0 for `scope`.
  virtual IQMVar& GetVar(const char* name, int scope) = 0;
  virtual void Reserved18() {}
  /// Tells the host to store its registry.
  virtual void VarsChanged() = 0;

  /// Shows the wait state while the host thread is blocked. Every token goes back to EndWait.
  virtual int BeginWait(int kind, int delay_ms) = 0;
  /// Ends the wait state that gave the token.
  virtual void EndWait(int token) = 0;
  /// Switches the layout and returns the one then in force.
  virtual ScreenMode SetScreenMode(ScreenMode mode) = 0;
  virtual void Reserved23() {}
  /// The engine clock in milliseconds. It wraps, so only differences mean anything.
  virtual std::uint32_t GetTime() = 0;
  /// Writes the local path of a client file into a buffer of kPathBufferSize bytes. 0 when found.
  virtual int ResolvePath(const char* name, char* path) = 0;
  /// The extent of a text in a font.
  virtual Size MeasureText(const char* text, const char* font) = 0;
  virtual void Reserved27() {}
  virtual void Reserved28() {}
  /// The client's version, as printable text.
  virtual const char* GetVersionText() = 0;
  virtual void Reserved30() {}
  virtual void Reserved31() {}
  virtual void Reserved32() {}
  virtual void Reserved33() {}
  virtual void Reserved34() {}
  virtual void Reserved35() {}
  virtual void Reserved36() {}
  /// Adds a line to the host's log. A higher level means more detail.
  virtual void WriteLog(int level, const char* text) = 0;
  /// The highest level that the host wants to see.
  virtual int GetLogLevel() = 0;
  /// The name of the content server, or null when there is none.
  virtual const char* GetServerAddress() = 0;

 protected:
  ~IEngine() = default;
};

}  // namespace vendrel
