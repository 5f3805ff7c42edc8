#pragma once

#include <optional>
#include <set>
#include <string>

#include "sandbox/common/var.h"
#include "vendrel/engine.h"

namespace vendrel::sandbox {

class Host;

/// The stand-in engine. All that it knows and can be told lies in one tree, which is also a skin's member "host":
///
///     {"settings": {KEY: VALUE}, "registry": {NAME: VALUE}, "paths": {NAME: LOCAL PATH},
///      "downloads": {MODULE: [BYTES LEFT, TOTAL]}, "sounds": [NAME], "bitmaps": {NAME: [WIDTH, HEIGHT]},
///      "log_level": 4, "server": null, "version": "1.0.0", "preview": false, "screen_mode": 0, "character_width": 8}
///
/// Without "sounds" or "bitmaps" the skin has every sound or bitmap that is asked for.
class Engine final : public IEngine {
 public:
  /// MeasureText's height of one line, in any font.
  static constexpr int kLineHeight = 16;

  explicit Engine(Host& host);

  /// Merges members into the tree. Throws Error for one that is unknown.
  void Configure(const Var& changes);
  /// The live tree of a setting, without counting as a call: `engine.Setting("sounds") = 1`.
  Var& Setting(const std::string& key) { return Entry("settings", key.c_str()); }
  /// The live tree of a registry value, without counting as a call.
  Var& Registry(const std::string& name) { return Entry("registry", name.c_str()); }
  /// Makes ResolvePath know a name.
  void SetPath(const std::string& name, const std::string& path) { Entry("paths", name.c_str()) = path; }
  /// The size of a bitmap, zero when the skin lacks it; empty when the skin does not list its bitmaps.
  std::optional<Size> BitmapSize(const std::string& name) const;

  /// The references that the module holds.
  int references() const { return references_; }
  void CheckNothingHeld();

  void AddRef() override;
  void Release() override;
  int PlaySound(const char* name, int loop, int flags, int previous) override;
  void StopSound(int handle) override;
  void LeaveModule(const char* module, const IQMVar& data, const char* extra) override;
  int CancelLeave(const char* module, const IQMVar& data) override;
  void DownloadModule(const char* module) override;
  void SetDownloadPriority(const char* module, int priority) override;
  int GetDownloadRemaining(const char* module, int* total) override;
  IGraphObject* FindObject(const char* name) override;
  int FindObjects(const char* pattern, IGraphObject* parent, IGraphObject** found, int capacity, bool first_option,
                  bool second_option, bool all_modules) override;
  int FindSound(const char* name) override;
  int ControlSound(int first, int second) override;
  bool IsPreview() override;
  bool HasRegistryValue(const char* name, int scope) override;
  Var& GetSetting(const char* key) override;
  bool HasSetting(const char* key) override;
  Var& GetVar(const char* name, int scope) override;
  void VarsChanged() override;
  int BeginWait(int kind, int delay_ms) override;
  void EndWait(int token) override;
  ScreenMode SetScreenMode(ScreenMode mode) override;
  std::uint32_t GetTime() override;
  int ResolvePath(const char* name, char* path) override;
  Size MeasureText(const char* text, const char* font) override;
  const char* GetVersionText() override;
  void WriteLog(int level, const char* text) override;
  int GetLogLevel() override;
  const char* GetServerAddress() override;

 private:
  template <typename... Arguments>
  void Record(const char* operation, const Arguments&... arguments);
  /// Enters an operation that only reads a member of the tree.
  const Var& Read(const char* operation, const char* member);
  Var& Entry(const char* member, const char* name) { return state_.GetOrCreateChild(member).GetOrCreateChild(name); }
  bool HasSound(const std::string& name) const;

  Host& host_;
  Var state_;
  int references_ = 0;
  int last_handle_ = 0;
  std::set<int> wait_tokens_;
};

}  // namespace vendrel::sandbox
