/*
 * Holds the player's profile and unfinished board in one shared object and converts it to and from
 * a JSON record kept by Storage. Loading fills a separate default profile field by field, pulls
 * its numbers into range, logs what was wrong and only then replaces the shared one, so an
 * unreadable record changes nothing. Saving writes the whole shared object. A running game is
 * captured through the registered SnapshotSource, which must be set before SaveLastGameData can
 * store a board.
 */
#include "game/data/GameUser.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/core/JsonWriter.h"
#include "engine/core/Log.h"
#include "game/data/Storage.h"

namespace {
// The record is read as any JSON document (key order and the number type do not matter to a
// reader) and written field by field, in its fixed order (engine::JsonWriter).
using Record = nlohmann::json;

// The parser keeps non-negative integers as unsigned and negative ones as signed, so each kind
// gets its own range test before the narrowing cast. For an int field, 3000000000 exceeds
// 2147483647 and is refused, as is 1.0, which parses as a float. A refused value leaves the field
// untouched.
template <typename T>
bool ReadInteger(const Record& value, T& field) {
  if (!value.is_number_integer()) return false;
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
    field = static_cast<T>(v);
    return true;
  }
  const auto v = value.get<std::int64_t>();
  if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
  field = static_cast<T>(v);
  return true;
}

bool ReadBool(const Record& value, bool& field) {
  if (!value.is_boolean()) return false;
  field = value.get<bool>();
  return true;
}

// Numbers are read as doubles; one beyond the float's range is no usable float.
bool ReadFloat(const Record& value, float& field) {
  if (!value.is_number()) return false;
  const double v = value.get<double>();
  if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) return false;
  field = static_cast<float>(v);
  return true;
}

bool ReadText(const Record& value, std::string& field) {
  if (!value.is_string()) return false;
  field = value.get<std::string>();
  return true;
}

// Levels are never negative; a list holding anything else is no usable saved game.
bool ReadLevels(const Record& value, std::vector<int>& field) {
  if (!value.is_array()) return false;
  // Collected aside so that a bad item late in the list, as in [3, 0, -1], leaves the caller's
  // field as it was.
  std::vector<int> levels;
  levels.reserve(value.size());
  for (const auto& item : value) {
    int level = -1;
    if (!ReadInteger(item, level) || level < 0) return false;
    levels.push_back(level);
  }
  field = std::move(levels);
  return true;
}

// Clamps `field` into [lo, hi]; out-of-range values become `fallback` when given, else the nearest
// end.
template <typename T>
void Clamp(T& field, T lo, T hi, const char* name, std::string& clamped,
           std::optional<T> fallback = std::nullopt) {
  if (field >= lo && field <= hi) return;
  field = fallback ? *fallback : std::clamp(field, lo, hi);
  // Names gather into one comma-separated list, which ReadFromLocal puts into a single log line.
  clamped += clamped.empty() ? name : std::string(", ") + name;
}
}  // namespace

std::unique_ptr<GameUser> GameUser::instance;
const GameUser::SnapshotSource* GameUser::snapshotSource = nullptr;
std::string GameUser::reportedRecord;
std::set<std::string> GameUser::reportedLines;

GameUser& GameUser::Instance() {
  if (!instance) instance = std::make_unique<GameUser>();
  return *instance;
}

void GameUser::SetInstance(GameUser profile) {
  // Assigns into the existing object rather than replacing it, so references obtained from
  // Instance() earlier stay valid.
  Instance() = std::move(profile);
}

bool GameUser::ReadFromLocal() {
  const std::string record = Storage::ReadConfig(Storage::TypeInfos, "");
  if (record.empty()) return false;
  GameUser loaded;
  std::string problems, clamped;
  if (!FromRecord(record, loaded, problems, clamped)) {
    ReportOnce(record,
               "GameUser: stored profile is not a JSON record; keeping the current profile");
    return false;
  }
  std::string faults;
  if (!problems.empty()) faults = "lacks usable " + problems + " (defaults used)";
  if (!clamped.empty())
    faults += (faults.empty() ? "has " : " and has ") + clamped +
              " out of range (nearest sound values used)";
  if (!faults.empty()) ReportOnce(record, "GameUser: stored profile " + faults);
  // The swap must come before CheckCompatible, whose Save writes the shared instance; the other
  // way round the old profile would overwrite the stored one.
  SetInstance(std::move(loaded));
  Instance().CheckCompatible();
  return true;
}

void GameUser::ReportOnce(const std::string& record, const std::string& line) {
  // Start-up and the board both read the profile; one fault, one line.
  if (record != reportedRecord) reportedLines.clear();
  // Only the latest record is remembered. Reading A, then B, then A again logs the faults of A
  // twice.
  reportedRecord = record;
  if (reportedLines.insert(line).second) engine::Log::Error(line);
}

void GameUser::Save() {
  // Writes the shared instance, whichever object the call came from, so changes to a separate
  // GameUser are not stored.
  Storage::WriteConfig(Storage::TypeInfos, Instance().ToRecord());
}

void GameUser::CheckCompatible() {
  // Only stamps the current number; no field is converted. A record without a version keeps the
  // default, which is the current one, and so causes no write here.
  if (version == InitScript::version) return;
  version = InitScript::version;
  Save();
}

void GameUser::SaveLastGameData() {
  if (guideStep < 4) return;  // a tutorial board is never saved
  if (!snapshotSource) {
    engine::Log::Error("GameUser: no game to snapshot is registered; saved game left as it was");
    return;
  }
  if (!snapshotSource->GameScreenShown() || !snapshotSource->BoardExists()) return;
  // Nothing is written after a failed snapshot, so the stored game survives a board with a hole.
  if (SnapshotBoard(*snapshotSource)) Save();
}

