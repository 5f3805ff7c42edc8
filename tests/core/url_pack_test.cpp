/*
 * Tests how a URL pack loads its lists, fills in tags and picks the pages to open, and how a query
 * fetches a pack from the hub. The query tests call Start and then Poll, which answers false while
 * the hub is still working and true once the query is over; done() then tells whether an answer
 * came. A query that is restarted or destroyed must release what it had open. Host and hub are
 * simulated and write to one shared transcript, from which the tests read calls and log lines.
 */
#include "core/url_pack.h"

#include <gtest/gtest.h>

#include "core/engine_source.h"
#include "core/log_text.h"
#include "core/url_pack_query.h"
#include "core/var.h"
#include "os/clock.h"
#include "sandbox/common/json.h"
#include "sandbox/host/host.h"
#include "sandbox/hub/hub.h"
#include "tests/support/hub_access.h"

namespace vendrel {
namespace {

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

CURLPack Pack(const CQMVar& urls, const CQMVar& numbers = {}) {
  CURLPack pack;
  pack.Load(urls, numbers);
  return pack;
}

class UrlPackTest : public testing::Test {
 protected:
  // The module is ended first, then the host's audit must be empty, or a test fails even if its
  // own checks passed.
  void TearDown() override {
    hub_.EndModule();
    EXPECT_EQ(host_.Audit(), "");
  }

