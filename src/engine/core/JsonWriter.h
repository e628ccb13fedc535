#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// A JSON object or array written field by field, in the order the fields are given (a saved
// record or a dump keeps its keys where a reader expects them). Values are written by the
// program's one JSON type: an ordered variant of it would carry a second copy of its code just
// for the order. Text that is not valid UTF-8 comes out as U+FFFD instead of failing the write.
class JsonWriter {
 public:
  static JsonWriter Object() { return JsonWriter('{', '}'); }
  static JsonWriter Array() { return JsonWriter('[', ']'); }

  JsonWriter& Field(const std::string& key, const nlohmann::json& value);
  // A number kept as a float: written in the shortest form that reads back as the same float.
  JsonWriter& Float(const std::string& key, float value);
  // A value already written as JSON (a nested writer's text).
  JsonWriter& Written(const std::string& key, const std::string& json);
  JsonWriter& Element(const std::string& json);
  // The text, closed; the writer is spent.
  std::string Close();

  static std::string Text(const nlohmann::json& value);

 private:
  JsonWriter(char open, char close) : text_(1, open), close_(close) {}
  void Separate();
  std::string text_;
  char close_;
};

}  // namespace engine
