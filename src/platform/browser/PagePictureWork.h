#pragma once
#include <map>
#include <memory>

#include "engine/net/PictureWork.h"

namespace engine {

// The browser's: the page decodes with the browser's own decoder, away from the page's work,
// at the size the picture is drawn at. Kind and size are checked here first.
class PagePictureWork : public PictureWork {
 public:
  void Submit(std::shared_ptr<Task> task) override;
  void Poll() override;

 private:
  std::map<int, std::shared_ptr<Task>> running_;  // by the page's number for it
  int next_ = 1;
};

}  // namespace engine
