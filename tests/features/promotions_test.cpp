// The promotion banners and the game master with a real web server, and the choice of the recommended games.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <optional>
#include <thread>

#include "core/png_decoder.h"
#include "features/game_master/game_master_page.h"
#include "features/game_master/recommendations.h"
#include "features/lobby/lobby_database_lock.h"
#include "host/strict_json.h"
#include "os/clock.h"
#include "sandbox/player/hub_extension.h"
#include "tests/support/hub_game_fixture.h"
#include "tests/support/loopback_server.h"
#include "tests/support/png_builder.h"

namespace vendrel {
namespace {

using Reply = LoopbackServer::Reply;
using Request = LoopbackServer::Request;

// Plays scenario steps against web servers on the loopback address, so images and page templates
// arrive on the download's own thread and in real time. The usual path is to set banners, start
// the module, finish a round so that a tick may choose a banner, and then poll until the window
// shows. Game time moves only by steps such as tick and wait, which is why the helpers keep it
// apart from real sleeping. The recommendation tests at the end need no server: they check the
// threshold, the filter for categories and the list that the page shows.
constexpr char kFeed[] =
    R"(game-master {"categories": [{"id": "top", "games": [{"sh":"bj"}, {"sh":"ro"}, {"sh":"vp"}]}]})";

std::string TwoPixelPng() {
  PngBuilder png;
  png.width = 2;
  png.color_type = PngBuilder::kRgba;
  // The first pixel has alpha 51, a fifth of 255, so 200, 100, 50 become 40, 20, 10 once
  // multiplied by it. Written in hex with blue first and the alpha last, that is the 0a142833
  // which the blackboard test expects. The second pixel has alpha 0, which turns its colour into
  // 00000000.
  png.rows = {{200, 100, 50, 51, 9, 9, 9, 0}};
  return png.Build();
}

/// A small image followed by more than the largest image file, the length announced or not.
Reply PaddedPastTheBound(bool announced) {
  constexpr int kPieceBytes = 1 << 16;
  const std::string png = TwoPixelPng();
  // The division rounds down and the one more piece makes up for it: a bound of four and a half
  // pieces gives five. The zeros alone are therefore longer than the bound, whatever the size of
  // the image.
  const std::int64_t pieces = PngLimits::kMaxFileBytes / kPieceBytes + 1;
  const std::string length = std::to_string(static_cast<std::int64_t>(png.size()) + pieces * kPieceBytes);
  // Without a Content-Length the closing of the connection marks the end of the body, so the
  // reader can learn the size only by counting what arrives. The image in front is complete, which
  // leaves the size as the one reason to refuse it.
  return {.bytes = "HTTP/1.1 200 OK\r\nConnection: close\r\n" +
                   (announced ? "Content-Length: " + length + "\r\n" : "") + "\r\n" + png,
          .repeated = std::string(kPieceBytes, '\0'),
          .repeat_count = pieces};
}

// The reply is built from the whole body and loses its last five bytes afterwards, so its head
// still describes the full body. The body must have at least five bytes, or the cut would reach
// into the head.
Reply CutOff(const std::string& body) {
  Reply reply = LoopbackServer::Ok(body);
  reply.bytes.resize(reply.bytes.size() - 5);
  return reply;
}

// The set-ups are loaded but the module is not started, so a test can still set banners, page
// addresses and the clock before its own start.
class PromotionsDownloadTest : public HubGameFixture {
 protected:
  void SetUp() override {
    HubGameFixture::SetUp();
    Play("include promotions/banners.setup\ninclude promotions/game_master.setup");
  }

  /// Repeats the steps, giving the download's thread real time in between, until they succeed.
  void PlayUntil(const std::string& steps) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The player's own Play returns the text of the failure and does not fail the test; an empty
    // text means that the steps held. All the steps run again on each attempt, so a tick among
    // them moves the game's time on as well.
    for (std::string failure; !(failure = player_.Play(steps)).empty();) {
      // The half minute only bounds a hang. An ASSERT leaves just this helper, so the calling test
      // goes on with its next line after the failure is noted.
      ASSERT_LT(std::chrono::steady_clock::now(), end) << failure;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // The members go into the object as they are, so they must be valid JSON pairs. With the
  // default, position 1 and address U give: banners 1 {"url": "U", "game": "bj"}.
  void SetBanner(int position, const std::string& url, const std::string& members = R"("game": "bj")") {
    Play("banners " + std::to_string(position) + R"( {"url": ")" + url + "\", " + members + "}");
  }
  /// Leaves the clock at the tick that may choose a banner.
  void FinishRound() { Play("tick\nround 100 0\ntick"); }
  /// Stops at the tick that shows the window.
  void AwaitBanner() { PlayUntil("tick\nexpect window_promobanners.SetVisible(true)"); }
  // The banners must be set before this call. It returns with the window of the first one on the
  // screen.
  void StartWithBanner() {
    Play("start");
    FinishRound();
    AwaitBanner();
  }

