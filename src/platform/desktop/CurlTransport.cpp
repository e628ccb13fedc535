#include "platform/desktop/CurlTransport.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "engine/core/LibrarySymbol.h"
#include "engine/net/WebJob.h"
#include "platform/desktop/DesktopPlatform.h"

namespace engine {

std::unique_ptr<WebTransport> DesktopPlatform::MakeWebTransport() {
  return std::make_unique<CurlTransport>();
}
namespace {

constexpr long kConnectionsPerHost = 6;

// libcurl and the two dozen libraries it brings (TLS, HTTP/2, name lookup) are loaded on a
// thread of their own once the engine starts, while the game sets up, rather than by the
// dynamic loader before the program runs at all. Nothing here needs destroying at exit,
// where the loading thread may still be finishing.
struct CurlLibrary {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_escape) easy_escape = nullptr;
  decltype(&curl_free) free = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_setopt) multi_setopt = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  bool loaded = false;
  char error[256] = {};
};

void Load(CurlLibrary& c) {
  void* l = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  c.loaded = l && FindSymbol(l, "curl_global_init", c.global_init) &&
             FindSymbol(l, "curl_easy_init", c.easy_init) &&
             FindSymbol(l, "curl_easy_cleanup", c.easy_cleanup) &&
             FindSymbol(l, "curl_easy_setopt", c.easy_setopt) &&
             FindSymbol(l, "curl_easy_getinfo", c.easy_getinfo) &&
             FindSymbol(l, "curl_easy_strerror", c.easy_strerror) &&
             FindSymbol(l, "curl_easy_escape", c.easy_escape) &&
             FindSymbol(l, "curl_free", c.free) && FindSymbol(l, "curl_multi_init", c.multi_init) &&
             FindSymbol(l, "curl_multi_cleanup", c.multi_cleanup) &&
             FindSymbol(l, "curl_multi_setopt", c.multi_setopt) &&
             FindSymbol(l, "curl_multi_add_handle", c.multi_add_handle) &&
             FindSymbol(l, "curl_multi_remove_handle", c.multi_remove_handle) &&
             FindSymbol(l, "curl_multi_perform", c.multi_perform) &&
             FindSymbol(l, "curl_multi_info_read", c.multi_info_read);
  if (c.loaded && c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) return;
  const char* why = c.loaded ? "it cannot start" : dlerror();
  std::snprintf(c.error, sizeof c.error, "%s", why ? why : "not found");
  c.loaded = false;
}

// Loaded once, by whichever thread asks first; later callers wait for it.
CurlLibrary& Curl() {
  static CurlLibrary library;
  static std::once_flag once;
  std::call_once(once, [] { Load(library); });
  return library;
}

// The loading thread, joined when a transport goes: it must be done before the program exits,
// where the libraries it is loading would be torn down under it. Never destroyed itself.
std::thread& Loader() {
  static auto* loader = new std::thread;
  return *loader;
}

std::atomic<bool> loadedAhead{false};

void StartLoading() {
  static std::once_flag once;
  std::call_once(once, [] {
    try {
      Loader() = std::thread([] {
        Curl();
        loadedAhead = true;
      });
    } catch (const std::system_error&) {
      // No thread to be had: the first request loads it.
    }
  });
}

// Whether asking for the library now would not wait for the loading thread.
bool Ready() {
  return loadedAhead || !Loader().joinable();
}

void FinishLoading() {
  if (Loader().joinable()) Loader().join();
}

std::string Escape(CURL* easy, const std::string& text) {
  char* escaped = Curl().easy_escape(easy, text.data(), static_cast<int>(text.size()));
  std::string out = escaped ? escaped : "";
  Curl().free(escaped);
  return out;
}

std::string FormBody(CURL* easy, const WebJob::Fields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += Escape(easy, name) + '=' + Escape(easy, value);
  }
  return body;
}

std::string TrimLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

}  // namespace

struct CurlTransport::Transfer {
  Transfer(WebJob& j, CURL* e, size_t limit) : job(&j), easy(e), maxBody(limit) {}
  WebJob* job;
  CURL* easy;
  size_t maxBody;
  bool tooLarge = false;
  std::string statusLine;  // of the last answer, for the error text of an HTTP error
  char errorText[CURL_ERROR_SIZE] = {};

  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    if (t.job->result.body.size() + bytes > t.maxBody) {
      t.tooLarge = true;
      return 0;  // curl ends the transfer with a write error
    }
    t.job->result.body.append(data, bytes);
    return bytes;
  }
  static size_t Header(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
      t.statusLine = TrimLineEnd(std::string(line));
      t.job->result.body.clear();  // a redirect's own body is not the answer
    }
    return bytes;
  }
};

