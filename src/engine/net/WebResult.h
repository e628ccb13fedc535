#pragma once
#include <memory>
#include <string>

namespace engine {

class Picture;

// How a web request ended.
struct WebResult {
  // The request did not reach the service or did not complete: no connection,
  // time-out, refused certificate, a plain-http address or redirect, a body
  // over the size limit. `error` holds the transport's text.
  bool networkError = false;
  // A picture request whose answer is not a picture we take (not PNG, JPEG, GIF
  // or BMP, broken, or larger than the side limit); `error` says which.
  bool pictureError = false;
  long status = 0;    // HTTP status of the last answer; 0 when none came
  std::string error;  // empty on success; else one line for the log
  std::string body;   // the answer as received (empty for pictures once decoded)
  std::shared_ptr<const Picture> picture;  // set for a picture request that succeeded

  bool httpError() const { return !networkError && status >= 400; }
  bool ok() const { return !networkError && !pictureError && !httpError(); }
};

}  // namespace engine
