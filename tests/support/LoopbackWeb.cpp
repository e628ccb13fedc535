// Every test program keeps the game's web requests on this machine: the build's
// service address would go out to the network. A closed loopback port refuses at
// once; tests that need a service start one and point the address at it.
#include "engine/net/Web.h"

namespace {

const bool kLoopbackOnly = [] {
  engine::Web::Settings settings = engine::Web::settings();
  settings.serviceBase = "https://127.0.0.1:1";
  engine::Web::Configure(settings);
  return true;
}();

}  // namespace