CurlTransport::CurlTransport() {
  StartLoading();
}

CurlTransport::~CurlTransport() {
  FinishLoading();
  if (multi_) Curl().multi_cleanup(multi_);
}

CURLM* CurlTransport::multi() {
  if (multi_) return multi_;
  multi_ = Curl().multi_init();
  // As a browser does: a few connections per host, the other requests queue. Each new
  // connection's TLS handshake costs the frame that makes it.
  if (multi_) Curl().multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
  return multi_;
}

void CurlTransport::Fail(WebJob& job, const std::string& error) {
  job.result.networkError = true;
  job.result.error = error;
}

void CurlTransport::Refuse(WebJob& job, const std::string& error) {
  Fail(job, error);
  refused_.push_back(&job);
}

void CurlTransport::Start(WebJob& job, const WebLimits& limits) {
  if (!Ready()) {
    waiting_.push_back({&job, limits});  // started by the first poll once libcurl is in
    return;
  }
  StartNow(job, limits);
}

void CurlTransport::StartNow(WebJob& job, const WebLimits& limits) {
  const CurlLibrary& curl = Curl();
  if (!curl.loaded) {
    Refuse(job, std::string("Web request: libcurl cannot be loaded: ") + curl.error);
    return;
  }
  CURL* easy = curl.easy_init();
  if (!easy || !multi()) {
    if (easy) curl.easy_cleanup(easy);
    Refuse(job, "Web request: libcurl cannot start a transfer");
    return;
  }
  auto* t = new Transfer(job, easy, limits.maxBodyBytes);
  job.transportData = t;
  curl.easy_setopt(easy, CURLOPT_URL, job.url.c_str());
  curl.easy_setopt(easy, CURLOPT_PRIVATE, t);
  curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
  curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
  // An abandoned request still resolving its host leaves the resolver thread to
  // finish alone instead of making the frame wait for it.
  curl.easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
  curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
  curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
  curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!limits.caFile.empty()) curl.easy_setopt(easy, CURLOPT_CAINFO, limits.caFile.c_str());
  curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl.easy_setopt(easy, CURLOPT_WRITEDATA, t);
  curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::Header);
  curl.easy_setopt(easy, CURLOPT_HEADERDATA, t);
  if (job.method == WebJob::Method::PostForm)
    curl.easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, FormBody(easy, job.fields).c_str());
  if (curl.multi_add_handle(multi_, easy) != CURLM_OK) {
    job.transportData = nullptr;
    curl.easy_cleanup(easy);
    delete t;
    Refuse(job, "Web request: libcurl cannot start a transfer");
    return;
  }
  ++running_;
}

void CurlTransport::Cancel(WebJob& job) {
  std::erase(refused_, &job);
  std::erase_if(waiting_, [&job](const Waiting& w) { return w.job == &job; });
  auto* t = static_cast<Transfer*>(job.transportData);
  if (!t) return;
  job.transportData = nullptr;
  if (multi_ && Curl().multi_remove_handle(multi_, t->easy) == CURLM_OK) --running_;
  Curl().easy_cleanup(t->easy);
  delete t;
}

void CurlTransport::Finish(Transfer& t, int code) {
  WebResult& r = t.job->result;
  long status = 0;
  Curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = status;
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    Fail(*t.job, "Answer larger than " + std::to_string(t.maxBody) + " bytes");
  } else if (code != CURLE_OK) {
    Fail(*t.job, t.errorText[0] ? t.errorText : Curl().easy_strerror(static_cast<CURLcode>(code)));
  } else if (status >= 400) {
    r.error = t.statusLine.empty() ? "HTTP error " + std::to_string(status) : t.statusLine;
  }
  if (r.networkError) r.body.clear();
}

void CurlTransport::Poll(std::vector<WebJob*>& finished) {
  if (!waiting_.empty() && Ready()) {
    std::vector<Waiting> ready;
    ready.swap(waiting_);
    for (Waiting& w : ready) StartNow(*w.job, w.limits);
  }
  finished.insert(finished.end(), refused_.begin(), refused_.end());
  refused_.clear();
  if (!multi_ || running_ == 0) return;
  int stillRunning = 0;
  const CurlLibrary& curl = Curl();
  curl.multi_perform(multi_, &stillRunning);
  int left = 0;
  while (CURLMsg* msg = curl.multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    const int code = msg->data.result;
    Finish(*t, code);
    WebJob* job = t->job;
    Cancel(*job);  // frees the transfer now that its answer is copied out
    finished.push_back(job);
  }
}

}  // namespace engine
