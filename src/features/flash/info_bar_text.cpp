// Laying out the movie's texts for the info bar.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/case_map.h"
#include "core/strings.h"
#include "features/flash/flash_mini_game.h"
#include "game/hub/hub_game.h"

namespace vendrel {
namespace {

/// Marks a gap that is to be widened. A text may bring its own.
constexpr std::string_view kSpacer = "[align_spacer]";
constexpr std::size_t kMinSpacesPerGap = 3;

std::string JoinStrings(const std::vector<std::string>& texts, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) joined.append(i == 0 ? "" : separator).append(texts[i]);
  return joined;
}

std::string JoinInCapitals(const IQMVar& texts) {
  const int count = texts.GetChildCount();
  std::string line;
  for (int i = 0; i < count; ++i) {
    // The last text follows without a gap.
    if (i != 0 && i != count - 1) line += kSpacer;
    line += Utf8ToUpper(VarToExactText(texts.FindChildAt(i)));
  }
  return ReplaceAll(line, Utf8ToUpper(kSpacer), kSpacer);
}

/// As many spaces as fit between each two of the pieces, of which there are at least two.
std::size_t CountSpacesPerGap(const CObject& text_object, const CVector& pieces) {
  if (!text_object) return kMinSpacesPerGap;
  const CEngine& engine = text_object.GetEngine();
  const std::string font = text_object.GetFont();
  const std::int64_t text_width = engine->MeasureText(JoinStrings(pieces.items(), "").c_str(), font.c_str()).width;
  const std::int64_t space_width = engine->MeasureText(" ", font.c_str()).width;
  const std::int64_t room = text_object.GetSize().width - text_width;
  if (space_width <= 0 || room <= 0) return kMinSpacesPerGap;
  return std::max(kMinSpacesPerGap, static_cast<std::size_t>(room / space_width) / (pieces.size() - 1));
}

}  // namespace

std::optional<std::string> CFlashMiniGame::AlignInfoBarText(const std::string& text_object, const IQMVar& texts) {
  if (texts.GetChildCount() <= 1) return std::nullopt;
  std::string line = JoinInCapitals(texts);
  const CVector pieces(line, kSpacer);
  if (pieces.size() <= 1) return line;
  return JoinStrings(pieces.items(), std::string(CountSpacesPerGap(CObject(game_, text_object), pieces), ' '));
}

}  // namespace vendrel
