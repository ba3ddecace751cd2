/*
 * Checks ParseCommandLine from both sides: a long list that sets the options, an empty list, and a
 * table of faulty lists. A faulty list gives a result that tests as false and leaves its message
 * in the error string.
 */
#include <gtest/gtest.h>

#include "platform/command_line.h"

namespace {

using platform::ParseCommandLine;

TEST(CommandLineTest, ParsesEveryOption) {
  std::string error;
  // The list mixes both ways of giving a value, "--config=/c.json" in one argument and "--seed"
  // "42" in two.
  auto cl = ParseCommandLine(
      {"--data-dir", "/d",      "--config=/c.json", "--seed", "42",        "--server", "http://127.0.0.1:9",
       "--headless", "--drive", "--screenshot",     "s.png",  "--scene",   "3",        "--advance",
       "1.5",        "--admin", "--admin-pictures", "/pics",  "--verbose", "-h"},
      &error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->dataDir, "/d");
  EXPECT_EQ(cl->configFile, "/c.json");
  EXPECT_EQ(cl->seed, 42u);
  EXPECT_EQ(cl->server, "http://127.0.0.1:9");
  EXPECT_TRUE(cl->headless);
  EXPECT_TRUE(cl->drive);
  EXPECT_EQ(cl->screenshot, "s.png");
  EXPECT_EQ(cl->scene, 3);
  EXPECT_EQ(cl->advance, 1.5);
  EXPECT_TRUE(cl->admin);
  EXPECT_EQ(cl->adminPictures, "/pics");
  EXPECT_TRUE(cl->verbose);
  EXPECT_TRUE(cl->help);

  // No arguments at all is a valid call: it gives a result with the options unset.
  auto empty = ParseCommandLine(std::vector<std::string>{}, &error);
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->headless);
  EXPECT_FALSE(empty->seed);
  EXPECT_FALSE(empty->scene);
}

TEST(CommandLineTest, BadArgumentsGiveAMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // A "-1" after --seed is read as its value, so the message is about the number. "12abc" shows
  // that the whole text must be a number, and "nan" that a parsable float is not enough.
  const Case cases[] = {
      {{"--fly"}, "unknown option --fly"},
      {{"game.txt"}, "unknown option game.txt"},
      {{"--config"}, "option --config needs a value"},
      {{"--data-dir="}, "option --data-dir needs a value"},
      {{"--seed", "-1"}, "option --seed needs a non-negative integer"},
      {{"--seed", "12abc"}, "option --seed needs a non-negative integer"},
      {{"--scene", "x"}, "option --scene needs a scene number"},
      {{"--advance", "-2"}, "option --advance needs a number of seconds"},
      {{"--advance", "nan"}, "option --advance needs a number of seconds"},
      {{"--headless=yes"}, "option --headless takes no value"},
      {{"--verbose=1"}, "option --verbose takes no value"},
      {{"-h=1"}, "unknown option -h=1"},
      {{"--scene", "-1"}, "option --scene needs a scene number, not \"-1\""},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so an earlier message cannot satisfy a later one.
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, &error)) << c.args[0];
    // A substring search, because some rows hold only the start of the message.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
