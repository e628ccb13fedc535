#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
}

namespace service {

class Certificate;

// The maker's web service as the game speaks to it, for tests and for trying
// the game: the promoted-apps feed from a JSON file, pictures from a folder and
// the registration, over HTTPS on a loopback port with a certificate made at
// start-up. It runs on threads of its own, so a test can drive the game's
// frame loop meanwhile; every request it receives is kept and reported.
class LocalService {
 public:
  static constexpr const char* kFeedPath = "/quillmarsh/service/app_link/copperleaf_splash/";
  static constexpr const char* kRegistrationPath = "/quillmarsh/service/Gstore/copperleaf";
  static constexpr const char* kPicturePath = "/pictures/";

  struct Options {
    std::filesystem::path feedFile;    // empty: an empty feed until SetFeed
    std::filesystem::path pictureDir;  // served under /pictures/NAME
    int port = 0;                      // 0: any free port
    std::filesystem::path certFile;    // empty: one in the temporary folder
  };
  struct Request {
    std::string method, path, body;
    int status = 0;  // of the answer given
  };
  // A fixed answer for one path, for faults a test wants to see.
  struct Answer {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    std::string location;  // a Location header, for redirects
    bool chunked = false;  // sent without a length, as a stream would be
  };

  LocalService();
  explicit LocalService(Options options);
  ~LocalService();
  LocalService(const LocalService&) = delete;
  LocalService& operator=(const LocalService&) = delete;

  // Makes the certificate, writes its PEM and listens; false with the reason in `error`.
  bool Start(std::string& error);
  void Stop();

  int port() const { return port_; }
  std::string base() const;  // "https://127.0.0.1:PORT"
  const std::filesystem::path& caFile() const { return options_.certFile; }

  // The feed's JSON text; "{base}" in it stands for base(), so icon links can
  // point back here.
  void SetFeed(std::string json);
  void SetAnswer(const std::string& path, Answer answer);
  // Called with each request as it is answered (the program prints them).
  void OnRequest(std::function<void(const Request&)> listener);

  std::vector<Request> Requests() const;
  void ClearRequests();

 private:
  Answer Route(const std::string& method, const std::string& path) const;
  Answer Feed() const;
  Answer Picture(const std::string& name) const;
  void Record(Request request);

  Options options_;
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;  // the fields below are shared with the server's threads
  std::string feed_;
  std::map<std::string, Answer> answers_;
  std::vector<Request> requests_;
  std::function<void(const Request&)> listener_;
};

}  // namespace service
