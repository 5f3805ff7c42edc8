#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/host_owner.h"
#include "host/text_arg.h"
#include "vendrel/engine.h"

namespace vendrel {

/// A counted reference on the host's engine. One made after the module closed is empty; one made before keeps its
/// reference until it dies. Host thread only.
///
///     if (CEngine engine{owner}) engine->VarsChanged();
///     std::string yes = CEngine(owner).GetStringOption("txt_yes", "Yes");
class CEngine {
 public:
  CEngine() = default;
  explicit CEngine(IHostOwner& owner);
  CEngine(const CEngine& other);
  CEngine(CEngine&& other) noexcept;
  CEngine& operator=(CEngine other) noexcept;
  ~CEngine();

  explicit operator bool() const { return engine_ != nullptr; }
  IEngine* get() const { return engine_; }
  /// The handle must not be empty. The operations below need no test.
  IEngine* operator->() const { return engine_; }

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
  /// Kept, so that the wait also ends when the module closes meanwhile: the shell delivers events while it works.
  const CEngine engine_;
  int token_ = 0;
};

}  // namespace vendrel
