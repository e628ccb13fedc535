#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/PictureDecoder.h"
#include "engine/net/PictureWork.h"

namespace engine {

class Picture;

// Keeps the pixels of every downloaded picture within a budget of memory. Past it, the
// least recently shown let their pixels go (never one shown in the last frame); a picture
// shown again after that is decoded anew from its file, off the frame loop, and is drawn
// as its image's own sprite meanwhile. The files are kept, and count, too.
class PictureBudget {
 public:
  explicit PictureBudget(size_t bytes) : bytes_(bytes) {}

  void Add(const std::shared_ptr<const Picture>& picture, std::string file,
           PictureDecoder::Limits limits);
  // Once a frame, before anything is drawn.
  void Poll(PictureWork& work);
  void setBytes(size_t bytes) { bytes_ = bytes; }
  // Pixels held and files kept, in bytes.
  size_t used() const;

 private:
  struct Entry {
    std::weak_ptr<const Picture> picture;
    std::string file;
    PictureDecoder::Limits limits;
    std::shared_ptr<PictureWork::Task> remaking;
  };
  void TakeRemade();
  void RemakeShown(PictureWork& work);
  void LetGoLeastRecentlyShown();

  size_t bytes_;
  std::vector<Entry> entries_;
  uint64_t lastPoll_ = 0;  // the shown clock at the last poll
};

}  // namespace engine
