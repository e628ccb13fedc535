#pragma once
#include <string>
#include <vector>

#include "engine/net/WebTransport.h"

typedef void CURLM;

namespace engine {

// Requests over libcurl's multi interface, moved on once a frame. Nothing here
// waits: name resolution runs on curl's own thread, everything else is polled.
class CurlTransport : public WebTransport {
 public:
  CurlTransport();
  ~CurlTransport() override;

  void Start(WebJob& job, const WebLimits& limits) override;
  void Cancel(WebJob& job) override;
  void Poll(std::vector<WebJob*>& finished) override;
  int running() const override { return running_ + static_cast<int>(waiting_.size()); }

 private:
  struct Transfer;
  struct Waiting {
    WebJob* job;
    WebLimits limits;
  };
  void StartNow(WebJob& job, const WebLimits& limits);
  static void Fail(WebJob& job, const std::string& error);
  void Refuse(WebJob& job, const std::string& error);
  void Finish(Transfer& transfer, int code);
  CURLM* multi();

  CURLM* multi_ = nullptr;
  int running_ = 0;
  std::vector<WebJob*> refused_;  // could not start; reported by the next Poll
  std::vector<Waiting> waiting_;  // asked for while libcurl was still loading
};

}  // namespace engine
