#pragma once
#include <string>
#include <vector>

namespace engine {

// What an advert load asks the network for; the game sends it empty.
struct AdRequest {
  std::vector<std::string> keywords;
};

// The reward a rewarded video grants when watched to the end.
struct Reward {
  std::string type = "coins";
  double amount = 1;
};

}  // namespace engine
