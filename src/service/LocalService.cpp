/*
 * Answers HTTPS requests on the loopback address from fixed answers, a JSON feed and a picture
 * folder. Start prepares the certificate and the port before it launches the listening thread. For
 * each GET or POST a worker asks Route for an answer, fills in the response and records the
 * request. The feed, the fixed answers, the request log and the listener are shared with the
 * workers under one mutex.
 */
#include "service/LocalService.h"

#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "service/Certificate.h"
#include "service/LibraryThreads.h"

namespace service {
namespace {

constexpr int kWorkerThreads = 96;  // more than the game's parallel icon downloads

bool ReadFile(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

// The search goes on after the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty, or the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// A plain file name: no folder part, nothing hidden.
bool PlainName(const std::string& name) {
  return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

std::string ContentTypeOf(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".gif") return "image/gif";
  if (ext == ".bmp") return "image/bmp";
  return "application/octet-stream";
}

// At least one digit must follow the optional minus: "-12" passes, while "", "-" and "1a" do not.
bool IsFeedId(const std::string& text) {
  size_t digits = text.starts_with('-') ? 1 : 0;
  return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

// The process id keeps two programs apart, and the counter keeps apart two services in one
// program.
std::filesystem::path DefaultCertFile() {
  static std::atomic<int> made{0};
  return std::filesystem::temp_directory_path() /
         ("hexdots_service_" + std::to_string(getpid()) + "_" + std::to_string(made++) + ".pem");
}

// The library calls the provider after the handler has returned, so the provider shares ownership
// of the text and remembers how much has gone. A body of 150000 bytes leaves as 65536, 65536 and
// 18928; an empty one goes straight to done().
void SendChunked(httplib::Response& res, LocalService::Answer answer) {
  auto body = std::make_shared<std::string>(std::move(answer.body));
  res.set_chunked_content_provider(
      answer.contentType, [body, sent = size_t(0)](size_t, httplib::DataSink& sink) mutable {
        OurCode ours;
        constexpr size_t kChunk = 64 * 1024;
        const size_t n = std::min(kChunk, body->size() - sent);
        if (n > 0 && !sink.write(body->data() + sent, n)) return false;
        sent += n;
        if (sent == body->size()) sink.done();
        return true;
      });
}

// The port listened on, or 0.
int Bind(httplib::SSLServer& server, int port) {
  if (port == 0) return server.bind_to_any_port("127.0.0.1");
  return server.bind_to_port("127.0.0.1", port) ? port : 0;
}

LocalService::Answer Text(int status, std::string body) {
  return {status, "text/plain", std::move(body), {}};
}

}  // namespace

LocalService::LocalService() : LocalService(Options()) {}

// The path is settled here, so caFile() is known even before Start.
LocalService::LocalService(Options options) : options_(std::move(options)) {
  if (options_.certFile.empty()) options_.certFile = DefaultCertFile();
}

LocalService::~LocalService() {
  Stop();
}

// Does nothing when already started. A failure after the server is created resets `server_`;
// otherwise the next call would take it for a running one.
bool LocalService::Start(std::string& error) {
  if (server_) return true;
  if (!options_.feedFile.empty() && !ReadFile(options_.feedFile, feed_)) {
    error = "Service: cannot read the feed " + options_.feedFile.string();
    return false;
  }
  auto cert = Certificate::Make(error);
  if (!cert || !cert->WritePem(options_.certFile, error)) return false;
  server_ = std::make_unique<httplib::SSLServer>(cert->cert(), cert->key());
  if (!server_->is_valid()) {
    error = "Service: the TLS set-up failed";
    server_.reset();
    return false;
  }
  // The server owns the queue it gets here. A kept-alive connection holds its worker between
  // requests, so the pool must outnumber the client's parallel connections.
  server_->new_task_queue = [] { return new LibraryThreadPool(kWorkerThreads); };
  // Connections are kept as a real service keeps them (each new one costs the
  // client a TLS set-up), but not long: Stop() waits for the idle ones.
  server_->set_keep_alive_max_count(100);
  server_->set_keep_alive_timeout(2);
  auto handle = [this](const httplib::Request& req, httplib::Response& res) {
    OurCode ours;
    Answer answer = Route(req.method, req.path);
    if (!answer.location.empty()) res.set_header("Location", answer.location);
    res.status = answer.status;
    if (answer.chunked)
      SendChunked(res, std::move(answer));
    else
      res.set_content(answer.body, answer.contentType.c_str());
    // The library sends the response after this handler returns, so a client that has its answer
    // finds the request already recorded. The status is a plain number, still intact after the
    // move above.
    Record({req.method, req.path, req.body, answer.status});
  };
  server_->Get(".*", handle);
  server_->Post(".*", handle);
  // Set before the thread starts, because workers read `port_` through base() without a lock.
  port_ = Bind(*server_, options_.port);
  if (port_ <= 0) {
    error = "Service: cannot listen on 127.0.0.1" +
            (options_.port > 0 ? ":" + std::to_string(options_.port) : std::string());
    server_.reset();
    return false;
  }
  thread_ = std::thread([server = server_.get()] {
    LibraryCode library;
    server->listen_after_bind();
  });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void LocalService::Stop() {
  if (!server_) return;
  // Start returned only once the server was running, so stop() can end the listening loop. The
  // thread uses a bare pointer to the server, hence the join before the reset.
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
  std::error_code ignored;
  // The error_code form does not throw on a file error, which matters as the destructor comes
  // through here.
  std::filesystem::remove(options_.certFile, ignored);
}

std::string LocalService::base() const {
  return "https://127.0.0.1:" + std::to_string(port_);
}

void LocalService::SetFeed(std::string json) {
  std::lock_guard lock(mutex_);
  feed_ = std::move(json);
}

void LocalService::SetAnswer(const std::string& path, Answer answer) {
  std::lock_guard lock(mutex_);
  answers_[path] = std::move(answer);
}

void LocalService::OnRequest(std::function<void(const Request&)> listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

std::vector<LocalService::Request> LocalService::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LocalService::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

// The listener runs on a worker thread with the mutex held, so it must not call back into methods
// that lock it, such as Requests() or SetFeed().
void LocalService::Record(Request request) {
  std::lock_guard lock(mutex_);
  if (listener_) listener_(request);
  requests_.push_back(std::move(request));
}

LocalService::Answer LocalService::Route(const std::string& method, const std::string& path) const {
  {
    // Fixed answers win over the built-in routes, whatever the method. The lock ends with this
    // block because Feed() takes the same mutex, which is not recursive.
    std::lock_guard lock(mutex_);
    auto fixed = answers_.find(path);
    if (fixed != answers_.end()) return fixed->second;
  }
  const std::string feed = kFeedPath, pictures = kPicturePath;
  if (method == "GET" && path.starts_with(feed) && IsFeedId(path.substr(feed.size())))
    return Feed();
  if (method == "GET" && path.starts_with(pictures)) return Picture(path.substr(pictures.size()));
  if (method == "POST" && path == kRegistrationPath)
    return {200, "application/json", R"({"status":"ok"})", {}};
  return Text(404, "Not found");
}

LocalService::Answer LocalService::Feed() const {
  std::lock_guard lock(mutex_);
  // "{base}" is filled in per request, as the port may not be known when the feed is set.
  return {200, "application/json", ReplaceAll(feed_, "{base}", base()), {}};
}

LocalService::Answer LocalService::Picture(const std::string& name) const {
  std::string bytes;
  if (!PlainName(name) || options_.pictureDir.empty() ||
      !ReadFile(options_.pictureDir / name, bytes))
    return Text(404, "Not found");
  return {200, ContentTypeOf(name), std::move(bytes), {}};
}

}  // namespace service
