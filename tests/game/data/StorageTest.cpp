/*
 * Checks that Storage keeps each setting as two entries, the value under "key_" plus its name and
 * a tag under that key plus "_s", and falls back to the default when the two disagree. The tests
 * go through the fixture's `prefs` to inspect or damage the raw entries behind Storage's back. The
 * tag depends on Storage::iemi, which the fixture sets to the signing text before each test and
 * Init doubles, so a value reads back only under the key it was written with.
 */
#include <cctype>
#include <functional>
#include <regex>

#include "StoreFixture.h"
#include "engine/Engine.h"
#include "game/data/Storage.h"

namespace {

class StorageTest : public StoreFixture {};

// regex_match has to match the whole text, so a longer string or one with upper-case digits is not
// a tag.
bool IsTag(const std::string& text) {
  return std::regex_match(text, std::regex("[0-9a-f]{32}"));
}

TEST_F(StorageTest, SettingNeverWrittenReadsAsDefault) {
  EXPECT_EQ(Storage::ReadConfig("sound", "true"), "true");
  EXPECT_EQ(Storage::ReadConfig("useInfo", ""), "");
  EXPECT_EQ(engine::Log::Count("Storage:"), 0);
}

TEST_F(StorageTest, WrittenSettingIsStoredBesideItsTagAndReadsBack) {
  Storage::WriteConfig("sound", "false");
  EXPECT_EQ(Raw("key_sound"), "false");
  EXPECT_TRUE(IsTag(Raw("key_sound_s"))) << Raw("key_sound_s");
  EXPECT_EQ(Storage::ReadConfig("sound", "true"), "false");
  // Reading again from a newly opened store shows that the value reached the file and not just the
  // open object.
  Reopen();
  EXPECT_EQ(Storage::ReadConfig("sound", "true"), "false");
}

TEST_F(StorageTest, TagIsMd5OfValueWrappedInTheKey) {
  Storage::iemi = "k";
  Storage::WriteConfig("sound", "false");
  EXPECT_EQ(Raw("key_sound_s"), "13207b87e4b48f714bc5a97c4c6fa786");  // MD5 of "kfalsek"
}

TEST_F(StorageTest, EntriesChangedByHandReadAsDefaultAndStayInTheStore) {
  struct Case {
    const char* what;
    std::string key;
    std::function<std::string(const std::string&)> edit;
  };
  auto upper = [](std::string s) {
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  const Case cases[] = {
      {"value changed", "key_sound", [](const std::string&) { return "true"; }},
      {"tag changed", "key_sound_s", [](const std::string&) { return std::string(32, '0'); }},
      {"tag in upper case", "key_sound_s", upper},
      {"tag emptied", "key_sound_s", [](const std::string&) { return ""; }},
  };
  for (const auto& c : cases) {
    // Writing afresh repairs the damage of the previous case, and clearing the log below lets each
    // case expect exactly one message.
    Storage::WriteConfig("sound", "false");
    const std::string edited = c.edit(Raw(c.key));
    prefs->SetString(c.key, edited);
    engine::Log::Clear();
    EXPECT_EQ(Storage::ReadConfig("sound", "default"), "default") << c.what;
    EXPECT_EQ(Raw(c.key), edited) << c.what;
    EXPECT_EQ(engine::Log::Count("\"sound\" fails its signature check"), 1) << c.what;
  }
}

TEST_F(StorageTest, EmptyValueIsSignedAndReadsAsEmpty) {
  Storage::WriteConfig("useInfo", "");
  EXPECT_TRUE(IsTag(Raw("key_useInfo_s")));
  EXPECT_EQ(Storage::ReadConfig("useInfo", "default"), "");
}

TEST_F(StorageTest, InitDoublesTheKeyAndStampsTheVersion) {
  Storage::WriteConfig("sound", "false");  // signed before Init: with the signing text alone
  Storage::Init(build::kSigningText);
  EXPECT_EQ(Storage::iemi, std::string(build::kSigningText) + build::kSigningText);
  // The signing text has 17 characters, so the doubled key has 34.
  EXPECT_EQ(Storage::iemi.size(), 34u);
  EXPECT_EQ(Raw("key_version"), "1.0");
  EXPECT_EQ(Storage::ReadConfig("version", "null"), "1.0");
  EXPECT_EQ(Storage::ReadConfig("sound", "true"), "true");  // another key, another tag
  EXPECT_EQ(Raw("key_sound"), "false");                     // and nothing migrated

  const std::string tag = Raw("key_version_s");
  // A second Init builds the key from its argument again instead of doubling the current one, so
  // the length stays 34 and the tag stays the same.
  Storage::Init(build::kSigningText);
  EXPECT_EQ(Storage::iemi.size(), 34u);
  EXPECT_EQ(Raw("key_version_s"), tag);
}

TEST_F(StorageTest, InitRewritesADamagedVersion) {
  Storage::Init(build::kSigningText);
  // The stored tag still belongs to "1.0", so this entry fails its check until Init writes the
  // pair again.
  prefs->SetString("key_version", "0.9");
  Storage::Init(build::kSigningText);
  EXPECT_EQ(Storage::ReadConfig("version", "null"), "1.0");
}

TEST_F(StorageTest, RemoveConfigDeletesValueAndTagOnly) {
  Storage::WriteConfig("sound", "false");
  Storage::WriteConfig("useInfo", "{}");
  Storage::RemoveConfig("sound");
  EXPECT_FALSE(prefs->Has("key_sound"));
  EXPECT_FALSE(prefs->Has("key_sound_s"));
  EXPECT_EQ(Storage::ReadConfig("useInfo", ""), "{}");
}

TEST_F(StorageTest, RemoveAllConfigDeletesUnsignedEntriesToo) {
  Storage::WriteConfig("sound", "false");
  // This entry goes straight into the store without a tag, so it shows that the whole store is
  // emptied and not only the signed pairs.
  prefs->SetInt("Level", 3);
  Storage::RemoveAllConfig();
  EXPECT_TRUE(prefs->Keys().empty());
  Reopen();
  EXPECT_TRUE(prefs->Keys().empty());
}

TEST_F(StorageTest, UnboundStorageKeepsSettingsInMemory) {
  Storage::Bind(nullptr);
  Storage::WriteConfig("sound", "false");
  EXPECT_EQ(Storage::ReadConfig("sound", "true"), "false");
  // The fixture's store is still open but no longer bound, so the write must not reach it.
  EXPECT_FALSE(prefs->Has("key_sound"));
}

TEST_F(StorageTest, UsesTheEnginesStoreWhenNoneIsBound) {
  Storage::Bind(nullptr);
  engine::Engine engine;
  auto store = std::make_shared<engine::Prefs>();
  engine.setPrefs(store);
  Storage::WriteConfig("sound", "false");
  EXPECT_EQ(store->GetString("key_sound", ""), "false");
  EXPECT_FALSE(prefs->Has("key_sound"));
}

}  // namespace
