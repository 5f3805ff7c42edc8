/*
 * Gives one seat's chat bubble its lifetime. Show sets a time from the text's length, starts the
 * timer and brings the window up; Tick fades the window out once that time is over. The destructor
 * hides the window, so a bubble removed early leaves nothing on screen.
 */
#include "game/hub/chat_bubble_trigger.h"

#include <cstdint>

#include "core/strings.h"
#include "host/object.h"

namespace vendrel {
namespace {

constexpr std::int64_t kLeastTimeMs = 3000;
constexpr std::int64_t kTimePerByteMs = 50;
constexpr int kFadeOutMs = 1000;

}  // namespace

CChatBubbleTrigger::CChatBubbleTrigger(IHostOwner& owner, int id)
    : CTimedTrigger(owner), owner_(owner), id_(id), window_name_(ConcatNumber("window_chatbubble", id)) {}

CChatBubbleTrigger::~CChatBubbleTrigger() {
  CObject(owner_, window_name_).SetVisible(false);
}

void CChatBubbleTrigger::Show(const std::string& text) {
  // The length counts bytes, not characters: 20 bytes give 3000 + 50 * 20 = 4000 ms. The sum is
  // made in 64 bits and then clamped, so a huge text cannot overflow the int.
  SetTime(ClampToInt(kLeastTimeMs + kTimePerByteMs * static_cast<std::int64_t>(text.size())));
  Start(true);
  CObject(owner_, ConcatNumber("chatbubble_text", id_)).SetText(text);
  const CFadeObject window(owner_, window_name_);
  window.SetVisible(true);
  window.Fade(0, /*show=*/true, /*use_transparency=*/false);
}

bool CChatBubbleTrigger::Tick() {
  if (!CTimedTrigger::Tick()) return false;
  const CFadeObject window(owner_, window_name_);
  // When the fade cannot be started, the window is hidden at once instead of staying up.
  if (!window.Fade(kFadeOutMs, /*show=*/false, /*use_transparency=*/false)) window.SetVisible(false);
  return true;
}

}  // namespace vendrel
