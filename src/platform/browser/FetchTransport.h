#pragma once
#include <string>
#include <unordered_map>

#include "engine/net/WebTransport.h"

namespace engine {

// Requests through the browser's fetch, with the desktop's limits: https only
// (the page's own loopback server aside), a total time-out, a cap on the
// answer's size. The browser verifies every peer itself and follows redirects
// on its own (up to its own limit); an answer that ends on a plain-http
// address is refused. Picture answers are decoded by the page; other answers reach the game one
// a frame.
class FetchTransport : public WebTransport {
 public:
  ~FetchTransport() override;
  void Start(WebJob& job, const WebLimits& limits) override;
  void Cancel(WebJob& job) override;
  void Poll(std::vector<WebJob*>& finished) override;
  int running() const override { return static_cast<int>(jobs_.size()); }

  // Whether `url` is on the page's own origin and that origin is a loopback one over http.
  static bool LoopbackOwnOrigin(const std::string& url, const std::string& pageOrigin);
  // The page's origin ("http://127.0.0.1:8080"), the service's address when the build sets none.
  static std::string PageOrigin();

 private:
  std::unordered_map<int, WebJob*> jobs_;
  int next_ = 1;
};

}  // namespace engine
