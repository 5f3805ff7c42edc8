/*
 * Keeps messages in a queue and puts the front one into the window when none is up. Show fills the
 * window while it is hidden, makes it visible through SetVisible and then reports it. What the box
 * wants, in want_visible_, is kept apart from what the host window does, so that a suspension can
 * hide a message without losing it. A claimed area is scaled to the main window whenever the box
 * is centred.
 */
#include "host/widgets/message_box/message_box.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "core/numbers.h"
#include "core/scoped_flag.h"
#include "host/widgets/message_box/message_content.h"

// The queue, the visibility and the area. Events and closing are in message_box_events.cpp.

namespace vendrel {
namespace {

constexpr int kMessageAttentionMode = 2;

// Halves go up: 2.5 becomes 3 and -2.5 becomes -2.
std::int64_t Round(float value) {
  return TruncateToInt(std::floor(value + 0.5f));
}

/// The start of a stretch of that length in the middle between two edges.
int CenterBetween(std::int64_t low, std::int64_t high, int length) {
  // Between 100 and 500 a length of 200 starts at 200. A length greater than the gap starts before
  // the low edge. The 64-bit sums keep distant edges from overflowing.
  return ClampToInt(low + (high - low - length) / 2);
}

float FullAreaExtent(const CHostObject& host, int axis) {
  return static_cast<float>(host->GetProperties().FindChild("fullaera").FindChildAt(axis).GetDouble());
}

}  // namespace

// The full size is read once, before a message's parameters become the window's properties. The
// qualified host() is needed because the parameter hides the member.
CSmartMessageBox::CSmartMessageBox(const IGraphObject& host, IHostOwner& owner)
    : CSmartGraphObject(host, owner),
      window_(*this),
      message_template_(CEngine(owner).GetStringOption(kMessageTemplateOption)),
      full_width_(FullAreaExtent(CSmartGraphObject::host(), 0)),
      full_height_(FullAreaExtent(CSmartGraphObject::host(), 1)) {}

void* CSmartMessageBox::GetInterface(InterfaceId id) {
  if (id == InterfaceId::Window) return AsOwnInterface<CWindowHandle>(&window_);
  if (id == InterfaceId::SmartMessageBox) return static_cast<ISmartMessageBox*>(this);
  return CSmartGraphObject::GetInterface(id);
}

bool CSmartMessageBox::IsVisible() {
  return host()->IsVisible() || want_visible_;
}

int CSmartMessageBox::SetVisible(bool visible) {
  // Recorded before the check, so that Suspend(false) can catch up on it. It also makes IsVisible
  // true for CenterInArea, which thus places the window before it appears.
  want_visible_ = visible;
  if (suspended_) return 0;
  CenterInArea();
  return host()->SetVisible(visible);
}

int CSmartMessageBox::SetProperties(const IQMVar& properties) {
  return host()->SetProperties(CQMVar(properties).Set(kComponentTypeKey, "messagebox"));
}

void CSmartMessageBox::Enqueue(MessageBoxParams message) {
  queue_.push_back(std::move(message));
}

bool CSmartMessageBox::Show() {
  // While the window is being filled it is not visible yet, so filling_ has to stop a nested Show.
  if (queue_.empty() || filling_ || IsVisible()) return false;
  MessageBoxParams message = std::move(queue_.front());
  queue_.pop_front();
  ++messages_shown_;

  {
    const ScopedFlag filling(filling_);
    const CObject window = Window();
    FillMessageBox(window, message);
    // Hides the objects of the previous message, which only the old properties name; SetProperties
    // below replaces them.
    ShowTypeObjects(window, CQMVar(GetProperties()), false);
    ShowTypeObjects(window, message.params, true);
    SetProperties(message.params);
    owner().PlaySound("message");
    if (const auto root = CObject(owner(), kRootName).GetWindowObject()) {
      root->RequestAttention(kMessageAttentionMode);
    }
  }
  SetVisible(true);
  // A handler on the way may have left the host: then the report, which goes only to the hub, reaches nothing.
  ReportDisplay(message);
  return true;
}

void CSmartMessageBox::ClearQueue() {
  queue_.clear();
  const IQMVar& shown = GetProperties();
  // Such a message stays up although the queue behind it is gone.
  const bool must_be_answered =
      shown.FindChild("close_all_sessions").GetInt() == 1 || NotificationMatches(shown, "messageId", "servermsg_1");
  if (!must_be_answered) SetVisible(false);
}

// Touches waiting messages only; the one on show stays.
void CSmartMessageBox::RemoveMatching(const std::string& key, const std::string& value) {
  std::erase_if(queue_,
                [&](const MessageBoxParams& message) { return NotificationMatches(message.params, key, value); });
}

void CSmartMessageBox::Suspend(bool suspended) {
  suspended_ = suspended;
  // Goes to the host directly and leaves want_visible_ alone, so that resuming shows the window
  // only if a message still wants it.
  if (suspended || want_visible_) host()->SetVisible(!suspended);
}

// The first claim stays. Later calls return true only for the same area, and with match_only an
// unclaimed box remains unclaimed.
bool CSmartMessageBox::ClaimArea(Rect area, bool match_only) {
  if (area_ == Rect{} && !match_only) area_ = area;
  return area_ == area;
}

Rect CSmartMessageBox::GetScaledArea() {
  if (full_width_ == 0 && full_height_ == 0) return area_;
  const Size root = CObject(owner(), kRootName).GetSize();
  const auto width = static_cast<float>(root.width);
  const auto height = static_cast<float>(root.height);

  // One ratio serves for both axes, and the height's goes first even when the width's is smaller.
  float scale = 1;
  if (height < full_height_) {
    scale = height / full_height_;
  } else if (width < full_width_) {
    scale = width / full_width_;
  }
  // Centres the scaled design in the main window. For a design of 800 by 600 in a window of 1000
  // by 300 the scale is 0.5, x is 300 and y is 0, so a left edge of 100 lands at 350.
  const std::int64_t x = Round((width - scale * full_width_) / 2);
  const std::int64_t y = Round((height - scale * full_height_) / 2);
  const auto edge = [scale](int design, std::int64_t offset) {
    return ClampToInt(Round(scale * static_cast<float>(design)) + offset);
  };
  return {edge(area_.left, x), edge(area_.top, y), edge(area_.right, x), edge(area_.bottom, y)};
}

void CSmartMessageBox::CenterInArea() {
  if (area_ == Rect{} || !IsVisible()) return;
  const Rect area = GetScaledArea();
  if (area.right == 0 && area.bottom == 0) return;
  const Size size = GetSize();
  SetPosition(CenterBetween(area.left, area.right, size.width), CenterBetween(area.top, area.bottom, size.height));
}

}  // namespace vendrel
