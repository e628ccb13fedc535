#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/PictureBudget.h"
#include "engine/net/PictureWork.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebTransport.h"

namespace engine {

struct WebJob;

// Web access of the engine: requests go out through a transport (libcurl by
// default) that the frame loop polls once a frame, before any component runs,
// so every result reaches the game on the main thread.
class Web {
 public:
  struct Settings {
    std::string serviceBase;  // the maker's web service; the build setting until changed
    WebLimits limits;
    int maxPictureSide = 2048;  // a larger picture ends as an error
    // Pixels and files of every downloaded picture (PictureBudget).
    size_t pictureBudgetBytes = kPictureBudgetBytes;
  };
  // 6 MiB: the promotion screens' 54 icons at 720 x 1280 with room to spare.
  static constexpr size_t kPictureBudgetBytes = 6u << 20;
  // Takes effect for requests made afterwards; safe before any engine exists.
  static void Configure(const Settings& settings);
  static const Settings& settings();
  // The service's base address followed by `path` ("/a/b").
  static std::string ServiceUrl(std::string_view path);

  explicit Web(std::unique_ptr<WebTransport> transport = nullptr);
  ~Web();
  Web(const Web&) = delete;
  Web& operator=(const Web&) = delete;

  using Fields = std::vector<std::pair<std::string, std::string>>;
  WebRequest Get(std::string url);
  // An application/x-www-form-urlencoded body of `fields`, in order, escaped.
  WebRequest PostForm(std::string url, Fields fields);
  // Downloads a picture, decoded off the frame loop at no more than `fit` pixels (keeping its
  // shape; 0 x 0: as it comes); the result's `picture` holds it, ready for an Image.
  WebRequest GetPicture(std::string url, PictureDecoder::Size fit = {});

  // Once a frame: moves transfers on and completes the requests that ended.
  void Poll();
  // Requests started and not yet ended.
  int pending() const { return static_cast<int>(jobs_.size()); }

  // Used by WebRequest when it is dropped early.
  void Abandon(WebJob& job);

 private:
  WebRequest Start(std::shared_ptr<WebJob> job);
  void Decode(WebJob& job);
  void FinishDecoded();
  void Complete(WebJob& job);
  void Forget(WebJob& job);

  std::unique_ptr<WebTransport> transport_;
  std::vector<WebJob*> jobs_;      // running, not owned: their requests own them
  std::vector<WebJob*> finished_;  // reused every frame
  std::vector<WebJob*> decoding_;  // pictures downloaded, being decoded
  // The platform's, made with the first picture; last, so its thread ends before the lists go.
  std::unique_ptr<PictureWork> pictures_;
  PictureBudget budget_{kPictureBudgetBytes};
};

}  // namespace engine
