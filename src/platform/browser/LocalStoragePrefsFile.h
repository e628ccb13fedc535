#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/prefs/PrefsFile.h"

namespace engine {

// The browser's preference store, on localStorage (see LocalStoragePrefsFile.cpp).
class LocalStoragePrefsFile : public PrefsFile {
 public:
  Opened Open(const std::filesystem::path& file) override;
  bool IsOpen() const override { return available_; }
  bool ReadOnly() const override { return readOnly_; }
  std::string Name() const override { return "the browser's local storage"; }
  bool Write(bool clearAll, const std::set<std::string>& keys, const Entries& entries,
             std::string& why) override;
  void Close() override { available_ = readOnly_ = false; }

 private:
  bool LoadItems(Entries& loaded);
  bool WriteItem(const std::string& item, const Entries& entries, std::string& why);

  std::map<std::string, std::string> home_;  // key -> the item that holds it
  int64_t serial_ = 0;
  bool available_ = false;
  bool readOnly_ = false;  // another tab of the game writes the storage
};

}  // namespace engine
