#pragma once

namespace service {

// A loopback port that takes connections and never says a word: the client's
// time-outs are what end its requests.
class SilentServer {
 public:
  SilentServer();  // port() is 0 when no socket could be opened
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace service
