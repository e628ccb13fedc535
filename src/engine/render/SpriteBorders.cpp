/*
 * Turns a JSON file of picture borders into a map from name to four floats, checking each entry by
 * itself so that a bad one costs only its own picture.
 */
#include "engine/render/SpriteBorders.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

std::map<std::string, std::array<float, 4>> LoadSpriteBorders(const std::filesystem::path& file) {
  std::map<std::string, std::array<float, 4>> borders;
  std::ifstream in(file);
  if (!in) return borders;  // no sliced pictures
  // With exceptions off, a syntax error gives a discarded value, which is no object, so the check
  // below catches it too.
  auto doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    Log::Error("Sprites: " + file.string() + " is not a JSON object; no picture is sliced");
    return borders;
  }
  for (const auto& [name, entry] : doc.items()) {
    const auto* border = entry.is_object() && entry.contains("border") ? &entry["border"] : nullptr;
    bool valid = border && border->is_array() && border->size() == 4;
    std::array<float, 4> values{};
    // The first bad number ends the loop, so [4, -1, 4, 4] is dropped whole.
    for (size_t i = 0; valid && i < 4; ++i) {
      valid = (*border)[i].is_number() && (*border)[i].get<double>() >= 0;
      if (valid) values[i] = (*border)[i].get<float>();
    }
    if (!valid) {
      Log::Error("Sprites: entry \"" + name + "\" needs \"border\": [left, bottom, right, top]");
      continue;
    }
    borders[name] = values;
  }
  return borders;
}

}  // namespace engine
