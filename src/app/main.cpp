#include <cstdio>

#include "BuildSettings.h"
#include "engine/core/Engine.h"

int main() {
  std::printf("%s %s: the window is not there yet.\n", build::kProductName, build::kVersion);
  return 0;
}
