/*
 * Checks that requests which cannot succeed come back as results marked as network errors, with a
 * text that tells the reason. Both tests aim at a local port ClosedPort has just given up, so no
 * server is needed.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "WebFixture.h"

using namespace engine;
using namespace nettest;

namespace {

// A loopback port nobody listens on.
int ClosedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  // The port is left at 0, so bind picks a free one and getsockname tells which. The socket never
  // listens, and closing it makes connections refused.
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

class WebRequestTest : public WebFixture {};

TEST_F(WebRequestTest, ConnectionRefusedIsANetworkErrorWithCurlsText) {
  const std::string url = "https://127.0.0.1:" + std::to_string(ClosedPort()) + "/feed";
  auto result = Await(web().Get(url));
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->networkError);
  EXPECT_FALSE(result->ok());
  // Without its first letter the word matches both "Connect" and "connect".
  EXPECT_NE(result->error.find("onnect"), std::string::npos) << result->error;
  EXPECT_EQ(web().pending(), 0);
}

TEST_F(WebRequestTest, PlainHttpIsRefusedBeforeAnyConnection) {
  auto result = Await(web().Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"));
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->networkError);
  EXPECT_NE(result->error.find("http"), std::string::npos) << result->error;
}

}  // namespace
