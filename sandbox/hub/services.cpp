/*
 * Answers the calls on the listeners, the request poller, the info bar and the promotions. Apart
 * from the index lookups and CheckBalanced, a method asks the gate first and gives up with 0, null
 * or no effect when it refuses. A poller request goes from Start through Poll to Release, and
 * CheckBalanced reports what is left. Promotions are asked for by a request, which can raise a
 * session flag, and then fetched by a getter that wants the lock.
 */
#include "sandbox/hub/services.h"

namespace vendrel::sandbox {

void Listener::TrackEvent(int kind, const char* category, const char* action, const char* label, std::int64_t value) {
  Hear("TrackEvent", kind, category, action, label, value);
}

void Listener::OnDialogShown(const char* session_id, const char* box_name, const char* message_id, int type) {
  Hear("OnDialogShown", session_id, box_name, message_id, type);
}

void Listener::ReportObject(const char* session_id, const char* name, bool exists, bool enabled, bool visible, int x,
                            int y, int width, int height, const char* text) {
  Hear("ReportObject", session_id, name, exists, enabled, visible, x, y, width, height, text);
}

void Listener::ReportStart(const char* module_code, const char* session_id) {
  Hear("ReportStart", module_code, session_id);
}

// Ids count up from 1, so 0 is free to mean that the gate refused. Only `first` is kept, because
// it is the key into `answers`; `second` goes to the transcript alone.
int RequestPoller::Start(const char* first, const char* second) {
  if (!gate_.Note("Start")) return 0;
  gate_.transcript().Record("poller", "Start", first, second);
  requests_[++last_id_] = first;
  return last_id_;
}

const IQMVar* RequestPoller::Poll(int id) {
  if (!gate_.Admit("Poll")) return nullptr;
  // The answer is looked up afresh at each poll, so one that is set after Start is still found.
  // Null without a failure means pending.
  if (const std::string* first = FindEntry(requests_, id)) return FindEntry(answers, *first);
  gate_.transcript().Fail("hub request " + std::to_string(id) + " was polled but is not open");
  return nullptr;
}

void RequestPoller::Release(int id) {
  if (!gate_.Note("Release")) return;
  gate_.transcript().Record("poller", "Release", id);
  // A second release of the same id erases nothing and so counts as a failure.
  if (requests_.erase(id) == 0) {
    gate_.transcript().Fail("hub request " + std::to_string(id) + " was released but is not open");
  }
}

void RequestPoller::CheckBalanced() {
  // The exchange empties the member before the loop, so a second check does not report the same
  // requests again.
  for (const auto& [id, first] : std::exchange(requests_, {})) {
    gate_.transcript().Fail("the hub request " + Quote(first) + " was not released");
  }
}

const char* InfoBar::GetText(int index) {
  return index >= 0 && index < GetCount() ? messages[static_cast<std::size_t>(index)].c_str() : nullptr;
}

void Promotions::RequestBanners(const char* session_id, const char* module_code) {
  if (!gate_.Admit("RequestBanners")) return;
  gate_.transcript().Record("promotions", "RequestBanners", session_id, module_code);
  if (!banners.empty()) raise_flag_(session_id, "promobanners_received");
}

IHubBannerList* Promotions::GetBanners(const char*) {
  // The gate comes first in the condition, so that it sees the call even when there are no
  // banners.
  if (!gate_.AdmitLocked("GetBanners") || banners.empty()) return nullptr;
  return this;
}

void Promotions::DisableBanners() {
  if (!gate_.Admit("DisableBanners")) return;
  gate_.transcript().Record("promotions", "DisableBanners");
  // A list handed out earlier is this same object, so its counts drop to 0 as well.
  banners.clear();
}

void Promotions::RequestGameMaster(const char* session_id, const char* module_code) {
  if (!gate_.Admit("RequestGameMaster")) return;
  gate_.transcript().Record("promotions", "RequestGameMaster", session_id, module_code);
  if (!game_master.IsNull()) raise_flag_(session_id, "gamemaster_received");
}

const IQMVar* Promotions::GetGameMaster(const char*) {
  return gate_.AdmitLocked("GetGameMaster") && !game_master.IsNull() ? &game_master : nullptr;
}

int Promotions::GetCount(int position) {
  const std::vector<Banner>* list = FindEntry(banners, position);
  return list ? static_cast<int>(list->size()) : 0;
}

const Banner& Promotions::At(int position, int index) {
  // The count check also keeps operator[] from adding an entry: for index 0 at an unknown position
  // the count is 0, and the blank banner is returned.
  return index >= 0 && index < GetCount(position) ? banners[position][static_cast<std::size_t>(index)] : no_banner_;
}

}  // namespace vendrel::sandbox