  sandbox::Host host_{R"({"name": "ROOT", "children": [{"name": "page", "kind": "browser"}, {"name": "dump"}]})"};
  CHostEngine engine_{&host_.engine()};
  sandbox::Hub hub_{host_.transcript()};
  HubAccess access_{hub_};
};

using UrlPackQueryTest = UrlPackTest;

TEST_F(UrlPackTest, LoadsUrlsNumbersAndRanks) {
  // A rank is the URL's place by ascending number: 2, 3, 1 give 1, 2, 0. A missing number counts
  // as 100, as does the single text "5", while the list entry "2x" reads as 2. An empty URL is
  // dropped but its number stays. Equal numbers have no fixed order: with 100, 100 the earlier URL
  // comes first, with 3, 3 the later.
  const struct {
    CQMVar url_list, number_list;
    Texts urls;
    Ints numbers, ranks;
  } cases[] = {
      {"", {}, {}, {}, {}},
      {7, {}, {}, {}, {}},
      {"a", "5", {"a"}, {100}, {0}},
      {VarList({"", "b"}), VarList({1, "2x"}), {"b"}, {1, 2}, {0}},
      {VarList({"a", "b", "c"}), 5, {"a", "b", "c"}, {5, 100, 100}, {0, 1, 2}},
      {VarList({"a", "b", "c"}), VarList({2, 3, 1}), {"a", "b", "c"}, {2, 3, 1}, {1, 2, 0}},
      {VarList({"a", "b", "c", "d"}), VarList({5, 3, 3, 1}), {"a", "b", "c", "d"}, {5, 3, 3, 1}, {3, 2, 1, 0}},
  };
  CURLPack pack = Pack("stale", 1);
  for (const auto& c : cases) {
    pack.Load(c.url_list, c.number_list);
    EXPECT_EQ(pack.urls, c.urls);
    EXPECT_EQ(pack.numbers, c.numbers);
    EXPECT_EQ(pack.ranks, c.ranks);
  }
}

TEST_F(UrlPackTest, FillsTagsWithEncodedValues) {
  CURLPack pack;
  pack.SetTag("user", "a b|c");
  EXPECT_EQ(pack.GetFirstUrl(), "");
  // Load keeps the tags set before it. GetUrl fills them in percent-encoded and leaves the unknown
  // [other] standing; GetFirstUrl returns the URL unfilled.
  pack.Load(CQMVar("x?u=[user]&[other]"), EmptyVar());
  EXPECT_EQ(pack.GetUrl(0), "x?u=a%20b%7Cc&[other]");
  EXPECT_EQ(pack.GetUrl(1), "");
  EXPECT_EQ(pack.GetFirstUrl(), "x?u=[user]&[other]");
}

TEST_F(UrlPackTest, AdmitsUrlsByRankAndNeverLogsFormData) {
  // The ranks are 1, 2, 0, so b comes first. The first bar splits the URL from its form data and
  // later bars belong to the data, so pin=1|2 goes whole into post.
  CURLPack pack = Pack(VarList({"a?u=[user]|pin=1|2", "javascript:x", "b"}), VarList({2, 3, 1}));
  pack.SetTag("user", "ann");
  EXPECT_EQ(sandbox::ToJson(pack.AdmittedPages(&engine_)),
            R"([[{"post":"","url":"b"}],[{"post":"pin=1|2","url":"a?u=ann"}]])");
  EXPECT_EQ(host_.transcript().Take(), (Texts{R"(engine.WriteLog(4, "Access vendrel/url: a?u=ann"))",
                                              R"(engine.WriteLog(2, "Not opened, no web address: javascript:x"))"}));
  EXPECT_EQ(sandbox::ToJson(Pack("javascript:x").AdmittedPages(nullptr)), "null");
}

TEST_F(UrlPackTest, AHubPackMayLackRanksAndNumbers) {
  CURLPack pack;
  // Set without Load, so ranks stays empty and both URLs land in one group.
  pack.urls = {"a", "b"};
  EXPECT_EQ(sandbox::ToJson(pack.AdmittedPages(nullptr)), R"([[{"post":"","url":"a"},{"post":"","url":"b"}]])");

  pack.numbers = {7};
  pack.SetTag("t", "v w");
  EXPECT_EQ(pack.DumpHtml(), "URLs:\t<br>\n(7) a\t<br>\n(100) b\t<br>\n\t<br>\nTags:\t<br>\nt = v%20w\t<br>\n");
}

TEST_F(UrlPackQueryTest, CopiesTheAnswerAndReleasesTheQuery) {
  hub_.url_packs["help"] = {.urls = {"help/[game]"}, .pending_polls = 1};
  CURLPack request;
  request.SetTag("game", "bj");
  CUrlPackQuery query(request, &access_);
  EXPECT_TRUE(query.Poll());

  // One pending poll makes the first Poll false and the second true. The URL comes from the hub,
  // its tag value from the request.
  query.Start("help", &engine_);
  EXPECT_FALSE(query.Poll());
  EXPECT_TRUE(query.Poll());
  EXPECT_TRUE(query.done());
  EXPECT_EQ(query.pack().GetUrl(0), "help/bj");
  EXPECT_EQ(hub_.calls.Count("ReleaseUrlPack"), 1);

  query.Start("unknown", &engine_);
  EXPECT_TRUE(query.Poll());
  EXPECT_FALSE(query.done());
}

TEST_F(UrlPackQueryTest, TimesOutAfterThirtySecondsAcrossTheWrap) {
  // The clock wraps 256 ms after this start: 30,000 ms later it reads 29,744, so only the
  // difference of the two times can tell that the limit is reached.
  std::uint32_t now = 0xFFFFFF00;
  const os::ScopedTickCount ticks([&] { return now; });
  hub_.url_packs["slow"] = {.urls = {"late"}, .pending_polls = sandbox::UrlPack::kNever};
  CUrlPackQuery query(Pack("request"), &access_);
  query.Start("slow", &engine_);
  EXPECT_FALSE(query.Poll());
  now += 29'999;
  EXPECT_FALSE(query.Poll());
  now += 1;
  EXPECT_TRUE(query.Poll());
  EXPECT_FALSE(query.done());
  EXPECT_EQ(query.pack().urls, Texts{"request"});
}

TEST_F(UrlPackQueryTest, RestartingAndDestroyingReleaseAnOpenQuery) {
  {
    CUrlPackQuery query(CURLPack(), &access_);
    query.Start("first", &engine_);
    query.Start("second", &engine_);
  }
  EXPECT_EQ(host_.transcript().Find("hub.ReleaseUrlPack..."),
            (Texts{R"(hub.ReleaseUrlPack("first"))", R"(hub.ReleaseUrlPack("second"))"}));
}

TEST_F(UrlPackQueryTest, AsksTheHubOnlyForAPlainNameAndLogsAnyOther) {
  const struct {
    std::string name;
    bool asked;
  } cases[] = {
      {"help", true},
      {"link_latest", true},
      {"_", true},
      {"1234567", true},
      {"a-b.c", true},
      {"", false},
      {"any\r\npack\x1b", false},
      {"two words", false},
      {"../help", false},
      {"..\\help", false},
      {"help?x=1", false},
      {"caf\xC3\xA9", false},
      {std::string("help\0x", 6), false},
  };
  for (const auto& [name, asked] : cases) {
    SCOPED_TRACE(sandbox::Quote(name));
    CUrlPackQuery query(CURLPack(), &access_);
    query.Start(name, &engine_);
    // The hub holds no pack under these names, so the query is over at once even where it was
    // asked; the transcript tells the two apart.
    EXPECT_TRUE(query.Poll());
    EXPECT_FALSE(query.done());
    const Texts requested = host_.transcript().Find("hub.RequestUrlPack...");
    const Texts logged = host_.transcript().Find("engine.WriteLog...");
    if (asked) {
      EXPECT_EQ(requested, Texts{"hub.RequestUrlPack(" + sandbox::Quote(name) + ", {})"});
      EXPECT_EQ(logged, Texts{});
    } else {
      EXPECT_EQ(requested, Texts{});
      EXPECT_EQ(logged, Texts{"engine.WriteLog(2, " +
                              sandbox::Quote("Not asked for, no URL-pack name: " + LoggableText(name)) + ")"});
    }
    // Empties the transcript, or the next case would find this one's calls.
    host_.transcript().Take();
  }
}

TEST_F(UrlPackQueryTest, IsOverAtOnceWhenTheHubRefusesOrIsMissing) {
  hub_.calls.FailAlways("RequestUrlPack");
  for (IHubUrlPacks* hub : std::initializer_list<IHubUrlPacks*>{&access_, nullptr}) {
    CUrlPackQuery query(CURLPack(), hub);
    query.Start("help", &engine_);
    EXPECT_TRUE(query.Poll());
    EXPECT_FALSE(query.done());
  }
}

}  // namespace
}  // namespace vendrel
