#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "BuildSettings.h"
#include "support/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/GameUser.h"
#include "game/data/Storage.h"

// A fresh preference file bound to Storage, the store key as start-up leaves it,
// and a default profile.
class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    Reopen();
    Storage::iemi = build::kSigningText;
    GameUser::ResetInstance();
    GameUser::SetSnapshotSource(nullptr);
  }
  void TearDown() override {
    Storage::Bind(nullptr);
    GameUser::SetSnapshotSource(nullptr);
  }
  // Drops the open store and opens the file again, as a restart would.
  void Reopen() {
    Storage::Bind(nullptr);
    prefs = std::make_unique<engine::Prefs>();
    ASSERT_TRUE(prefs->Open(dir.path()));
    Storage::Bind(prefs.get());
  }
  std::string Raw(const std::string& key) const { return prefs->GetString(key, "<none>"); }

  TempFolder dir;
  std::unique_ptr<engine::Prefs> prefs;
};
