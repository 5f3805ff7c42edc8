#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/hub/call_gate.h"
#include "vendrel/hub_objects.h"

// The small objects that the hub hands out.

namespace vendrel::sandbox {

/// A tracker, dialog observer or object reporter: it writes what it is told to the transcript, under its name.
class Listener final : public IEventTracker, public IDialogObserver, public IObjectReporter {
 public:
  Listener(CallGate& gate, std::string name) : gate_(gate), name_(std::move(name)) {}

  void TrackEvent(int kind, const char* category, const char* action, const char* label, std::int64_t value) override;
  void OnDialogShown(const char* session_id, const char* box_name, const char* message_id, int type) override;
  void ReportObject(const char* session_id, const char* name, bool exists, bool enabled, bool visible, int x, int y,
                    int width, int height, const char* text) override;
  void ReportStart(const char* module_code, const char* session_id) override;

 private:
  template <typename... Arguments>
  void Hear(std::string_view operation, const Arguments&... arguments) {
    if (gate_.Note(operation)) gate_.transcript().Record(name_, operation, arguments...);
  }

  CallGate& gate_;
  std::string name_;
};

class RequestPoller final : public IHubRequestPoller {
 public:
  explicit RequestPoller(CallGate& gate) : gate_(gate) {}

  int Start(const char* first, const char* second) override;
  const IQMVar* Poll(int id) override;
  void Release(int id) override;

  /// Breaks a rule for each request that was not released, and forgets it.
  void CheckBalanced();

  /// The answers, by the first text of the request. A request stays pending until there is one.
  std::map<std::string, Var> answers;

 private:
  CallGate& gate_;
  std::map<int, std::string> requests_;
  int last_id_ = 0;
};

class InfoBar final : public IInfoBarItem {
 public:
  int GetCount() override { return static_cast<int>(messages.size()); }
  int GetScrollSpeed() override { return scroll_speed; }
  const char* GetLink() override { return link.c_str(); }
  const char* GetText(int index) override;
  /// The stand-in lays nothing out, so this is the message itself.
  const char* GetDisplayText(int index, int, int) override { return GetText(index); }

  std::vector<std::string> messages;
  int scroll_speed = 0;
  std::string link;
};

struct Banner {
  int type = 0;
  std::string game_code;
  std::string text;
  std::string banner_url;
  std::string action_url;
};

/// The same banners and recommendations for every module. A request for something that is already set raises its
/// session flag at once; otherwise the test or scenario sets it later and raises the flag itself.
class Promotions final : public IHubPromotions, private IHubBannerList {
 public:
  using RaiseFlag = std::function<void(const char* session_id, const char* flag)>;

  Promotions(CallGate& gate, RaiseFlag raise_flag) : gate_(gate), raise_flag_(std::move(raise_flag)) {}

  void RequestBanners(const char* session_id, const char* module_code) override;
  IHubBannerList* GetBanners(const char* module_code) override;
  void DisableBanners() override;
  void RequestGameMaster(const char* session_id, const char* module_code) override;
  const IQMVar* GetGameMaster(const char* module_code) override;

  std::map<int, std::vector<Banner>> banners;  ///< By position.
  Var game_master;                             ///< A JSON text; null for none.

 private:
  int GetCount(int position) override;
  int GetType(int position, int index) override { return At(position, index).type; }
  const char* GetGameCode(int position, int index) override { return At(position, index).game_code.c_str(); }
  const char* GetText(int position, int index) override { return At(position, index).text.c_str(); }
  const char* GetBannerUrl(int position, int index) override { return At(position, index).banner_url.c_str(); }
  const char* GetActionUrl(int position, int index) override { return At(position, index).action_url.c_str(); }

  const Banner& At(int position, int index);

  CallGate& gate_;
  RaiseFlag raise_flag_;
  const Banner no_banner_{};
};

}  // namespace vendrel::sandbox
