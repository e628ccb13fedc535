/*
 * Checks how script text becomes commands, one line at a time and then as a whole file. A line
 * gives one of three outcomes: a command, a skip for blank lines and comments, or an error with a
 * reason. Parsing a file adds the file's name and the line number to that reason. Lines are
 * counted from 1, with the skipped ones included, so that a number in a message matches what an
 * editor shows.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/script/ScriptParser.h"

using engine::ScriptCommand;
using engine::ScriptParser;
using Kind = ScriptCommand::Kind;

namespace {

// A line and the command it must give; a command without a point or argument is expected to leave
// them at {} and "".
struct GoodLine {
  const char* text;
  Kind kind;
  double time;
  engine::Vec2 point;
  const char* argument;
};

TEST(ScriptParser, ReadsEveryCommand) {
  // Besides the commands themselves, the rows cover spaces around and between words, an exponent
  // (1e2 is 100), spaces inside a path or file name, and the carriage return left by Windows line
  // ends.
  const GoodLine cases[] = {
      {"at 0 touch down 10 20", Kind::TouchDown, 0, {10, 20}, ""},
      {"at 1.5 touch move -3.25 1e2", Kind::TouchMove, 1.5, {-3.25f, 100}, ""},
      {"  at 2   touch up 0 0  ", Kind::TouchUp, 2, {0, 0}, ""},
      {"at 3 key back", Kind::KeyBack, 3, {}, ""},
      {"at 4 click GamePanel/btn Pause", Kind::Click, 4, {}, "GamePanel/btn Pause"},
      {"at 5 screenshot out/a b.png", Kind::Screenshot, 5, {}, "out/a b.png"},
      {"at 6 dump -", Kind::Dump, 6, {}, "-"},
      {"at 7 quit\r", Kind::Quit, 7, {}, ""},
  };
  for (const auto& c : cases) {
    ScriptCommand command;
    std::string reason;
    // The 9 is an arbitrary line number that must come back in command.line.
    ASSERT_EQ(ScriptParser::ParseLine(c.text, 9, command, reason), ScriptParser::Outcome::Command)
        << c.text << ": " << reason;
    EXPECT_EQ(command.kind, c.kind) << c.text;
    EXPECT_DOUBLE_EQ(command.time, c.time) << c.text;
    EXPECT_EQ(command.point, c.point) << c.text;
    EXPECT_EQ(command.argument, c.argument) << c.text;
    EXPECT_EQ(command.line, 9);
  }
}

TEST(ScriptParser, SkipsBlankAndCommentLines) {
  for (const char* text : {"", "   ", "# at 1 quit", "   # note"}) {
    ScriptCommand command;
    std::string reason;
    EXPECT_EQ(ScriptParser::ParseLine(text, 1, command, reason), ScriptParser::Outcome::Skip)
        << text;
  }
}

TEST(ScriptParser, SaysWhatIsWrongWithABadLine) {
  // Each fragment is only part of the reason, so the wording around it may change. "nan" and "-1"
  // are here because ordinary number parsing accepts both, yet neither is a time.
  const std::pair<const char*, const char*> cases[] = {
      {"touch down 1 2", "expected \"at T COMMAND\""},
      {"at soon quit", "the time \"soon\""},
      {"at -1 quit", "the time \"-1\""},
      {"at nan quit", "the time \"nan\""},
      {"at 1", "no command"},
      {"at 1 jump", "unknown command \"jump\""},
      {"at 1 touch press 1 2", "touch needs down, move or up"},
      {"at 1 touch down 1", "needs X and Y"},
      {"at 1 touch down 1 two", "needs X and Y"},
      {"at 1 touch down 1 2 3", "unexpected \"3\""},
      {"at 1 key home", "unknown key \"home\""},
      {"at 1 key", "unknown key"},
      {"at 1 click", "click needs a path"},
      {"at 1 screenshot", "screenshot needs a file"},
      {"at 1 dump", "dump needs a file or -"},
      {"at 1 quit now", "unexpected \"now\" after quit"},
  };
  for (const auto& [text, fragment] : cases) {
    ScriptCommand command;
    std::string reason;
    EXPECT_EQ(ScriptParser::ParseLine(text, 1, command, reason), ScriptParser::Outcome::Error)
        << text;
    EXPECT_NE(reason.find(fragment), std::string::npos) << text << " -> " << reason;
  }
}

TEST(ScriptParser, FileErrorNamesTheFileAndLine) {
  // The process id in the name keeps test runs going on at the same time from sharing a file.
  auto file = std::filesystem::temp_directory_path() /
              ("hexdots_script_error_" + std::to_string(getpid()) + ".txt");
  std::ofstream(file) << "# a run\nat 0.5 touch down 1 2\n\nat 1 tuoch up 1 2\nat 2 quit\n";
  std::vector<ScriptCommand> commands;
  std::string error;
  EXPECT_FALSE(ScriptParser::ParseFile(file, commands, error));
  EXPECT_EQ(error, file.string() + ":4: unknown command \"tuoch\"");

  std::ofstream(file) << "at 0.5 touch down 1 2\n# done\nat 2 quit\n";
  // Drops whatever the failed parse left behind, so the 2 below counts this file's commands alone.
  commands.clear();
  EXPECT_TRUE(ScriptParser::ParseFile(file, commands, error));
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[1].line, 3);

  EXPECT_FALSE(ScriptParser::ParseFile(file.string() + ".missing", commands, error));
  EXPECT_NE(error.find("cannot read the script"), std::string::npos);
  error.clear();
  // On Linux a folder can be opened as a stream and fails only when read, so checking the opening
  // alone would miss this case.
  EXPECT_FALSE(ScriptParser::ParseFile(std::filesystem::temp_directory_path(), commands, error));
  EXPECT_NE(error.find("cannot read the script"), std::string::npos);
  std::filesystem::remove(file);
}

}  // namespace
