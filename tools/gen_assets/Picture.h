#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace gen {

// One sprite to write: its file name (without ".png") and the function that draws it.
struct Picture {
  std::string name;
  std::function<Canvas()> draw;
  int border = 0;       // 9-slice border on every side in pixels; 0 means drawn stretched
  bool dither = false;  // wide smooth gradients, where 8 bits would show bands
};

// Everything the game draws, grouped by kind; each entry is drawn by one function.
std::vector<Picture> ShapePictures();
std::vector<Picture> IconPictures();
std::vector<Picture> BackgroundPictures();
std::vector<Picture> PromoPictures();
std::vector<Picture> AdPictures();

}  // namespace gen
