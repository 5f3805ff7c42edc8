// The skin's numbered info bars, through which the hub's messages scroll.

#include <algorithm>

#include "comm/hub_session.h"
#include "core/hub_lock.h"
#include "core/strings.h"
#include "game/hub/hub_state.h"
#include "host/object_group.h"
#include "host/object_tree.h"
#include "vendrel/hub_objects.h"

namespace vendrel {
namespace {

constexpr char kBarPrefix[] = "infobar";
/// A bar without a message still runs its animation, over this many pixels, so that the hub is asked again.
constexpr int kIdleWidth = 100;
/// Pixels per second, for timing a text that stands still.
constexpr int kStandingRate = 50;

struct InfoBarMessage {
  std::string text;
  bool has_link = false;
  int speed = 0;
};

/// Measures texts in the font of one object.
class Ruler {
 public:
  Ruler(IHostOwner& owner, const CObject& object) : engine_(owner), font_(object.GetFont()) {}

  int Width(const std::string& text) const {
    return engine_ ? engine_->MeasureText(text.c_str(), font_.c_str()).width : 0;
  }
  /// Blanks that are wider than `width` together.
  std::string BlanksBeyond(int width) const {
    const auto count = static_cast<std::size_t>(std::max(width, 0) / std::max(Width(" "), 1));
    return std::string(count + 1, ' ');
  }

 private:
  CEngine engine_;
  std::string font_;
};

/// Calls `read` with the bar's item under the hub lock; false when the hub has none.
template <typename Read>
bool ReadInfoBarItem(CHubHandle* hub, int bar, Read read) {
  const CHubLock lock(hub);
  CHubInfoBarItem* item = hub ? hub->InfoBarItem(bar) : nullptr;
  if (!item) return false;
  read(*item);
  return true;
}

/// The bar's message at `index`, which moves on; an empty one when the hub has none. The texts are measured by the
/// host, so between the two reads the hub lock is let go.
InfoBarMessage TakeMessage(CHubHandle* hub, int bar, int& index, const Ruler& ruler) {
  std::string text;
  const bool found = ReadInfoBarItem(hub, bar, [&](CHubInfoBarItem& item) {
    if (index >= item.GetCount()) index = 0;
    text = TextArg(item.GetText(index)).c_str();
  });
  if (!found) return {};
  const int width = ruler.Width(text);
  const int blank_width = ruler.Width(" ");
  InfoBarMessage message;
  ReadInfoBarItem(hub, bar, [&](CHubInfoBarItem& item) {
    message.text = TextArg(item.GetDisplayText(index, blank_width, width)).c_str();
    message.has_link = *TextArg(item.GetLink()).c_str() != '\0';
    message.speed = item.GetScrollSpeed();
  });
  ++index;
  return message;
}

void StartScroll(const CObject& carrier, int text_width, int speed) {
  if (const auto effect = carrier.GetEffectObject()) {
    const auto width = static_cast<float>(text_width);
    const auto rate = static_cast<float>(speed > 0 ? speed : kStandingRate);
    effect->SetTimeline(0, text_width != 0 ? width : rate / 2, rate);
    effect->OpenChannel(EffectChannel::Scroll);
    if (const auto channel = GetChannel(effect, EffectChannel::Scroll)) {
      channel->AddKey(0, 0, true);
      channel->AddKey(width, speed > 0 ? width : 0, true);
    }
    effect->SetTime(0);
  }
  if (const auto animation = carrier.GetAnimationObject()) animation->Play(true);
}

}  // namespace

void CBaseHubGame::UpdateInfoBar() {
  CHubHandle* hub = GetHubServices();
  for (const IGraphObject* object : CObjects(*this, "infobar*", CObjects::kFirstOption | CObjects::kKeepNoEngine)) {
    const std::string number = TextAfterPrefix(NameOf(*this, object), kBarPrefix);
    if (number.empty() || !IsAsciiDigit(number.front())) continue;
    const int bar = StringToInt(number);
    if (hub) {
      const CHubLock lock(hub);
      hub->DismissInfoBarItem(bar);
    }
    ShowInfoBar(bar);
  }
}

void CBaseHubGame::ShowInfoBar(int bar) {
  const CObject label(*this, ConcatNumber("infobar_text", bar));
  const Ruler ruler(*this, label);
  InfoBarMessage message;
  if (GetHubSession()->GetGameMode() != GameMode::Offline) {
    message = TakeMessage(GetHubServices(), bar, state().windows.info_bar_index[bar], ruler);
  }

  const bool shown = !message.text.empty();
  if (message.text.find_first_not_of(' ') == std::string::npos) {
    message.text.insert(0, ruler.BlanksBeyond(kIdleWidth));
    message.speed = 0;
  } else if (message.speed > 0) {
    // The message is to enter from the right edge.
    message.text.insert(0, ruler.BlanksBeyond(label.GetSize().width));
  }

  StartScroll(CObject(*this, ConcatNumber("infobar_anim", bar)), ruler.Width(message.text), message.speed);
  label.SetEnabled(message.has_link);
  label.SetText(message.text);
  CObject(*this, ConcatNumber(kBarPrefix, bar)).SetVisible(shown);
}

}  // namespace vendrel
