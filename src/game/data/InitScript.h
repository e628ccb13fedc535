#pragma once

// One-time start-up of the process, and the profile format version.
class InitScript {
 public:
  static inline int version = 1;
  static inline float heightSize = 0;
  static inline float widthSize = 0;
  static inline bool alreadyInited = false;

  // Input and frame rate, a fresh random seed, the settings store, the sound
  // system and the profile, in that order; runs once per process.
  static void InitAll();
};
