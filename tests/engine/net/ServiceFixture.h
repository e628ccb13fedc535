#pragma once
#include <string>

#include "WebFixture.h"
#include "service/LocalService.h"

namespace nettest {

// The web fixture with the local service running on loopback and trusted.
class ServiceFixture : public WebFixture {
 protected:
  ServiceFixture() {
    std::string error;
    started_ = svc.Start(error);
    EXPECT_TRUE(started_) << error;
    Trust(true);
  }
  // The client goes first: its idle connections close, so the service stops at once.
  ~ServiceFixture() override { ResetEngine(); }

  // Trusts the service's certificate or goes back to the system's only.
  void Trust(bool trusted) {
    engine::Web::Settings s = engine::Web::settings();
    s.limits.caFile = trusted ? svc.caFile().string() : "";
    engine::Web::Configure(s);
  }
  std::string Url(const std::string& path) const { return svc.base() + path; }

  service::LocalService svc;

 private:
  bool started_ = false;
};

}  // namespace nettest
