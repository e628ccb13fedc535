// hexdots_service: the maker's web service on a loopback port, for trying the game.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "service/LocalService.h"

namespace {

// Written from the signal handlers, where volatile sig_atomic_t is a type the language allows them
// to set; the wait loop in main reads it.
volatile std::sig_atomic_t stopRequested = 0;

const char* kUsage =
    "Usage: hexdots_service --feed FILE [--pictures DIR] [--port N] [--cert FILE]\n"
    "Serves the promoted-apps feed of FILE (\"{base}\" in it stands for the service's\n"
    "address), the pictures of DIR under /pictures/NAME and the registration, over\n"
    "HTTPS on 127.0.0.1, with a certificate made at start-up and written to FILE\n"
    "(default: one in the temporary folder). Every request is logged to standard output.\n"
    "Play against it with: scripts/play --web-service URL --web-ca CERTFILE\n";

// Takes the arguments as name and value pairs. False with an empty error means that help was asked
// for, which main turns into usage on stdout and exit code 0; false with a text means bad usage,
// exit code 2.
bool Parse(const std::vector<std::string>& args, service::LocalService::Options& out,
           std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    // --help has no value, so it is recognised here, as the last argument. Followed by another
    // word it falls through to the bad option message.
    if (i + 1 >= args.size()) {
      error = name == "--help" ? "" : name + " needs a value";
      return false;
    }
    const std::string& value = args[++i];
    // A port has to be one to five digits before std::stoi sees it, so the conversion can neither
    // throw nor overflow: "70000" gets that far and fails the range check, "123456" fails on
    // length.
    if (name == "--feed")
      out.feedFile = value;
    else if (name == "--pictures")
      out.pictureDir = value;
    else if (name == "--cert")
      out.certFile = value;
    else if (name == "--port" && value.find_first_not_of("0123456789") == std::string::npos &&
             !value.empty() && value.size() <= 5 && std::stoi(value) <= 65535)
      out.port = std::stoi(value);
    else
      error = "bad option \"" + name + " " + value + "\"";
    if (!error.empty()) return false;
  }
  if (out.feedFile.empty()) error = "--feed FILE is needed";
  return error.empty();
}

}  // namespace

int main(int argc, char** argv) {
  service::LocalService::Options options;
  std::string error;
  if (!Parse({argv + 1, argv + argc}, options, error)) {
    if (!error.empty()) std::fprintf(stderr, "hexdots_service: %s\n", error.c_str());
    std::fputs(kUsage, error.empty() ? stdout : stderr);
    return error.empty() ? 0 : 2;
  }
  service::LocalService svc(options);
  // Set before Start, so the first request is already printed.
  svc.OnRequest([](const service::LocalService::Request& r) {
    std::cout << r.method << ' ' << r.path << (r.body.empty() ? "" : " " + r.body) << " -> "
              << r.status << std::endl;
  });
  if (!svc.Start(error)) {
    std::fprintf(stderr, "hexdots_service: %s\n", error.c_str());
    return 1;
  }
  // Printed after Start, since with port 0 the address is not known earlier; std::endl flushes it
  // to a waiting script.
  std::cout << "Serving " << svc.base() << " with the certificate " << svc.caFile().string()
            << std::endl;
  std::signal(SIGINT, [](int) { stopRequested = 1; });
  std::signal(SIGTERM, [](int) { stopRequested = 1; });
  while (!stopRequested) pause();
  svc.Stop();
  return 0;
}
