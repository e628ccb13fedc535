#pragma once

// One-time start-up of the process, and the profile format version.
class InitScript {
 public:
  static inline int version = 1;
  static inline float heightSize = 0;
  static inline float widthSize = 0;
  static inline bool alreadyInited = false;
};
