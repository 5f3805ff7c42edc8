/*
 * Puts a thin handle in front of each kind of object that the hub hands out, so that code holding
 * one can go on calling it after the module has left. Methods that return something go through Ask
 * and name their answer for that case; those that return nothing go through Tell and are dropped.
 * CHubHandle::Wrap creates the handles, and CHubPromotions uses it in turn for its banner lists.
 * The request poller alone has state of its own: the ids that it still has to release.
 */
#pragma once

#include <set>

#include "comm/hub_handle.h"
#include "vendrel/hub_objects.h"
#include "vendrel/session.h"

// Handles on the objects that the hub's services hand out, but for the lobby database (comm/lobby_handle.h). Each does
// what CHubPart says; only the poller's Release balances a call made before, and so goes also after the leave.

namespace vendrel {

// After the leave the texts here answer with a literal instead of null, so a caller may go on
// reading them as strings. Numbers become 0 and flags false.
class CHubSessionObject final : public CHubPart<ISession> {
 public:
  using CHubPart::CHubPart;
  const char* GetSessionId() override { return Ask(&ISession::GetSessionId, ""); }
  const char* GetPlayerCode() override { return Ask(&ISession::GetPlayerCode, ""); }
  const char* GetCurrency() override { return Ask(&ISession::GetCurrency, ""); }
  const char* GetBalanceType() override { return Ask(&ISession::GetBalanceType, ""); }
  // Offline here matches IsOnline, which answers false in the same case.
  GameMode GetGameMode() override { return Ask(&ISession::GetGameMode, GameMode::Offline); }
  bool IsAnonymous() override { return Ask(&ISession::IsAnonymous, false); }
  bool IsOnline() override { return Ask(&ISession::IsOnline, false); }
  int GetSessionType() override { return Ask(&ISession::GetSessionType, 0); }
  const char* GetLiveTableName() override { return Ask(&ISession::GetLiveTableName, ""); }
  const char* GetGameTableName() override { return Ask(&ISession::GetGameTableName, ""); }
  const char* GetModuleName() override { return Ask(&ISession::GetModuleName, ""); }
  const char* GetModuleCode() override { return Ask(&ISession::GetModuleCode, ""); }
  const char* GetModuleExitTo() override { return Ask(&ISession::GetModuleExitTo, ""); }
  // Defined with GetVars in hub_handle.cpp, where EmptyVar() serves as the answer after the leave.
  const IQMVar& GetModuleExitToData() override;
  const char* GetModuleWindow() override { return Ask(&ISession::GetModuleWindow, ""); }
  std::int64_t GetMinBet() override { return Ask(&ISession::GetMinBet, 0); }
  std::int64_t GetMaxBet() override { return Ask(&ISession::GetMaxBet, 0); }
  std::int64_t GetMinPosBet() override { return Ask(&ISession::GetMinPosBet, 0); }
  std::int64_t GetMaxPosBet() override { return Ask(&ISession::GetMaxPosBet, 0); }
  const char* GetCustom(const char* name) override { return Ask(&ISession::GetCustom, "", name); }
  const IQMVar& GetVars() override;
};

class CHubStatistics final : public CHubPart<IGameStatistics> {
 public:
  using CHubPart::CHubPart;
  std::int64_t GetBetTotal(int kind) override { return Ask(&IGameStatistics::GetBetTotal, 0, kind); }
  std::int64_t GetWinTotal(int kind) override { return Ask(&IGameStatistics::GetWinTotal, 0, kind); }
  int GetGameCount() override { return Ask(&IGameStatistics::GetGameCount, 0); }
  // Nothing is written to bets, wins or payout when the call is dropped, and the void return does
  // not tell. The caller has to set all three before the call.
  void SumLastGames(int count, std::int64_t* bets, std::int64_t* wins, float* payout) override {
    Tell(&IGameStatistics::SumLastGames, count, bets, wins, payout);
  }
};

// The texts and the link are null after the leave, unlike the session's. GetCount is then 0, so a
// loop bounded by it reads no text, but a caller that kept an earlier count must be ready for
// null.
class CHubInfoBarItem final : public CHubPart<IInfoBarItem> {
 public:
  using CHubPart::CHubPart;
  int GetCount() override { return Ask(&IInfoBarItem::GetCount, 0); }
  int GetScrollSpeed() override { return Ask(&IInfoBarItem::GetScrollSpeed, 0); }
  const char* GetLink() override { return Ask(&IInfoBarItem::GetLink, nullptr); }
  const char* GetText(int index) override { return Ask(&IInfoBarItem::GetText, nullptr, index); }
  const char* GetDisplayText(int index, int blank_width, int message_width) override {
    return Ask(&IInfoBarItem::GetDisplayText, nullptr, index, blank_width, message_width);
  }
};

// Events are dropped without notice after the leave, but go out again once StartClosing has been
// called, as IsOpen is then true.
class CHubTracker final : public CHubPart<IEventTracker> {
 public:
  using CHubPart::CHubPart;
  void TrackEvent(int kind, const char* category, const char* action, const char* label, std::int64_t value) override {
    Tell(&IEventTracker::TrackEvent, kind, category, action, label, value);
  }
};

// Remembers which requests really reached the hub, so that Release can go out after the leave
// without ending a request that never began. CHubHandle::RequestQueue keeps this handle reachable
// for that purpose.
class CHubRequestPoller final : public CHubPart<IHubRequestPoller> {
 public:
  using CHubPart::CHubPart;
  int Start(const char* first, const char* second) override {
    const int id = Ask(&IHubRequestPoller::Start, CHubHandle::kHubUnreachable, first, second);
    // kHubUnreachable marks a Start that was held back, so it is not recorded; the same number
    // from the hub itself is treated alike. Any other answer is recorded as an id.
    if (id != CHubHandle::kHubUnreachable) started_.insert(id);
    return id;
  }
  // Null after the leave, even for a request that is still in started_; such a request can then
  // only be released.
  const IQMVar* Poll(int id) override { return Ask(&IHubRequestPoller::Poll, nullptr, id); }
  /// Balances a Start that reached the hub, and only such a one: one asked for once the module had left opened
  /// nothing to release.
  void Release(int id) override {
    // erase returns how many ids it removed, 0 or 1, so each recorded id is released once. If
    // Start gave 4, the first Release(4) empties the entry and calls the hub, and a second one
    // finds nothing and stops here. target() is used instead of Tell because Tell would drop the
    // call after the leave.
    if (started_.erase(id) != 0) target().Release(id);
  }

