#include "sandbox/player/books.h"

#include <gtest/gtest.h>

#include <string>

namespace vendrel::sandbox {
namespace {

/// The books after a step: the one balance of the hub and the one text of the skin, and the movie's answer if any.
StepBooks After(const std::string& balance, const std::string& text, bool told_now = true, const char* answer = "") {
  const std::string line = "text_total.SetText(\"" + text + "\")";
  StepBooks books{.ledger = {{"p/USD/", balance}}, .told = {{"text_total.SetText(", line}}};
  if (told_now) books.told_now.insert("text_total.SetText(");
  if (*answer != '\0') books.answers.push_back(std::string("movie.SetReturnValue(") + answer + ")");
  return books;
}

/// A step that tells the movie's answer 1 along with the text.
StepBooks Answered(const std::string& balance, const std::string& text, bool told_now = true) {
  return After(balance, text, told_now, "1");
}

/// The step with a tick of the root in it.
StepBooks Ticked(StepBooks books) {
  books.ticked = true;
  return books;
}

/// A run of three steps, in the second of which an allocation failed in an operation.
Books Steps(StepBooks first, StepBooks second, StepBooks third, Event event = Event::Click) {
  Books books{.steps = {std::move(first), std::move(second), std::move(third)},
              .failed = Operation{.number = 4, .step = 1, .event = event}};
  for (std::size_t step = 0; step < books.steps.size(); ++step)
    books.steps[step].place = "step " + std::to_string(step);
  return books;
}

TEST(MoneySweepBooks, PassOnlyAnOperationThatWasDoneWholeOrNotAtAll) {
  // The operation books 500, shows a total of $5 and answers the movie; the next step shows the total once more.
  const Books clean = Steps(After("0", "$0"), Answered("500", "$5"), After("500", "$5"));
  const Books without = Steps(After("0", "$0"), After("0", "$0"), After("0", "$0"));
  const struct {
    const char* what;
    Books failed;
    const char* parted;  ///< What the report shows of the run; null when it passes.
    bool plays_without;  ///< The run parts from the clean one, so the one without the operation is needed.
  } cases[] = {
      {"done, the telling cut short", Steps(After("0", "$0"), Answered("500", "$0"), After("500", "$5")), nullptr,
       false},
      {"done, the telling cut short and told in a later step",
       Steps(After("0", "$0"), Answered("500", "$0", false), After("500", "$5")), nullptr, false},
      {"not done", Steps(After("0", "$0"), After("0", "$0"), After("0", "$0")), nullptr, true},
      {"booked, told otherwise", Steps(After("0", "$0"), Answered("500", "$5"), After("500", "$7")), "\"$7\"", true},
      {"half booked", Steps(After("0", "$0"), Answered("300", "$3"), After("300", "$3")), ": 300", true},
      {"booked in the hub alone", Steps(After("0", "$0"), Answered("500", "$0"), After("500", "$0")), "\"$0\"", true},
      {"booked, told wrong and no more",
       Steps(After("0", "$0"), Answered("500", "$9"), Ticked(After("500", "$9", false))), "\"$9\"", true},
      {"booked, never told", Steps(After("0", "$0"), Answered("500", "$0", false), Ticked(After("500", "$0", false))),
       "\"$0\"", true},
      // The module tells again at its next tick, which this run does not give it.
      {"booked, not yet told", Steps(After("0", "$0"), Answered("500", "$0", false), After("500", "$0", false)),
       nullptr, false},
      {"booked and told, the movie not answered", Steps(After("0", "$0"), After("500", "$5"), After("500", "$5")),
       "SetReturnValue(1)", true},
      {"the Create event", Steps(After("0", "$0"), After("1", "$1"), After("1", "$1"), Event::Create), nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool played_without = false;
    const std::string report = CheckWholeOperations(clean, c.failed, [&](const Operation& skipped) {
      played_without = true;
      EXPECT_EQ(skipped.number, 4u);
      return without;
    });
    if (c.parted != nullptr) {
      EXPECT_TRUE(report.starts_with("step 1 was done in part")) << report;
      EXPECT_NE(report.find(c.parted), std::string::npos) << report;
    } else {
      EXPECT_EQ(report, "");
    }
    EXPECT_EQ(played_without, c.plays_without);
  }
}

// Books that the hub does not keep, such as the slot limits': the operation counts a stake of $5 and answers the movie,
// and the next step hands it back, which leaves the total as it would be had the stake never been counted.
TEST(MoneySweepBooks, JudgeTheStepItselfWhereTheHubKeepsNothing) {
  const Books clean = Steps(After("0", "$0"), Answered("0", "$5"), After("0", "$0"));
  const Books without = Steps(After("0", "$0"), After("0", "$0", false), After("0", "$0"));
  const auto check = [&](const Books& failed) {
    return CheckWholeOperations(clean, failed, [&](const Operation&) { return without; });
  };
  EXPECT_EQ(check(Steps(After("0", "$0"), Answered("0", "$0", false), After("0", "$0"))), "");
  EXPECT_EQ(check(Steps(After("0", "$0"), After("0", "$0", false), After("0", "$0"))), "");
  const std::string report = check(Steps(After("0", "$0"), After("0", "$5"), After("0", "$0")));
  EXPECT_NE(report.find("SetReturnValue(1)"), std::string::npos) << report;
  EXPECT_NE(report.find("\"$5\")\n    without the operation: text_total.SetText(\"$0\")"), std::string::npos) << report;
}

// An operation that books nothing, such as the opening of a dialog, may leave a figure cut short for good.
TEST(MoneySweepBooks, LeaveWhatAnOperationThatBookedNothingLeftUntold) {
  const Books clean = Steps(After("0", "$0"), After("0", "$5"), Ticked(After("0", "$5", false)));
  const Books without = Steps(After("0", "$0"), After("0", "$0", false), Ticked(After("0", "$0", false)));
  const Books failed = Steps(After("0", "$0"), After("0", "$0", false), Ticked(After("0", "$0", false)));
  EXPECT_EQ(CheckWholeOperations(clean, failed, [&](const Operation&) { return without; }), "");
}

}  // namespace
}  // namespace vendrel::sandbox
