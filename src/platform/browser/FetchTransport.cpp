#include "platform/browser/FetchTransport.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/browser/PageCalls.h"
#include "engine/net/WebJob.h"
#include "platform/browser/BrowserPlatform.h"

namespace engine {
namespace {

int IdOf(const WebJob& job) {
  return static_cast<int>(reinterpret_cast<intptr_t>(job.transportData));
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c | 0x20 : c);
  return text;
}

// Scheme letters compare without case, as addresses allow.
bool IsHttps(const std::string& url) {
  return url.size() > 8 && Lower(url.substr(0, 8)) == "https://";
}

}  // namespace

std::string FetchTransport::PageOrigin() {
  char* text = hexdots_page_origin();
  std::string origin = text ? text : "";
  std::free(text);
  return origin;
}

// A page served from a loopback address over http is a secure context to the browser; it may
// speak plain http to that same origin (its own server answering as the service), to nothing else.
bool FetchTransport::LoopbackOwnOrigin(const std::string& url, const std::string& origin) {
  const std::string page = Lower(origin);
  if (!page.starts_with("http://")) return false;
  const std::string hostAndPort = page.substr(7);
  const std::string host = hostAndPort.starts_with('[')
                               ? hostAndPort.substr(0, hostAndPort.find(']') + 1)
                               : hostAndPort.substr(0, hostAndPort.find(':'));
  const bool loopback = host == "127.0.0.1" || host == "localhost" || host == "[::1]";
  return loopback && Lower(url.substr(0, page.size() + 1)) == page + "/";
}

std::unique_ptr<WebTransport> BrowserPlatform::MakeWebTransport() {
  return std::make_unique<FetchTransport>();
}

FetchTransport::~FetchTransport() {
  for (auto& [id, job] : jobs_) hexdots_fetch_cancel(id);
}

void FetchTransport::Start(WebJob& job, const WebLimits& limits) {
  if (!IsHttps(job.url) && !LoopbackOwnOrigin(job.url, PageOrigin())) {
    job.result.networkError = true;
    job.result.error = "Protocol \"" + job.url.substr(0, job.url.find(':')) + "\" not supported";
    return;  // refused before it started: the service finishes it
  }
  const int id = next_++;
  job.transportData = reinterpret_cast<void*>(static_cast<intptr_t>(id));
  jobs_[id] = &job;
  nlohmann::json fields = nlohmann::json::array();
  for (const auto& [name, value] : job.fields) fields.push_back({name, value});
  const bool post = job.method == WebJob::Method::PostForm;
  const std::string form =
      post ? fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "";
  hexdots_fetch_start(id, job.url.c_str(), post ? form.c_str() : nullptr,
                      static_cast<double>(limits.totalTimeoutMs),
                      static_cast<double>(limits.maxBodyBytes));
}

void FetchTransport::Cancel(WebJob& job) {
  const int id = IdOf(job);
  if (jobs_.erase(id)) hexdots_fetch_cancel(id);
  job.transportData = nullptr;
}

// Answers that are not pictures are handed over one a frame: each may carry a parse of its own
// (the two promotion feeds answer together), and two in one frame make one long task of the page.
void FetchTransport::Poll(std::vector<WebJob*>& finished) {
  bool textTaken = false;
  for (int id; !textTaken && (id = hexdots_fetch_next_done()) > 0;) {
    auto it = jobs_.find(id);
    char* error = nullptr;
    uint8_t* body = nullptr;
    int length = 0, status = 0, networkError = 0;
    hexdots_fetch_take(id, &status, &networkError, &error, &body, &length);
    if (it != jobs_.end()) {
      WebResult& r = it->second->result;
      r.status = status;
      r.networkError = networkError != 0;
      r.error = error ? error : "";
      r.body.assign(reinterpret_cast<const char*>(body), static_cast<size_t>(length));
      finished.push_back(it->second);
      textTaken = !it->second->picture;
      jobs_.erase(it);
    }
    std::free(error);
    std::free(body);
  }
}

}  // namespace engine