 private:
  // Ids that Start has returned and Release has not yet taken back.
  std::set<int> started_;
};

class CHubDialogObserver final : public CHubPart<IDialogObserver> {
 public:
  using CHubPart::CHubPart;
  void OnDialogShown(const char* session_id, const char* box_name, const char* message_id, int type) override {
    Tell(&IDialogObserver::OnDialogShown, session_id, box_name, message_id, type);
  }
};

// Both reports return nothing, so a caller cannot learn from here whether one went out.
class CHubObjectReporter final : public CHubPart<IObjectReporter> {
 public:
  using CHubPart::CHubPart;
  void ReportObject(const char* session_id, const char* name, bool exists, bool enabled, bool visible, int x, int y,
                    int width, int height, const char* text) override {
    Tell(&IObjectReporter::ReportObject, session_id, name, exists, enabled, visible, x, y, width, height, text);
  }
  void ReportStart(const char* module_code, const char* session_id) override {
    Tell(&IObjectReporter::ReportStart, module_code, session_id);
  }
};

// Made only by CHubPromotions::GetBanners. After the leave each count is 0, each type 0 and each
// text null.
class CHubBannerList final : public CHubPart<IHubBannerList> {
 public:
  using CHubPart::CHubPart;
  int GetCount(int position) override { return Ask(&IHubBannerList::GetCount, 0, position); }
  int GetType(int position, int index) override { return Ask(&IHubBannerList::GetType, 0, position, index); }
  const char* GetGameCode(int position, int index) override {
    return Text(&IHubBannerList::GetGameCode, position, index);
  }
  const char* GetText(int position, int index) override { return Text(&IHubBannerList::GetText, position, index); }
  const char* GetBannerUrl(int position, int index) override {
    return Text(&IHubBannerList::GetBannerUrl, position, index);
  }
  const char* GetActionUrl(int position, int index) override {
    return Text(&IHubBannerList::GetActionUrl, position, index);
  }

 private:
  // The four text getters share one signature, so the method to call comes in as a member pointer
  // and the null answer is written once. A getter with other parameters would have to call Ask
  // itself.
  const char* Text(const char* (IHubBannerList::*read)(int, int), int position, int index) const {
    return Ask(read, nullptr, position, index);
  }
};

class CHubPromotions final : public CHubPart<IHubPromotions> {
 public:
  using CHubPart::CHubPart;
  void RequestBanners(const char* session_id, const char* module_code) override {
    Tell(&IHubPromotions::RequestBanners, session_id, module_code);
  }
  // Returns the handle type where the interface names IHubBannerList, which C++ allows for an
  // override because the one derives from the other. The handle belongs to the hub's handle and
  // not to this object, and the same list gives the same handle again. A null from Ask stays null
  // through Wrap.
  CHubBannerList* GetBanners(const char* module_code) override {
    return hub().Wrap<CHubBannerList>(Ask(&IHubPromotions::GetBanners, nullptr, module_code));
  }
  void DisableBanners() override { Tell(&IHubPromotions::DisableBanners); }
  void RequestGameMaster(const char* session_id, const char* module_code) override {
    Tell(&IHubPromotions::RequestGameMaster, session_id, module_code);
  }
  // The var is passed on as the hub gives it, with no handle around it, so the test for the leave
  // covers this call but not later reads through the pointer.
  const IQMVar* GetGameMaster(const char* module_code) override {
    return Ask(&IHubPromotions::GetGameMaster, nullptr, module_code);
  }
};

}  // namespace vendrel