  const LoopbackServer images_{LoopbackServer::Ok(TwoPixelPng())};
};

TEST_F(PromotionsDownloadTest, ImageReachesThePixelsBetweenRounds) {
  std::promise<void> go;
  // Sharing the future lets the handler be copied and lets more than one request wait for the same
  // signal. The promise is declared before the server and so outlives it.
  const LoopbackServer server([gate = go.get_future().share()](const Request&) {
    // The wait has an end, so a test that never gives the signal does not block the server's
    // thread for good.
    gate.wait_for(std::chrono::seconds(30));
    return LoopbackServer::Ok(TwoPixelPng());
  });
  SetBanner(1, server.Url("/banner.png"));
  Play("start\ntick 40");
  // With the game busy, forty ticks after a round do not ask the hub for banners. The first tick
  // after it turns idle does.
  game_->idle = false;
  FinishRound();
  Play("tick 40\nexpect-hub-calls GetBanners 0");
  game_->idle = true;
  Play("tick\nexpect-hub-calls GetBanners 1");

  // The game must be busy before the image is let go, so that the download ends in the middle of a
  // round.
  game_->idle = false;
  go.set_value();
  // Nothing reports the end of the download, so it gets real time here. On a slow machine it may
  // still be running, and the window is hidden then too, so the check cannot fail for that reason.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Play("wait 3000\nexpect-hidden window_promobanners");
  game_->idle = true;
  AwaitBanner();
  Play(R"(
      expect tracker.TrackEvent(1, "Promotion banner", "Display", "bj", -1)
      expect-state promobanners_blackboard {"size": [2, 1], "pixels": {"count": 2, "first": "0a142833 00000000"}}
      expect-state promobanners_text {"text": "Try this", "visible": true}
  )");
  const std::vector<Request> requests = server.Requests();
  // One request shows that the image is not fetched again for the display. It has to be an ASSERT
  // because the first element is read next.
  ASSERT_EQ(requests.size(), 1U);
  EXPECT_TRUE(requests[0].head.starts_with("GET /banner.png HTTP/1.1\r\n"));
  EXPECT_EQ(requests[0].Header("Accept"), "*/*");
  EXPECT_EQ(requests[0].Header("User-Agent"), "Quillmar Skelwind Downloader/1.0");
}

TEST_F(PromotionsDownloadTest, BannerLeadsThroughTheGameMasterToAGame) {
  // The time goes into the page's address as rnd, so a fixed clock makes the whole address
  // predictable.
  const os::ScopedWallClock clock([] { return 1700000000; });
  // The template starts with the three bytes of a UTF-8 byte order mark. The text given to
  // LoadHtml further down begins with the paragraph, so the mark has to be taken off.
  const LoopbackServer pages(LoopbackServer::Ok("\xEF\xBB\xBF<p>[gmData]</p>"));
  Play("property window_gamemaster_browser source " + pages.Url("/gm?v=2"));
  Play(kFeed);
  SetBanner(1, images_.Url(), R"("type": 2)");
  Play("load");
  // The address already has a query, so rnd is added with an ampersand. The event is repeated
  // until the browser is sent there, and the module is started after that.
  PlayUntil("event ROOT 275\nexpect window_gamemaster_browser.OpenUrl(\"" + pages.Url("/gm?v=2&rnd=1700000000") +
            "\")");
  StartWithBanner();
  // A banner of type 2 is tracked as gm and leads to the game master, not to a game. The click
  // hides the window at once, but the hub is asked about a second later: not yet after 950 ms, and
  // then on the next tick.
  Play(R"(
      expect tracker.TrackEvent(1, "Promotion banner", "Display", "gm", -1)
      click button_promobanners_play
      expect-hidden window_promobanners
      wait 950
      expect-no promotions....
      tick
      expect tracker.TrackEvent(1, "Game master", "Display", "Promo banner", -1)
        promotions.RequestGameMaster("s1", "a&b")
        window_gamemaster_browser_small.LoadHtml("", "<p>{...BLACKJACK...}\n</p>")
        window_gamemaster_small.SetVisible(true)
      command window_gamemaster_browser_small GameMasterOpenGame {"shortname": "bj", "categoryid": "top"}
      expect tracker.TrackEvent(1, "Game master", "Open game", "bj/top", -1)
      expect-setting lobby.htcmd [{"command": "switchtogame", "params": {"code": "bj", "showmodes": "1"}}]
      expect-hidden window_gamemaster window_gamemaster_small
  )");
  // The template is downloaded once; the small window is filled from that copy.
  EXPECT_EQ(pages.Requests().size(), 1U);
}

TEST_F(PromotionsDownloadTest, BadImageShowsNothingAndHoldsBackTheNextUntilAPauseEnds) {
  // The 404 carries a good image, so the status alone must rule it out. The 45 bytes hold the PNG
  // signature of 8, the IHDR chunk of 25 and 12 more: that transfer is complete, but the image
  // breaks off.
  const struct {
    Reply reply;
    // Empty where the test does not fix how often the image is asked for, as with a cut or empty
    // reply.
    std::optional<std::size_t> requests;
  } cases[] = {{LoopbackServer::Answer("404 Not Found", TwoPixelPng()), 1},
               {CutOff(TwoPixelPng()), std::nullopt},
               {LoopbackServer::Ok(TwoPixelPng().substr(0, 45)), 1},
               {LoopbackServer::Ok(""), std::nullopt},
               {PaddedPastTheBound(true), 1},
               {PaddedPastTheBound(false), 1}};
  for (const auto& [reply, requests] : cases) {
    SCOPED_TRACE(reply.bytes);
    const LoopbackServer server(reply);
    SetBanner(1, server.Url());
    SetBanner(2, images_.Url(), R"("game": "next")");
    // The window may still be showing the good banner of the case before, so it is hidden first.
    Play("setting promobanners_hide_timeout_msec 500\nhide window_promobanners\nstart");
    FinishRound();
    FinishRound();
    // Two finished rounds and 2.5 seconds bring up neither banner, although the second image is
    // good. Only after the movie's dlGPBExit may the next one show.
    Play("wait 2500\nexpect-no ...Display...\nflash-call promobanners_flash dlGPBExit 0");
    AwaitBanner();
    Play("expect tracker.TrackEvent(1, \"Promotion banner\", \"Display\", \"next\", -1)\nrelease");
    // Without a fixed number the count is compared with itself, which always holds.
    EXPECT_EQ(server.Requests().size(), requests.value_or(server.Requests().size()));
  }
}

TEST_F(PromotionsDownloadTest, BadTemplateGivesAnErrorAndAsksTheHubNothing) {
  // The 404 has a usable template as its body, and the last reply is nothing but a byte order
  // mark, which must count as an empty template.
  for (const Reply& reply : {LoopbackServer::Answer("404 Not Found", "[gmData]"), CutOff("<p>[gmData]</p>"),
                             LoopbackServer::Ok(""), LoopbackServer::Ok("\xEF\xBB\xBF")}) {
    SCOPED_TRACE(reply.bytes);
    const LoopbackServer server(reply);
    Play("property window_gamemaster_browser source " + server.Url() + "\nhide window_messagebox\nstart");
    // Nothing tells of a failed download. It may still be running, which must come to the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Play(R"(
        tick
        click button_gamemaster
        expect messagebox_browser.ExecuteScript(...Something went wrong....)
        expect-no promotions....
        release
    )");
    // The number of requests is left open, so only the first is read, and there must be one.
    ASSERT_FALSE(server.Requests().empty());
    // This address has no query of its own, so rnd follows a question mark. The clock is not fixed
    // here, so the value is not compared.
    EXPECT_TRUE(server.Requests()[0].target.starts_with("/?rnd="));
  }
}

TEST_F(PromotionsDownloadTest, TemplateOnTheDiskMayLieDeeperThanTheOldPathLimit) {
#ifdef _WIN32
  GTEST_SKIP() << "such paths need the system's long-path support";
#else
  // The length is spread over two folders because common file systems allow no more than 255 bytes
  // in one name.
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / "game-master-path" / std::string(200, 'a') / std::string(100, 'b');
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "gamemaster.html";
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before the game reads it.
  std::ofstream(file) << "<p>deep [gmData]</p>";
  ASSERT_GT(file.string().size(), 300U);

  Play("client-file gamemaster.html " + file.string() + "\n" + kFeed);
  Play(R"(
      start
      click button_gamemaster
      tick
      expect window_gamemaster_browser_small.LoadHtml("", "<p>deep {...BLACKJACK...}\n</p>")
        window_gamemaster_small.SetVisible(true)
  )");
  // Two steps up from the inner folder is game-master-path, so the whole tree goes and the
  // temporary folder stays.
  std::filesystem::remove_all(folder.parent_path().parent_path());
#endif
}

TEST_F(PromotionsDownloadTest, WindowClosesAfterItsTimeUnlessThePointerRestsOnIt) {
  SetBanner(1, images_.Url());
  SetBanner(2, images_.Url(), R"("game": "ro")");
  // The clock starts 8000 before the largest engine time, so the wait of 10000 runs over the wrap
  // to zero. A closing time compared as a plain number would come out wrong here.
  Play("clock " + std::to_string(std::numeric_limits<EngineTime>::max() - 8000));
  StartWithBanner();
  Play(R"(
      wait 10000
      expect-visible window_promobanners
      tick
      expect tracker.TrackEvent(1, "Promotion banner", "Auto close", "bj", -1)
  )");
  FinishRound();
  AwaitBanner();
  // After event 1529 on the play button the window outlives its time. Event 1530 from button_exit
  // does not change that, but the same event from promobanners_text lets the next tick close it.
  Play(R"(
      event button_promobanners_play 1529
      wait 11000
      event button_exit 1530
      tick
      expect-visible window_promobanners
      event promobanners_text 1530
      tick
      expect-hidden window_promobanners
  )");
}

TEST_F(PromotionsDownloadTest, ButtonsCloseTheWindowInTheirOwnWays) {
  SetBanner(1, images_.Url(), R"("action": "https://promo.test/a")");
  SetBanner(2, images_.Url(), R"("game": "second")");
  SetBanner(3, images_.Url(), R"("game": "third")");
  StartWithBanner();
  FinishRound();
  // The click is tracked at once, while the address is opened only after the wait of 1000.
  Play(R"(
      click button_promobanners_play
      expect engine.PlaySound("button", ...)
        tracker.TrackEvent(1, "Promotion banner", "Click", "https://promo.test/a", -1)
      wait 1000
      expect os.ShellOpen("https://promo.test/a", ...)
  )");
  PlayUntil("tick\nexpect-visible window_promobanners");
  // The first click on the close button only brings up the dialog and leaves the window open. The
  // second closes it and is tracked.
  Play(R"(
      click button_promobanners_close
      expect-visible promobanners_close_dialog window_promobanners
      click button_promobanners_close
      expect tracker.TrackEvent(1, "Promotion banner", "Close", "second", -1)
  )");
  // Closing went back to position 1, so the second banner is the next again.
  AwaitBanner();
  Play(R"(
      click button_promobanners_hideforever
      expect window_promobanners.SetVisible(false)
        tracker.TrackEvent(1, "Promotion banner", "Don't display", "second", -1)
        promotions.DisableBanners()
  )");
}

// The second banner's image is held back until a pause that began earlier is over, while the third
// one's is ready. The text and the game that the button opens are checked together, since both
// must belong to the second.
TEST_F(PromotionsDownloadTest, EndOfAnEarlierPauseDoesNotMixTwoBanners) {
  std::promise<void> go;
  const LoopbackServer slow([gate = go.get_future().share()](const Request&) {
    gate.wait_for(std::chrono::seconds(30));
    return LoopbackServer::Ok(TwoPixelPng());
  });
  SetBanner(1, images_.Url());
  SetBanner(2, slow.Url(), R"("game": "second", "text": "Second")");
  SetBanner(3, images_.Url(), R"("game": "third", "text": "Third")");
  StartWithBanner();
  FinishRound();
  FinishRound();
  Play(R"(
      click button_promobanners_hide
      expect tracker.TrackEvent(1, "Promotion banner", "Close", "bj", -1)
      wait 15000
  )");
  // The 15000 before this are game time and pass quickly, so the server's handler is still waiting
  // when the signal comes.
  go.set_value();
  AwaitBanner();
  Play(R"(
      tick 5
      expect-text promobanners_text Second
      click button_promobanners_play
      wait 1100
      expect hub.ForwardCommand({"code":"second"})
  )");
}

// For text that does not parse, value() throws, so a slip in a test's JSON ends that test instead
// of comparing against null.
Json::Value Parse(const std::string& json) {
  return ParseStrictJson(json).value();
}

class RecommendationsTest : public HubGameFixture {};

TEST_F(RecommendationsTest, ThresholdIsAnIntOrZero) {
  // Fractions are cut towards zero, so -2.9 gives -2, and true counts as 1. A number in quotes is
  // no number. 2147483648 is one more than a 32-bit int holds and gives 0, not a wrapped value.
  const std::pair<std::string, int> cases[] = {{"5", 5},     {"-2.9", -2}, {"true", 1},       {"null", 0},
                                               {"\"7\"", 0}, {"[7]", 0},   {"2147483648", 0}, {"-1e300", 0}};
  for (const auto& [value, expected] : cases) {
    // The key is read in exactly this spelling, likeTreshold.
    EXPECT_EQ(GetLikeThreshold(Parse("{\"likeTreshold\": " + value + "}")), expected) << value;
  }
}

TEST_F(RecommendationsTest, OnlyWellFormedCategoriesOfThreeKnownGamesAreKept) {
  Play("include promotions/game_master.setup\nstart");
  GameMasterDesign design;
  design.text_format = "[x]";
  // Only b has three usable games. In a just bj and ro count, because the other entries are of the
  // wrong kind or lack a name, and c to f have no usable list.
  const Json::Value feed = Parse(R"({"categories": {
      "b": {"more": 1, "games": {"z": {"sh": "vp"}, "y": {"sh": "bj"}, "x": {"sh": "ro"}, "w": {"sh": "no"}}},
      "a": {"id": "odd", "games": [{"sh": "bj"}, {"sh": "ro"}, {"sh": ["vp"]}, "vp", {}, null]},
      "c": {"games": "bj"}, "d": {}, "e": 7, "f": [1, 2, 3]}})");
  // The database pointer comes from the lock object, which therefore has to live until the choice
  // is made.
  const CLobbyDatabaseLock lobby(Game().GetHubServices());
  // The games of an object come in the order of their keys: w is unknown and dropped, then x, y
  // and z give Roulette, Blackjack and vp. The lobby turns ro into ro2, an absent id or title
  // becomes null, and other members such as more are carried over.
  EXPECT_EQ(SelectCategories(feed, false, *lobby.database(), design), Parse(R"([{"id": null, "title": null, "more": 1,
      "games": [{"sh": "ro2", "title": "Roulette"}, {"sh": "bj", "title": "Blackjack"}, {"sh": "vp", "title": ""}]}])"));
}

