/*
 * Exercises the preference store through its public calls and, where the stored form matters,
 * through a separate SQLite connection to the same file. Tests of persistence write in an inner
 * scope, so the first store is destroyed before a second one opens the folder and whatever that
 * one reads came from disk. Log lines outlive a single store, so they are cleared before each
 * fixture test and the counts belong to that test alone. The folder lookup needs no store and
 * works on environment variables instead.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <fstream>

#include "support/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

using engine::Log;
using engine::Prefs;

// GoogleTest builds a new fixture object for each test, so every test gets its own folder and no
// store file carries over.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
  }
  TempFolder dir;
};

TEST_F(PrefsTest, EntriesRoundTripThroughTheFile) {
  // Used as both key and value: its quote and semicolon would end the statement early if either
  // were pasted into SQL text.
  const std::string tricky = "it's; DROP TABLE prefs; --";
  {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dir.path() / "nested" / "folder"));
    prefs.SetString("key_sound", "false");
    prefs.SetString(tricky, tricky);
    prefs.SetString("empty", "");
    prefs.SetInt("Level", 7);
    // The lowest int, written as a subtraction because 2147483648 does not fit an int before the
    // minus sign applies.
    prefs.SetInt("negative", -2147483647 - 1);
    prefs.SetString("gone", "x");
    prefs.Delete("gone");
  }
  Prefs prefs;
  ASSERT_TRUE(prefs.Open(dir.path() / "nested" / "folder"));
  EXPECT_FALSE(prefs.InMemory());
  EXPECT_EQ(prefs.GetString("key_sound", "true"), "false");
  EXPECT_EQ(prefs.GetString(tricky, ""), tricky);
  // An empty value is still an entry, so the read below gives "" and not the default.
  EXPECT_TRUE(prefs.Has("empty"));
  EXPECT_EQ(prefs.GetString("empty", "default"), "");
  EXPECT_EQ(prefs.GetInt("Level", 0), 7);
  EXPECT_EQ(prefs.GetInt("negative", 0), -2147483647 - 1);
  EXPECT_FALSE(prefs.Has("gone"));
  EXPECT_EQ(prefs.GetString("gone", "def"), "def");
  // Keys come back in byte order, not insertion order: capital L sorts before the lowercase
  // letters.
  EXPECT_EQ(prefs.Keys(),
            (std::vector<std::string>{"Level", "empty", tricky, "key_sound", "negative"}));
  EXPECT_EQ(Log::Count("Prefs:") - Log::Count("Prefs: using"), 0);
}

TEST_F(PrefsTest, DeleteAllEmptiesTheFile) {
  {
    Prefs prefs;
    prefs.Open(dir.path());
    prefs.SetString("a", "1");
    prefs.SetInt("b", 2);
    prefs.DeleteAll();
    prefs.SetInt("c", 3);
  }
  Prefs prefs;
  prefs.Open(dir.path());
  EXPECT_EQ(prefs.Keys(), std::vector<std::string>{"c"});
}

TEST_F(PrefsTest, AnEntryReadAsTheOtherKindReadsAsTheDefault) {
  Prefs prefs;
  prefs.Open(dir.path());
  prefs.SetString("text", "12");
  prefs.SetInt("number", 12);
  // The text "12" would parse as a number, yet the default comes back: kinds are not converted on
  // reading.
  EXPECT_EQ(prefs.GetInt("text", -1), -1);
  EXPECT_EQ(prefs.GetString("number", "def"), "def");
  // A set of the other kind replaces the entry and its kind.
  prefs.SetInt("text", 5);
  EXPECT_EQ(prefs.GetInt("text", -1), 5);
  EXPECT_EQ(prefs.GetString("text", "def"), "def");
}

TEST_F(PrefsTest, AnIntegerBeyondTheIntRangeReadsAsTheNearestInt) {
  {
    Prefs prefs;
    // Opening creates the table that the INSERT below relies on.
    ASSERT_TRUE(prefs.Open(dir.path()));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
  sqlite3_exec(db,
               "INSERT INTO prefs VALUES ('big', 'integer', 1099511627776), "
               "('small', 'integer', -1099511627776), ('fits', 'integer', -7)",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  Prefs prefs;
  ASSERT_TRUE(prefs.Open(dir.path()));
  // 1099511627776 is 2^40, whose low 32 bits are all zero, so a plain narrowing would give 0; the
  // read clamps to the int limit instead.
  EXPECT_EQ(prefs.GetInt("big", 0), 2147483647);
  EXPECT_EQ(prefs.GetInt("small", 0), -2147483647 - 1);
  EXPECT_EQ(prefs.GetInt("fits", 0), -7);
}

TEST_F(PrefsTest, EntriesListEveryKeyWithKindAndValue) {
  Prefs prefs;
  prefs.SetString("name", "dot");
  prefs.SetInt("FirstTime", 1);
  const auto all = prefs.Entries();
  // Stops the test here on a wrong size, since the indexing below would run past the end.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].key, "FirstTime");
  EXPECT_EQ(all[0].kind, Prefs::Kind::Integer);
  EXPECT_EQ(all[0].integer, 1);
  EXPECT_EQ(all[1].key, "name");
  EXPECT_EQ(all[1].kind, Prefs::Kind::Text);
  EXPECT_EQ(all[1].text, "dot");
}

TEST_F(PrefsTest, FileHoldsOneRowPerEntryInWalMode) {
  Prefs prefs;
  prefs.Open(dir.path());
  prefs.SetString("key_version", "1.0");
  prefs.SetInt("Level", 3);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
  std::vector<std::string> rows;
  // It captures nothing, so it converts to the C callback SQLite expects, and the row list travels
  // through the void pointer. Returning 0 lets the query go on; SQL NULLs arrive as null pointers.
  auto collect = [](void* out, int n, char** values, char**) {
    std::string row;
    for (int i = 0; i < n; ++i) row += std::string(i ? "|" : "") + (values[i] ? values[i] : "NULL");
    static_cast<std::vector<std::string>*>(out)->push_back(row);
    return 0;
  };
  // WAL mode is recorded in the database file, so this second connection reports it too, as the
  // first collected row.
  sqlite3_exec(db, "PRAGMA journal_mode", collect, &rows, nullptr);
  sqlite3_exec(db, "SELECT key, kind, value, typeof(value) FROM prefs ORDER BY key", collect, &rows,
               nullptr);
  sqlite3_close(db);
  EXPECT_EQ(rows, (std::vector<std::string>{"wal", "Level|integer|3|integer",
                                            "key_version|text|1.0|text"}));
}

TEST_F(PrefsTest, UnusableFolderFallsBackToMemoryWithOneLogLine) {
  // A regular file where a parent folder is needed makes creating "sub" fail.
  std::ofstream(dir.path() / "plainfile") << "not a folder";
  Prefs prefs;
  // Set before opening, to show that a failed open keeps entries already in memory.
  prefs.SetString("kept", "yes");
  EXPECT_FALSE(prefs.Open(dir.path() / "plainfile" / "sub"));
  EXPECT_TRUE(prefs.InMemory());
  EXPECT_EQ(Log::Count("kept in memory only"), 1);
  EXPECT_EQ(prefs.GetString("kept", ""), "yes");
  prefs.SetInt("Level", 4);
  EXPECT_EQ(prefs.GetInt("Level", 0), 4);
  EXPECT_EQ(Log::Count("kept in memory only"), 1);
}

TEST_F(PrefsTest, SaveFlushesIntoTheMainFile) {
  Prefs prefs;
  EXPECT_FALSE(prefs.Save());  // nothing to flush in memory
  prefs.Open(dir.path());
  prefs.SetString("a", "b");
  EXPECT_TRUE(prefs.Save());
}

TEST(PrefsFolder, DefaultFolderFollowsXdgThenHome) {
  const char* oldXdg = getenv("XDG_DATA_HOME");
  // Copied because the setenv calls below may invalidate the pointer; afterwards the pointer only
  // tells whether the variable was set.
  const std::string savedXdg = oldXdg ? oldXdg : "";
  const char* oldHome = getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An empty or relative XDG_DATA_HOME counts as unset, so the last three cases all fall back to
  // the home folder.
  const Case cases[] = {
      {"/data/xdg", "/home/ann", "/data/xdg/hexdots"},
      {nullptr, "/home/ann", "/home/ann/.local/share/hexdots"},
      {"", "/home/ann", "/home/ann/.local/share/hexdots"},
      {"relative/xdg", "/home/ann", "/home/ann/.local/share/hexdots"},
  };
  for (const auto& c : cases) {
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    setenv("HOME", c.home, 1);
    EXPECT_EQ(Prefs::DefaultFolder(), std::filesystem::path(c.expected))
        << (c.xdg ? c.xdg : "unset");
  }
  if (oldXdg)
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
