#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/net/PictureWork.h"
#include "engine/net/WebResult.h"

namespace engine {

class Web;

// One request as the web service and its transport share it.
struct WebJob {
  enum class Method { Get, PostForm };
  using Fields = std::vector<std::pair<std::string, std::string>>;

  Method method = Method::Get;
  std::string url;
  Fields fields;  // PostForm only, in order
  bool picture = false;
  PictureDecoder::Size fit;                     // the size a picture is drawn at, in pixels
  std::shared_ptr<PictureWork::Task> decoding;  // a picture's bytes on the decoding thread

  WebResult result;
  bool done = false;
  Web* web = nullptr;             // cleared when the service goes first
  void* transportData = nullptr;  // the transport's own state for this job
};

}  // namespace engine
