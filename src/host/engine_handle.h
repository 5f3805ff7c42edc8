#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/host_owner.h"
#include "host/inert_host.h"
#include "host/text_arg.h"
#include "vendrel/engine.h"

namespace vendrel {

/// A counted reference on the host's engine. One made after the module closed is empty, and so is a copy made then. One
/// made before keeps its reference until it dies, but it reaches the host only while the module is open: once the
/// module has left, it tests false, get() is null and `->` leads to an engine that does nothing, also within a call
/// that was already running. Its release balances its reference, so that one reaches the engine also then. Host thread
/// only.
///
///     if (CEngine engine{owner}) engine->VarsChanged();
///     std::string format = CEngine(owner).GetStringOption("format_localtime", "%H:%M:%S");
class CEngine {
 public:
  CEngine() = default;
  explicit CEngine(IHostOwner& owner);
  CEngine(const CEngine& other);
  CEngine(CEngine&& other) noexcept;
  CEngine& operator=(CEngine other) noexcept;
  ~CEngine();

  explicit operator bool() const { return get() != nullptr; }
  /// The engine as an identity while the module is open; null once it has left.
  const IEngine* get() const { return reach(); }
  /// The game that the handle belongs to; null for a handle made empty.
  IHostOwner* owner() const { return owner_; }
  /// Test the handle first. Should the module have left since, the call does nothing. The operations below need no
  /// test.
  IEngine* operator->() const;

  /// The engine clock; 0 for an empty handle.
  std::uint32_t GetTime() const;
  bool HasSetting(const TextArg& key) const;
  /// The host's live tree of a setting, for reading; null-valued when there is none.
  const IQMVar& GetSetting(const TextArg& key) const;
  /// The text of a setting. The fallback stands in for a missing setting only, not for an empty one.
  std::string GetStringOption(const TextArg& name, std::string_view fallback = {}) const;
  /// The name of the content server; empty when there is none.
  std::string GetServerAddress() const;
  /// The address of the data folder on that server, with its closing "/".
  std::string GetDataFolderUrl() const { return "http://" + GetServerAddress() + "/data/"; }

 private:
  friend class CWaitScope;

  /// The engine to call, after asking the flag; null once the module has left.
  IEngine* reach() const { return engine_ && !owner_->HasLeft() ? engine_ : nullptr; }

  IHostOwner* owner_ = nullptr;
  /// The reference, counted also after the module has left.
  IEngine* engine_ = nullptr;
};

/// Shows the host's wait state for as long as it lives. Put one around work that blocks the host thread.
class CWaitScope {
 public:
  explicit CWaitScope(IHostOwner& owner);
  CWaitScope(const CWaitScope&) = delete;
  CWaitScope& operator=(const CWaitScope&) = delete;
  ~CWaitScope();

 private:
  /// Kept, so that the wait also ends when the module closes meanwhile: the shell delivers events while it works. The
  /// end of the wait balances its start, so it reaches the host even after the module has left.
  const CEngine engine_;
  int token_ = 0;
  /// Whether the wait reached the host, so that only then its end does.
  bool began_ = false;
};

}  // namespace vendrel
