#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "engine/net/PictureDecoder.h"

namespace engine {

// Decodes downloaded pictures away from the frame loop (a thread of the desktop's, the
// browser's own decoder), so no frame pays for a large one. The frame loop polls, then looks
// at `done` and takes the pixels from then on; a task nobody waits for any more is simply
// dropped. Each platform makes its own (PlatformServices::MakePictureWork).
class PictureWork {
 public:
  struct Task {
    std::string bytes;  // the file, still there when it is done
    PictureDecoder::Limits limits;
    // Written by the decoder before `done` is set.
    PictureDecoder::Pixels pixels;
    std::string error;
    bool ok = false;
    std::atomic<bool> done{false};
  };

  virtual ~PictureWork() = default;
  virtual void Submit(std::shared_ptr<Task> task) = 0;
  // Once a frame, before `done` is looked at.
  virtual void Poll() {}
};

}  // namespace engine
