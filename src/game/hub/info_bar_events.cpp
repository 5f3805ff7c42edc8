// Clicks on an info bar, and the end of its animation.

#include <optional>

#include "comm/hub_session.h"
#include "core/hub_lock.h"
#include "core/strings.h"
#include "core/web.h"
#include "game/hub/hub_game.h"
#include "host/object_tree.h"
#include "vendrel/hub_objects.h"

namespace vendrel {
namespace {

/// The number that follows the prefix in the object's name, whatever comes after it.
std::optional<int> ReadBarNumber(IEngineSource& owner, const IGraphObject* object, std::string_view prefix) {
  std::string_view number = NameOf(owner, object);
  if (!TakePrefix(number, prefix)) return std::nullopt;
  // The check runs on a copy, so StringToInt still gets the text with its blanks and sign. For
  // "infobar_text-2x" the sign is skipped, the run "2" is found and the name passes;
  // "infobar_textx" has no digit and gives nullopt instead of a bar 0.
  std::string_view digits = number;
  TakeRun(digits, kWhiteSpace);
  if (!TakePrefix(digits, "-")) TakePrefix(digits, "+");
  if (TakeRun(digits, kDecimalDigits).empty()) return std::nullopt;
  return StringToInt(number);
}

// Hands out a copy of the link, made while the lock is held, so the caller can open it after the
// lock is let go. No hub, item or link gives an empty string.
std::string GetBarLink(CHubHandle* hub, int bar) {
  const CHubLock lock(hub);
  CHubInfoBarItem* item = hub ? hub->InfoBarItem(bar) : nullptr;
  if (!item) return {};
  const char* link = item->GetLink();
  return link ? link : "";
}

}  // namespace

int CBaseHubGame::OnInfoBarText(const IGraphObject* source, const IQMVar&) {
  PlayClickSound();
  const std::optional<int> bar = ReadBarNumber(*this, source, "infobar_text");
  if (!bar || GetSession().GetGameMode() == GameMode::Offline) return kHandled;
  if (const std::string link = GetBarLink(GetHubServices(), *bar); !link.empty()) OpenHttpUrl(*this, link);
  return kHandled;
}

int CBaseHubGame::OnInfoBarAnimationEnd(const IGraphObject* source, const IQMVar&) {
  // ShowInfoBar takes the next message and starts the animation anew, which keeps the bar going.
  if (const std::optional<int> bar = ReadBarNumber(*this, source, "infobar_anim")) ShowInfoBar(*bar);
  return kHandled;
}

}  // namespace vendrel
