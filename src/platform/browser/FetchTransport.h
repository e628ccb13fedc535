#pragma once
#include <unordered_map>

#include "engine/net/WebTransport.h"

namespace engine {

// Requests through the browser's fetch, with the desktop's limits: https only
// (the page's own loopback server aside), a total time-out, a cap on the
// answer's size. The browser verifies every peer itself and follows redirects
// on its own (up to its own limit); an answer that ends on a plain-http
// address is refused. Picture answers are decoded by the page.
class FetchTransport : public WebTransport {
 public:
  ~FetchTransport() override;
  void Start(WebJob& job, const WebLimits& limits) override;
  void Cancel(WebJob& job) override;
  void Poll(std::vector<WebJob*>& finished) override;
  int running() const override { return static_cast<int>(jobs_.size()); }

 private:
  std::unordered_map<int, WebJob*> jobs_;
  int next_ = 1;
};

}  // namespace engine
