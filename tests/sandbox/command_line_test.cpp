/*
 * Checks how ReadCommandLine turns the program's words into an action with its settings, or into a
 * message that names the problem. The first test covers help and refusals, the second lines that
 * are accepted, including an empty one.
 */
#include "sandbox/player/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace vendrel::sandbox {
namespace {

using Action = CommandLine::Action;

TEST(SandboxCommandLine, AsksForHelpOrNamesWhatIsWrong) {
  // An empty message stands for help, which wins even where --sweep still lacks its kind. An
  // option is not taken for that kind, so "--sweep --jobs 2" is refused. Parts count from 0, which
  // makes 2/3 the last of three and 3/3 wrong.
  const std::pair<std::vector<std::string_view>, std::string_view> cases[] = {
      {{"--help"}, ""},
      {{"-h"}, ""},
      {{"a.scenario", "--help"}, ""},
      {{"--sweep", "--help"}, ""},
      {{"--sweep", "skin", "--help"}, ""},
      {{"--fast"}, R"(unknown option "--fast")"},
      {{"a.scenario", "-q"}, R"(unknown option "-q")"},
      {{"--sweep", "skin", "--fast"}, R"(unknown option "--fast")"},
      {{"--module"}, "--module needs a LIBRARY"},
      {{"a.scenario", "b.scenario"}, R"(one scenario at most, and "b.scenario" is a second)"},
      {{"--sweep"}, "--sweep needs a KIND"},
      {{"--sweep", "--jobs", "2"}, "--sweep needs a KIND"},
      {{"--sweep", "skin:x"}, R"(the seed in "skin:x" must be a number above 0)"},
      {{"--sweep", "skin", "--sample"}, "--sample needs a COUNT above 0"},
      {{"--sweep", "skin", "--jobs", "0"}, "--jobs needs a COUNT above 0"},
      {{"--sweep", "skin", "--part", "3/3"}, "--part needs a PART/PARTS, PART below PARTS"},
      {{"--sweep", "skin", "--part", "1"}, "--part needs a PART/PARTS, PART below PARTS"},
      {{"--sweep", "skin", "--part"}, "--part needs a PART/PARTS, PART below PARTS"},
  };
  for (const auto& [words, problem] : cases) {
    const CommandLine line = ReadCommandLine(words);
    EXPECT_EQ(line.action, problem.empty() ? Action::Help : Action::Wrong) << words[0] << ' ' << problem;
    EXPECT_EQ(line.problem, problem);
  }
  EXPECT_TRUE(Usage().starts_with("usage: vendrel-sandbox"));
}

TEST(SandboxCommandLine, ReadsWhatToPlayOrSweep) {
  // The lone dash is no unknown option: it asks for input to be read.
  const std::vector<std::string_view> play = {"--quiet", "--module", "m.so", "a.scenario", "-"};
  const CommandLine played = ReadCommandLine(play);
  EXPECT_EQ(played.action, Action::Play);
  EXPECT_TRUE(played.quiet && played.read_input);
  EXPECT_EQ(played.module_path, "m.so");
  EXPECT_EQ(played.scenario, "a.scenario");

  // "hub:7" splits into the kind and the seed, and "0/4" is the first of four parts. The words
  // left over are scenarios; a sweep takes several, while playing takes one at most.
  const std::vector<std::string_view> sweep = {"--sweep", "hub:7",  "--sample", "5", "--jobs",
                                               "2",       "--part", "0/4",      "a", "b"};
  const CommandLine swept = ReadCommandLine(sweep);
  EXPECT_EQ(swept.action, Action::Sweep);
  EXPECT_EQ(swept.sweep.kind, "hub");
  EXPECT_EQ(swept.sweep.seed, 7u);
  EXPECT_EQ(swept.sweep.sample, 5);
  EXPECT_EQ(swept.sweep.jobs, 2);
  EXPECT_EQ(swept.sweep.part, 0);
  EXPECT_EQ(swept.sweep.parts, 4);
  EXPECT_EQ(swept.sweep.scenarios, (std::vector<std::string>{"a", "b"}));

  // No words at all is no error, but play without a scenario.
  const CommandLine plain = ReadCommandLine({});
  EXPECT_EQ(plain.action, Action::Play);
  EXPECT_TRUE(plain.scenario.empty() && plain.module_path.empty() && !plain.quiet);
}

}  // namespace
}  // namespace vendrel::sandbox