bool GameUser::SnapshotBoard(const SnapshotSource& source) {
  const int columns = source.Columns();
  const int rows = source.Rows();
  std::vector<int> levels;
  // Negative sizes are raised to 0 first; cast to size_t they would ask for a huge reservation.
  levels.reserve(static_cast<size_t>(std::max(columns, 0) * std::max(rows, 0)));
  // Column by column, the order FillDots reads back as y + H * x: with 5 rows, cell (2, 3) is
  // entry 13. The record holds no board size, so both sides must agree on it.
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      const int level = source.LevelAt(x, y);
      // Storing a hole would corrupt the saved game; the previous one is worth more.
      if (level < 0) {
        engine::Log::Error("GameUser: cell (" + std::to_string(x) + ", " + std::to_string(y) +
                           ") holds no dot; saved game left as it was");
        return false;
      }
      levels.push_back(level);
    }
  }
  // The fields change only once every cell has been read, so a false return leaves the previous
  // game intact.
  lastRecord = source.Score();
  lastTime = source.PlayTime();
  lastGames = std::move(levels);
  return true;
}

// Clears the unfinished game in memory only; the stored record keeps it until the next Save. Best
// score, theme and tutorial step stay.
void GameUser::ClearLastGameData() {
  lastGames.clear();
  lastTipTimes = 0;
  lastTipTimeCount = 0;
  lastTime = 0;
  isNewGame = true;
  lastRecord = 0;
}

std::string GameUser::ToRecord() const {
  // lastTime is a float, written in its shortest form; bad UTF-8 in the date must not throw
  // away the whole save.
  return engine::JsonWriter::Object()
      .Field("guideStep", guideStep)
      .Field("alreadyRate", alreadyRate)
      .Field("bestRecord", bestRecord)
      .Field("nowTheme", nowTheme)
      .Field("forceTheme", forceTheme)
      .Field("forceChristmas", forceChristmas)
      .Field("version", version)
      .Field("lastGames", lastGames)
      .Float("lastTime", lastTime)
      .Field("lastRecord", lastRecord)
      .Field("dateStr", dateStr)
      .Field("lastTipTimes", lastTipTimes)
      .Field("lastTipTimeCount", lastTipTimeCount)
      .Field("isNewGame", isNewGame)
      .Close();
}

bool GameUser::FromRecord(const std::string& text, GameUser& out, std::string& problems,
                          std::string& clamped) {
  // With exceptions switched off, bad text yields a discarded value instead of a throw.
  const Record r = Record::parse(text, nullptr, false);
  if (r.is_discarded() || !r.is_object()) return false;
  problems.clear();
  clamped.clear();
  // Leaves the field alone when the key is absent or its value unusable, so `out` should arrive
  // holding defaults. Keys must match those in ToRecord, or a saved field would come back as its
  // default.
  auto take = [&](const char* key, auto read, auto& field) {
    const auto it = r.find(key);
    if (it != r.end() && read(*it, field)) return;
    problems += problems.empty() ? key : std::string(", ") + key;
  };
  take("guideStep", ReadInteger<int>, out.guideStep);
  take("alreadyRate", ReadBool, out.alreadyRate);
  take("bestRecord", ReadInteger<int64_t>, out.bestRecord);
  take("nowTheme", ReadInteger<int>, out.nowTheme);
  take("forceTheme", ReadBool, out.forceTheme);
  take("forceChristmas", ReadBool, out.forceChristmas);
  take("version", ReadInteger<int>, out.version);
  take("lastGames", ReadLevels, out.lastGames);
  take("lastTime", ReadFloat, out.lastTime);
  take("lastRecord", ReadInteger<int64_t>, out.lastRecord);
  take("dateStr", ReadText, out.dateStr);
  take("lastTipTimes", ReadInteger<int>, out.lastTipTimes);
  take("lastTipTimeCount", ReadInteger<int64_t>, out.lastTipTimeCount);
  take("isNewGame", ReadBool, out.isNewGame);
  out.ClampToSoundRanges(clamped);
  return true;
}

void GameUser::ClampToSoundRanges(std::string& clamped) {
  Clamp(guideStep, 0, std::numeric_limits<int>::max(), "guideStep", clamped);
  Clamp<int64_t>(bestRecord, -1, kMaxScore, "bestRecord", clamped);
  // An unknown theme falls back to 0 instead of the nearest end: 5000 becomes 0, not 1000. The
  // optional is spelled out because T cannot be deduced from a plain 0.
  Clamp(nowTheme, 0, kMaxTheme, "nowTheme", clamped, std::optional<int>(0));
  Clamp(lastTime, 0.f, kMaxPlayTime, "lastTime", clamped);
  Clamp<int64_t>(lastRecord, 0, kMaxScore, "lastRecord", clamped);
  Clamp(lastTipTimes, 0, kMaxTipTimes, "lastTipTimes", clamped);
  Clamp<int64_t>(lastTipTimeCount, 0, std::numeric_limits<int64_t>::max(), "lastTipTimeCount",
                 clamped);
  bool levelClamped = false;
  // ReadLevels has already refused negative levels, so only the upper end is checked. [3, 70, 90]
  // becomes [3, 50, 50], and the list is named once.
  for (int& level : lastGames) {
    if (level <= kMaxLevel) continue;
    level = kMaxLevel;
    levelClamped = true;
  }
  if (levelClamped) clamped += clamped.empty() ? "lastGames" : ", lastGames";
}
