/*
 * Checks the answer's shape, then converts its records one by one with AppData::FromJson.
 */
#include "game/promo/AppData1.h"

#include <nlohmann/json.hpp>

bool AppData1::FromJson(const nlohmann::json& answer, AppData1& out, std::string& error) {
  auto data = answer.is_object() ? answer.find("data") : answer.end();
  if (!answer.is_object() || data == answer.end()) {
    error = "it has no member \"data\"";
    return false;
  }
  if (!data->is_array()) {
    error = "its member \"data\" is not a list";
    return false;
  }
  // Cleared only after the checks, so a failed read leaves the old list in place.
  out.data.clear();
  out.data.reserve(data->size());
  for (const auto& record : *data) out.data.push_back(AppData::FromJson(record));
  return true;
}
