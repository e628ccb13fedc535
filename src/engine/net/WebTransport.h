#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WebJob;

// What a transport must honour for every request.
struct WebLimits {
  std::string caFile;  // extra trusted certificates (PEM); empty: the system's only
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  size_t maxBodyBytes = 4u << 20;
  int maxRedirects = 3;
};

// The seam between the web service and whatever moves the bytes (libcurl on
// the desktop; a browser build can put fetch behind it). Every call comes from
// the main thread and none may block.
class WebTransport {
 public:
  virtual ~WebTransport() = default;
  // Starts the job: https only (also after redirects), peer and host verified.
  // A job that cannot start is reported by the next Poll, never from here.
  virtual void Start(WebJob& job, const WebLimits& limits) = 0;
  // Stops a running job and frees its resources at once.
  virtual void Cancel(WebJob& job) = 0;
  // Moves the transfers on; fills `result` (not `done`) of each job that ended
  // and appends it to `finished`.
  virtual void Poll(std::vector<WebJob*>& finished) = 0;
  virtual int running() const = 0;
};

}  // namespace engine
