#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/promo/AppData.h"

// The whole answer of the promotion feed: its records in the order received.
struct AppData1 {
  std::vector<AppData> data;

  // Reads the member "data" of a parsed answer. False, with the reason in
  // `error`, when the answer has no "data" or it is not a list.
  static bool FromJson(const nlohmann::json& answer, AppData1& out, std::string& error);
};
