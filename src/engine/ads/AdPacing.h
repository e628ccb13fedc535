#pragma once

namespace engine {

// How a real advertising network paces its full-screen adverts: none in a profile's first
// minutes of play, then at most one per gap. Played time is the network's own count of the
// seconds the game has run, kept across starts.
class AdPacing {
 public:
  static constexpr double kFirstSeconds = 180;  // no interstitial in the first three minutes
  static constexpr double kGapSeconds = 90;     // and at most one per ninety seconds after
  static constexpr const char* kPlayedKey = "AdsPlayed";  // whole seconds played, in the store

  // The played time from which an interstitial may be shown, the last one having shown at
  // `lastShownAt` (negative: none yet).
  static double OpensAt(double lastShownAt);
  // Seconds from now, at `played`, until then (0 when it is open already).
  static double WaitFrom(double played, double lastShownAt);
};

}  // namespace engine
