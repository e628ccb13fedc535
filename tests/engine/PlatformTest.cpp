/*
 * Checks which addresses are passed on to the browser, and how the platform layer reports network
 * state, build identity and a request to quit. The fixture swaps the URL opener for one that just
 * records, so a test sees exactly what would have been opened. The opener and the network override
 * belong to the whole program, not to a test, so teardown resets both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Platform.h"

using namespace engine;

namespace {

// Records what would have gone to the browser.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    Platform::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // The recording opener captures this fixture, so it must be gone before the fixture is.
    Platform::SetUrlOpener(nullptr);
    Platform::OverrideNetworkReachable(std::nullopt);
  }
  std::vector<std::string> opened;
};

TEST_F(PlatformTest, RefusesEverythingButHttpAndHttpsWithALogLine) {
  // Besides other schemes, the rows cover a missing host, a user name before the host, malformed
  // host names and ports, spaces and control characters, shell characters and quotes, and raw
  // bytes outside ASCII.
  const char* refused[] = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "http:/x",
      "ftp://x",
      "https://",
      "https:///path",
      "http//host",
      "mailto:someone@example.com",
      "https://user@evil.example/",
      "https://host name/",
      "https://host\n/",
      "https://-host/",
      "https://a..b/",
      "https://host:/",
      "https://host:123456/",
      "https://host;rm -rf ~",
      " https://host/",
      "xhttps://host/",
      "https://host/`reboot`",
      "https://host/\"quoted\"",
      "https://host/a|b",
      "https://host/caf\xc3\xa9",
  };
  for (const char* url : refused) {
    // Cleared for each address, so the single line counted below belongs to this one.
    Log::Clear();
    EXPECT_FALSE(Platform::OpenUrl(url)) << url;
    EXPECT_EQ(Log::Count("Refused to open"), 1) << url;
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(PlatformTest, OpensHttpAndHttpsAddressesAsGiven) {
  const char* accepted[] = {
      "https://play.google.com/store/apps/details?id=x",
      "http://example.com",
      "HTTPS://Example.com:8443/a?b=c#d",
      "https://10.0.0.1/",
      "https://example.com/a%20b?q=1&r=(2)#top",
  };
  for (const char* url : accepted) EXPECT_TRUE(Platform::OpenUrl(url)) << url;
  EXPECT_EQ(opened, std::vector<std::string>(std::begin(accepted), std::end(accepted)));
  EXPECT_FALSE(Log::Contains("Refused"));
}

TEST_F(PlatformTest, ReportsWhenTheOpenerFails) {
  Platform::SetUrlOpener([](const std::string&) { return false; });
  // The address itself is acceptable, so the false comes from the opener.
  EXPECT_FALSE(Platform::OpenUrl("https://example.com/"));
}

TEST_F(PlatformTest, NetworkOverrideWinsUntilCleared) {
  Platform::OverrideNetworkReachable(false);
  EXPECT_FALSE(Platform::IsNetworkReachable());
  // A later override replaces the earlier one without a reset in between.
  Platform::OverrideNetworkReachable(true);
  EXPECT_TRUE(Platform::IsNetworkReachable());
}

TEST_F(PlatformTest, IdentityComesFromTheBuildSettings) {
  EXPECT_EQ(Platform::PackageId(), build::kPackageId);
  EXPECT_EQ(Platform::ProductName(), build::kProductName);
  EXPECT_EQ(Platform::Version(), build::kVersion);
  // Two empty strings would also compare equal above.
  EXPECT_FALSE(Platform::PackageId().empty());
}

TEST_F(PlatformTest, QuitAsksTheEngineToStop) {
  Platform::Quit();  // no engine: nothing to ask, nothing breaks
  Engine engine;
  // The request made before this engine existed must not carry over to it.
  EXPECT_FALSE(engine.quitRequested());
  Platform::Quit();
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