TEST_F(RecommendationsTest, OtherPlayersLikedGamesServeUntilTheThreshold) {
  // A category needs three known games, but they may be the same one. Three times one game makes a
  // single title enough to tell which list was shown.
  const std::string played = R"([{"sh": "bj"}, {"sh": "bj"}, {"sh": "bj"}])";
  const std::string liked = R"([{"sh": "ro"}, {"sh": "ro"}, {"sh": "ro"}])";
  // One round is played per row, so a threshold of 2 still shows the liked games and a threshold
  // of 1 the played ones. If the preferred list is empty the other serves, and a category with
  // another id keeps to its played games. Session .0 gets the liked games even at threshold 0.
  const struct {
    std::string session, id, threshold, played, liked, shown;
  } cases[] = {
      {"s1", "other_players", "2", played, liked, "ROULETTE"}, {"s1", "other_players", "1", played, liked, "BLACKJACK"},
      {"s1", "other_players", "1", "[]", liked, "ROULETTE"},   {"s1", "other_players", "2", played, "[]", "BLACKJACK"},
      {".0", "other_players", "0", played, liked, "ROULETTE"}, {"s1", "top", "2", played, liked, "BLACKJACK"}};
  Play("include promotions/game_master.setup");
  for (const auto& row : cases) {
    // The session id is a parameter of the module, so it is set before the start, and the release
    // below lets the next row start afresh.
    Play(R"(params {"sessionid": ")" + row.session + "\"}\nstart\ninclude promotions/round.setup");
    Play(R"(game-master {"likeTreshold": )" + row.threshold + R"(, "categories": [{"id": ")" + row.id +
         R"(", "games": )" + row.played + R"(, "likedGames": )" + row.liked + "}]}");
    Play("click button_gamemaster\ntick\nexpect ...LoadHtml(..." + row.shown + "...)\nrelease");
  }
}

}  // namespace
}  // namespace vendrel
