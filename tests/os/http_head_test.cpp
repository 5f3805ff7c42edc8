/*
 * Feeds raw header lines to HttpHead, one Add call per line, and checks what Find then gives for a
 * name or whether the head is taken at all. HeadOf does the feeding for each test and yields
 * nothing once a line is refused. Order matters throughout: a blank line ends a head, and what
 * follows it counts as trailers or, after an interim answer, as the next head. The tables cover
 * joined and folded lines, heads whose body length could be read in two ways, and the limits on
 * lines and bytes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "os/http_transport.h"

namespace vendrel::os {
namespace {

/// The head that these lines make, or nothing once one of them is refused.
std::optional<HttpHead> HeadOf(const std::vector<std::string>& lines) {
  HttpHead head;
  for (const std::string& line : lines) {
    // Stops at the first refusal, so an empty result doesn't tell which line was refused.
    if (!head.Add(line)) return std::nullopt;
  }
  return head;
}

TEST(HttpHead, JoinsTheLinesOfANameAsHttpReadsThem) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    // Often spelled in another case than in the lines, since names match without regard to case.
    const char* asked;
    // nullopt means that no line of the head has the name. An empty value is something else:
    // "Vary:" and then "Vary: b" join to ", b".
    std::optional<std::string> value;
  } cases[] = {
      {"one line", {"HTTP/1.1 200 OK\r\n", "Content-Length: 5\r\n", "\r\n"}, "content-length", "5"},
      {"lines of one name", {"Vary: a \r\n", "X: 1\r\n", "vary:\tb\r\n"}, "VARY", "a, b"},
      {"an empty value", {"Vary:\r\n", "Vary: b\r\n"}, "Vary", ", b"},
      {"a folded line", {"X-Note: one\r\n", " two \r\n", "\tthree\n"}, "x-note", "one two three"},
      {"no such name", {"X: 1\r\n"}, "Y", std::nullopt},
      {"no colon", {"Location\r\n"}, "Location", std::nullopt},
      {"a head after an interim one",
       {"HTTP/1.1 100 Continue\r\n", "X: 1\r\n", "\r\n", "HTTP/1.1 200 OK\r\n", "Y: 2\r\n"},
       "X",
       std::nullopt},
      {"trailers", {"HTTP/1.1 200 OK\r\n", "X: 1\r\n", "\r\n", "X: 2\r\n"}, "X", "1"},
      {"a name that starts like a status line",
       {"HTTP/1.1 200 OK\r\n", "Content-Length: 100\r\n", "HTTP/1.1: x\r\n", "\r\n"},
       "content-length",
       "100"},
      {"a status line among the trailers",
       {"HTTP/1.1 200 OK\r\n", "X: 1\r\n", "\r\n", "HTTP/1.1 200 OK\r\n", "X: 2\r\n"},
       "X",
       "1"},
  };
  for (const auto& [name, lines, asked, value] : cases) {
    const auto head = HeadOf(lines);
    // Leaves the test at the first refused head, because Find below needs a head to ask.
    ASSERT_TRUE(head) << name;
    EXPECT_EQ(head->Find(asked), value) << name;
  }
}

TEST(HttpHead, RefusesAHeadThatFramesItsBodyAsNotEveryReaderDoes) {
  const struct {
    std::vector<std::string> lines;
    // Whether all lines are accepted. It doesn't tell which framing wins: lengths 5 and 7 are
    // refused alone but taken when a chunked coding follows them.
    bool taken;
  } cases[] = {
      {{"Transfer-Encoding: chunked"}, true},
      {{"transfer-encoding:\tChunked "}, true},
      {{"Transfer-Encoding: identity", "Content-Length: 5"}, true},
      {{"Transfer-Encoding: , identity,"}, true},
      {{"X-Note : a", "Content-Length: 5", "X-Other: b", " c"}, true},
      {{"Transfer-Encoding:", " chunked"}, false},
      {{"Transfer-Encoding: chunked", "\tchunked"}, false},
      {{"Content-Length:", "\t5"}, false},
      // A fold that a reader takes for a line of its own.
      {{"X-A: 1", " Transfer-Encoding: chunked"}, false},
      {{"X-A: 1", "\tcontent-LENGTH \t: 5"}, false},
      {{"X-A: 1", " see Transfer-Encoding: chunked"}, true},
      {{"Transfer-Encoding : chunked"}, false},
      {{"Content-Length\t: 5"}, false},
      {{"Transfer-Encoding: gzip, chunked"}, false},
      {{"Transfer-Encoding: chunked, identity"}, false},
      {{"Transfer-Encoding: chunked,"}, false},
      {{"Transfer-Encoding: chunked", "Transfer-Encoding: chunked"}, false},
      {{"Transfer-Encoding: gzip"}, false},
      {{"Transfer-Encoding:"}, false},
      {{"Content-Length: 5", "Content-Length:\t"}, false},
      {{"Transfer-Encoding: ,"}, false},
      // A fold that would leave a sound length.
      {{"Content-Length: 5", " ,5"}, false},
      {{"Content-Length: 5", "Content-Length: 7"}, false},
      {{"Content-Length: 5, 7"}, false},
      {{"Content-Length: +5"}, false},
      {{"Content-Length: 5x"}, false},
      {{"Content-Length: 5", "Content-Length: 5"}, true},
      {{"Content-Length: 5", "Content-Length: 7", "Transfer-Encoding: chunked"}, true},
      {{"HTTP/1.1: x"}, true},
      {{"HTTP/1.1 200 OK"}, false},
  };
  for (const auto& [lines, taken] : cases) {
    // Each case stands between a final status line and a blank line. The blank line is needed:
    // lengths 5 and 7 can't be refused on sight, as a chunked coding may still follow, so the
    // refusal comes only when the head ends.
    std::vector<std::string> head{"HTTP/1.1 200 OK\r\n"};
    for (const std::string& line : lines) head.push_back(line + "\r\n");
    head.emplace_back("\r\n");
    EXPECT_EQ(HeadOf(head).has_value(), taken) << testing::PrintToString(lines);
  }
  // Trailers frame nothing.
  EXPECT_TRUE(HeadOf({"HTTP/1.1 200 OK\r\n", "\r\n", "Transfer-Encoding : gzip\r\n", " x\r\n", "\r\n"}));
  // After an interim answer only the next head may come.
  EXPECT_TRUE(HeadOf({"HTTP/1.1 100 Continue\r\n", "\r\n", "HTTP/1.1 200 OK\r\n", "Content-Length: 5\r\n"}));
  // The same length line is fine after a new status line, as above, but here it is refused rather
  // than taken for a trailer.
  EXPECT_FALSE(HeadOf({"HTTP/1.1 100 Continue\r\n", "\r\n", "Content-Length: 5\r\n"}));
}

TEST(HttpHead, RefusesAHeadPastItsBounds) {
  // Equal lengths don't contradict each other, so only the number of lines is put to the test.
  const std::vector<std::string> most_lines(kMaxHttpHeaderLines, "Content-Length: 5\r\n");
  std::vector<std::string> too_many_lines = most_lines;
  too_many_lines.emplace_back("content-length: 5\r\n");
  // Exactly kMaxHttpHeadBytes long: 3 bytes of "X: ", the limit less 5 of filler, and 2 of line
  // end. It passes alone, and one more line before or after it goes over the limit.
  const std::string filler = "X: " + std::string(kMaxHttpHeadBytes - 5, 'x') + "\r\n";
  EXPECT_TRUE(HeadOf(most_lines));
  EXPECT_FALSE(HeadOf(too_many_lines));
  EXPECT_TRUE(HeadOf({filler}));
  EXPECT_FALSE(HeadOf({filler, "Y: 1\r\n"}));
  EXPECT_FALSE(HeadOf({"HTTP/1.1 200 OK\r\n", filler}));
  // Trailers are left out of the head, not out of its bound.
  EXPECT_FALSE(HeadOf({"HTTP/1.1 200 OK\r\n", "\r\n", filler}));
  // Nor does the bound start again with each interim head.
  EXPECT_FALSE(HeadOf({"HTTP/1.1 100 Continue\r\n", filler, "\r\n", "HTTP/1.1 200 OK\r\n"}));
}

}  // namespace
}  // namespace vendrel::os
