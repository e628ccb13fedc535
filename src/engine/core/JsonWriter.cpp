/*
 * Builds JSON text by appending; each value passes through Separate first, and Close adds the
 * final bracket.
 */
#include "engine/core/JsonWriter.h"

#include <array>
#include <cmath>

namespace engine {

JsonWriter& JsonWriter::Field(const std::string& key, const nlohmann::json& value) {
  return Written(key, Text(value));
}

JsonWriter& JsonWriter::Float(const std::string& key, float value) {
  // Going through Field would widen the float to double, and 0.1f would come out as
  // 0.10000000149011612.
  if (!std::isfinite(value)) return Written(key, "null");  // as the JSON library writes it
  // The library's own shortest-form writer, as its float-typed documents use it.
  std::array<char, 64> digits{};
  char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
  return Written(key, std::string(digits.data(), end));
}

JsonWriter& JsonWriter::Written(const std::string& key, const std::string& json) {
  Separate();
  // The key is quoted and escaped by Text, while the value goes in verbatim and must already be
  // valid JSON.
  text_ += Text(key);
  text_ += ':';
  text_ += json;
  return *this;
}

JsonWriter& JsonWriter::Element(const std::string& json) {
  Separate();
  text_ += json;
  return *this;
}

std::string JsonWriter::Close() {
  text_ += close_;
  return std::move(text_);
}

std::string JsonWriter::Text(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonWriter::Separate() {
  // The text starts as the opening bracket alone, so length 1 means no comma is due yet.
  if (text_.size() > 1) text_ += ',';
}

}  // namespace engine
