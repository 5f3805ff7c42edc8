// The base game's message queue, server dialogs and tags.

#include "comm/server_text.h"
#include "core/time_text.h"
#include "os/clock.h"
#include "tests/game/base/base_game_fixture.h"
#include "vendrel/packet.h"

namespace vendrel {
namespace {

// Reading the shown texts also empties the whole transcript, including lines of other kinds, so
// each check sees only what happened since the one before.
class BaseGameMessages : public BaseGameFixture {
 protected:
  // The box starts hidden, so a test that later finds it visible knows that a message opened it.
  // The texts land in its browser child.
  static std::string Box(const std::string& name) {
    return R"({"name": ")" + name +
           R"(", "kind": "window", "visible": 0, "properties": {"component-type": "messagebox"},
               "children": [{"name": "messagebox_browser", "kind": "chromium"}]})";
  }

  void Queue(const char* text, std::string_view params = "{}") {
    game_->QueueMessageBox({.text = text, .params = Json(params)});
  }

  /// The texts that were put into message pages since the last time, each followed by "|".
  std::string ShownTexts() {
    std::string texts;
    for (const std::string& line : Take("...setText(...")) {
      // The text lies between the first and the last quote of the line, so quotes inside it
      // survive. A page that is cleared with an empty text adds a bare "|", which tells clearing
      // apart from no call at all.
      const std::size_t start = line.find('"') + 1;
      texts += line.substr(start, line.rfind('"') - start) + "|";
    }
    return texts;
  }
};

TEST_F(BaseGameMessages, ServerDialogsAreFilledFromTheirPairs) {
  Start("[]", R"({"settings": {"games": {"g": {"modulecode": "rl"}}, "dl_games": {"g": {"name": "Roulette"}}}})");
  // The first field is the text and the rest are name and value pairs; a name without a value,
  // such as the last "messageId", gets an empty one. Pairs work in either order: the currency that
  // follows the amount still applies to it. Unknown tags like [x] stay as they are, and a
  // customDialogID sends the text on unfilled.
  const struct {
    std::vector<std::string> fields;
    int count;
    const char* effect;
  } cases[] = {
      {{"Won [amount] at [gamename;rl] [x]", "amount", "1050"},
       -1,
       R"(game.ShowMessageBox("Won $10.50 USD at Roulette [x]", {"messageicon":"I"}))"},
      {{"[amount]", "amount", "x", "currency", "EUR", "displayType", "warn", "messageId"},
       -1,
       R"(game.ShowMessageBox("$0 EUR", {"messageId":"","messageicon":"W"}))"},
      {{"[a][b]", "a", "1", "b", "2"}, 3, R"(game.ShowMessageBox("1[b]", {"messageicon":"I"}))"},
      {{"[amount]", "customDialogID", "d1", "amount", "5"}, -1, R"(game.OnServerText("d1", "[amount]"))"},
      {{}, -1, R"(game.ShowMessageBox("", {"messageicon":"I"}))"},
  };
  for (const auto& test : cases) {
    CGSPacketIn packet;
    packet.AddInt(12).AddInt(0);
    for (const std::string& field : test.fields) packet.AddField(field);
    // The two integers fill positions 0 and 1, so the dialog begins at 2. A count of -1 takes all
    // the fields, while 3 takes the text and one pair, which leaves [b] unfilled.
    game_->ShowServerDialog(packet, 2, test.count);
    EXPECT_EQ(Take(), Lines{test.effect});
  }
}

TEST_F(BaseGameMessages, TimeTagsCountFromThePresentMinute) {
  constexpr std::int64_t kMinute = 1'700'000'040;
  const os::ScopedWallClock clock([] { return kMinute + 59; });
  Load();
  // The clock stands at second 59, yet the result counts from second 0. The offset is in
  // milliseconds, and 3456000000 of them, 40 days, do not fit in a signed 32-bit integer.
  EXPECT_EQ(game_->ReplaceTag("endtime;soon;3456000000"), FormatLocalTime("%Y-%m-%d %H:%M", kMinute + 3'456'000));
  host_->engine().Setting("format_localtime") = "%S";
  // -90500 ms is cut toward zero to -90 seconds, which from a whole minute lands on second 30;
  // rounding down to -91 would give 29.
  EXPECT_EQ(game_->ReplaceTag("starttime;soon;-90500"), "30");
  for (const char* tag : {"", "gamename", "endtime", "endtime;soon", "other;a;1"}) {
    EXPECT_EQ(game_->ReplaceTag(tag), std::nullopt) << tag;
  }
  host_->engine().Setting("server_time") = 1;
  EXPECT_EQ(game_->ReplaceTag("endtime;soon"), "soon");
}

TEST_F(BaseGameMessages, CodesHaveTypesAndTypesHaveIcons) {
  // Code 6 is listed under both types and must come out as {WARN}. Code 7 is listed nowhere, takes
  // the default type "x" and, as that has no icon of its own, gets "I".
  Load("[]", R"({"settings": {"messagetypes_error": {"Err": [5, 6], "{WARN}": [6]}, "messagetypes_default": "x"}})");
  std::string icons;
  for (const int code : {5, 6, 7}) icons += GetMessageIconCode(game_->GetMessageTypeForCode(code));
  EXPECT_EQ(icons, "EWI");
  EXPECT_EQ(game_->GetMessageTypeForCode(7), "x");
}

TEST_F(BaseGameMessages, EachGameAreaGetsABoxOfItsOwn) {
  Start("[" + Box("window_messagebox_mgv") + "," + Box("window_messagebox_mgv") + "]");
  Queue("no box for this");
  Queue("left", R"({"gamearea": [0, 0, 400, 300]})");
  Queue("right", R"({"gamearea": [400, 0, 400, 300]})");
  Queue("no free box", R"({"gamearea": [0, 300, 400, 300]})");
  // One message is shown per tick. The first has no game area and the last finds both boxes taken
  // by other areas, so neither text turns up.
  for (const char* shown : {"left|", "right|", ""}) {
    Tick();
    EXPECT_EQ(ShownTexts(), shown);
  }
  for (sandbox::Object* box : Raw("ROOT").children()) EXPECT_TRUE(box->attributes().visible);
}

TEST_F(BaseGameMessages, DismissingTakesBackTheShownAndAllWaitingMessages) {
  Start("[" + Box("window_messagebox") + "]");
  Queue("shown", R"({"categ": 1})");
  Queue("waits in the box", R"({"categ": 1})");
  Queue("other", R"({"categ": 2})");
  // Three ticks move the three messages out of the game's queue and into the box, one each. The
  // message queued next gets no tick and so still waits in the game.
  host_->Advance(150);
  Queue("waits in the game", R"({"categ": 1})");
  game_->DismissMessageBoxes("categ", "3");
  EXPECT_EQ(ShownTexts(), "shown|");

  game_->DismissMessageBoxes("categ", "1");
  EXPECT_EQ(ShownTexts(), "|other|");
  game_->DismissMessageBoxes("categ", "");
  // Had the message with category 1 stayed in the game's queue, this tick would show it.
  Tick();
  EXPECT_EQ(ShownTexts(), "|");
  EXPECT_FALSE(Raw("window_messagebox").attributes().visible);
}

}  // namespace
}  // namespace vendrel
