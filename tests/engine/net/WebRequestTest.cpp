/*
 * Exercises the web client against a real HTTPS service on loopback, from plain requests and
 * picture downloads to faults, redirects and abandoned requests. A test usually sets the service's
 * answers, passes a request to Await, which steps engine frames until the routine resumes, and
 * then inspects the result and what the service recorded. SilentServer stands in where a request
 * has to stay unanswered. Limits and trusted certificates are process-wide settings, so tests copy
 * the current ones, change a few fields and configure them again; the fixture restores them
 * afterwards.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "ServiceFixture.h"
#include "engine/ui/Picture.h"
#include "platform/desktop/SurfacePicture.h"
#include "service/SilentServer.h"
#include "support/PictureBytes.h"
#include "support/PngBytes.h"

using namespace engine;
using namespace nettest;
using service::LocalService;

namespace {

// A loopback port nobody listens on.
int ClosedPort() {
  service::SilentServer probe;
  return probe.port();  // closed again once `probe` goes
}

// The bytes of a PNG of `w` x `h` pixels in one colour.
std::string PngBytes(int w, int h, SDL_Color colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, colour.a));
  // The leading :: picks the global helper that takes a surface; without it the lookup would stop
  // at this function.
  std::string bytes = ::PngBytes(s);
  SDL_FreeSurface(s);
  return bytes;
}

// Every test gets a fresh service, so the list of recorded requests starts empty.
class WebRequestTest : public ServiceFixture {};

TEST_F(WebRequestTest, GetReturnsStatusAndBodyAndTheServiceSeesThePath) {
  svc.SetFeed(R"({"data":[]})");
  auto result = Await(web().Get(Url(std::string(LocalService::kFeedPath) + "-3")));
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->ok()) << result->error;
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->body, R"({"data":[]})");
  ASSERT_EQ(svc.Requests().size(), 1u);
  EXPECT_EQ(svc.Requests()[0].method, "GET");
  EXPECT_EQ(svc.Requests()[0].path, std::string(LocalService::kFeedPath) + "-3");
}

TEST_F(WebRequestTest, FormPostSendsTheFieldsInOrderEscaped) {
  auto result = Await(web().PostForm(Url(LocalService::kRegistrationPath),
                                     {{"app_id", "1008"}, {"device_token", "Hex Dots&=é"}}));
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->ok()) << result->error;
  ASSERT_EQ(svc.Requests().size(), 1u);
  EXPECT_EQ(svc.Requests()[0].method, "POST");
  // A space becomes %20 rather than a plus sign, and é becomes its two UTF-8 bytes, C3 A9. The &
  // and = inside the value are escaped so that they cannot split the field.
  EXPECT_EQ(svc.Requests()[0].body, "app_id=1008&device_token=Hex%20Dots%26%3D%C3%A9");
}

TEST_F(WebRequestTest, AwaitResumesInALaterFrameNeverInTheOneThatStartedIt) {
  std::optional<WebResult> result;
  host().StartRoutine(
      AwaitInto(web().Get("https://127.0.0.1:" + std::to_string(ClosedPort())), &result));
  // No frame has been stepped since the start, so even a connection that is refused quickly must
  // not have resumed the routine yet.
  EXPECT_FALSE(result);
  ASSERT_TRUE(StepUntil([&] { return result.has_value(); }, std::chrono::seconds(5)));
}

TEST_F(WebRequestTest, PictureDownloadGivesADecodedPicture) {
  const std::string png = PngBytes(3, 2, {10, 200, 30, 255});
  svc.SetAnswer("/icon.png", {200, "image/png", png, {}});
  auto result = Await(web().GetPicture(Url("/icon.png")));
  ASSERT_TRUE(result);
  ASSERT_TRUE(result->ok()) << result->error;
  ASSERT_TRUE(result->picture);
  EXPECT_EQ(result->picture->width(), 3);
  EXPECT_EQ(result->picture->height(), 2);
  SDL_Surface* pixels = engine::SurfacePicture::Of(*result->picture).surface();
  Uint8 r = 0, g = 0, b = 0, a = 0;
  // One pixel is enough because the PNG has a single colour. Reading it through the surface's
  // format makes the check independent of channel order.
  SDL_GetRGBA(*static_cast<const Uint32*>(pixels->pixels), pixels->format, &r, &g, &b, &a);
  EXPECT_EQ(r, 10);
  EXPECT_EQ(g, 200);
  EXPECT_EQ(b, 30);
  EXPECT_TRUE(result->body.empty());  // the bytes are not kept twice
}

TEST_F(WebRequestTest, APictureIsMadeAtTheSizeItIsDrawnAt) {
  svc.SetAnswer("/wide.png", {200, "image/png", PngBytes(400, 200, {10, 200, 30, 255}), {}});
  // 400 x 200 has to shrink by 8 to fit 50 x 50, which gives 50 x 25.
  auto result = Await(web().GetPicture(Url("/wide.png"), {50, 50}));
  ASSERT_TRUE(result);
  ASSERT_TRUE(result->ok()) << result->error;
  EXPECT_EQ(result->picture->width(), 50);
  EXPECT_EQ(result->picture->height(), 25);
}

TEST_F(WebRequestTest, PicturesComeFromTheServicesFolderByPlainNameOnly) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("hexdots_pictures_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string png = PngBytes(4, 4, {1, 2, 3, 255});
  std::FILE* f = std::fopen((dir / "a.png").c_str(), "wb");
  std::fwrite(png.data(), 1, png.size(), f);
  std::fclose(f);
  LocalService::Options options;
  options.pictureDir = dir;
  LocalService folder(options);
  std::string error;
  ASSERT_TRUE(folder.Start(error)) << error;
  Web::Settings s = Web::settings();
  // This second service has a certificate file of its own, so trust moves from the fixture's
  // service to this one.
  s.limits.caFile = folder.caFile().string();
  Web::Configure(s);

  auto found = Await(web().GetPicture(folder.base() + "/pictures/a.png"));
  // %2F is an escaped slash: decoded, the name is ../a.png, which points outside the folder.
  auto escaped = Await(web().Get(folder.base() + "/pictures/..%2Fa.png"));
  folder.Stop();
  std::filesystem::remove_all(dir);
  // Checked only after the cleanup, because a failing ASSERT returns at once and would leave the
  // folder behind.
  ASSERT_TRUE(found && escaped);
  EXPECT_TRUE(found->ok()) << found->error;
  EXPECT_EQ(escaped->status, 404);
}

// Each fault ends the request with an error a caller can log, and no frame waits for it.
TEST_F(WebRequestTest, FaultsEndAsErrorsWithoutBlockingAFrame) {
  const std::string big(10 << 20, 'x');
  svc.SetAnswer("/500", {500, "text/html", "<html><body>Internal error</body></html>", {}});
  svc.SetAnswer("/big", {200, "application/json", big, {}});
  svc.SetAnswer("/big-stream", {200, "application/json", big, {}, true});
  svc.SetAnswer("/not-a-picture", {200, "image/png", "<html>no</html>", {}});
  // Only a header is sent, but it announces 20000 x 20000 pixels, about 1.6 GB at four bytes each,
  // so the refusal has to come from the announced size.
  svc.SetAnswer("/huge.png", {200, "image/png", picturebytes::PngHeader(20000, 20000), {}});
  svc.SetAnswer("/to-http",
                {302, "text/plain", "", "http://127.0.0.1:" + std::to_string(svc.port()) + "/500"});
  service::SilentServer silent;
  // Starting from the current settings keeps the fixture's certificate trusted. The short timeouts
  // end the silent case well within Await's default ten seconds.
  Web::Settings s = Web::settings();
  s.limits.connectTimeoutMs = 400;
  s.limits.totalTimeoutMs = 800;
  Web::Configure(s);

  // networkError tells a transfer that broke off from one that completed with an unusable answer.
  // The status stays 0 if no response arrived, but is kept when the transfer was cut later, as
  // with the 200 of the oversized bodies. errorPart may lack its first letter so that either case
  // matches.
  struct Case {
    const char* name;
    std::string url;
    bool picture;
    bool networkError;
    long status;
    const char* errorPart;
  };
  const Case cases[] = {
      {"refused", "https://127.0.0.1:" + std::to_string(ClosedPort()) + "/", false, true, 0,
       "onnect"},
      {"never answers", "https://127.0.0.1:" + std::to_string(silent.port()) + "/", false, true, 0,
       "imeout"},
      {"500 with HTML", Url("/500"), false, false, 500, "500"},
      {"10 MiB with a length", Url("/big"), false, true, 200, "larger than"},
      {"10 MiB streamed", Url("/big-stream"), false, true, 200, "larger than"},
      {"not a picture", Url("/not-a-picture"), true, false, 200, "not a picture"},
      {"20000 x 20000", Url("/huge.png"), true, false, 200, "20000 x 20000"},
      {"redirect to http", Url("/to-http"), false, true, 302, "http"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset so that the longest frame measured belongs to this case alone.
    longestFrame = {};
    auto r = Await(c.picture ? web().GetPicture(c.url) : web().Get(c.url));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok());
    EXPECT_EQ(r->networkError, c.networkError) << r->error;
    EXPECT_EQ(r->status, c.status);
    EXPECT_NE(r->error.find(c.errorPart), std::string::npos) << r->error;
    EXPECT_FALSE(r->picture);
    // 200 ms is below both timeouts set above, so a frame that sat through either of them would
    // fail here.
    EXPECT_LT(longestFrame, std::chrono::milliseconds(200));
  }
  EXPECT_EQ(web().pending(), 0);
}

TEST_F(WebRequestTest, HttpErrorKeepsTheBodyAndNamesTheStatus) {
  auto r = Await(web().PostForm(Url("/missing"), {{"app_id", "1"}}));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->httpError());
  EXPECT_FALSE(r->networkError);
  EXPECT_EQ(r->status, 404);
  EXPECT_EQ(r->error, "HTTP/1.1 404 Not Found");
  EXPECT_EQ(r->body, "Not found");
}

// The same address is asked twice and only the trust differs. The 404 of the second request counts
// as success here: an HTTP status can arrive only after the certificate was accepted.
TEST_F(WebRequestTest, UntrustedCertificateIsRefusedUnlessItsFileIsTrusted) {
  Trust(false);
  auto refused = Await(web().Get(Url("/anything")));
  Trust(true);
  auto trusted = Await(web().Get(Url("/anything")));
  ASSERT_TRUE(refused && trusted);
  EXPECT_TRUE(refused->networkError);
  EXPECT_NE(refused->error.find("certificate"), std::string::npos) << refused->error;
  EXPECT_FALSE(trusted->networkError) << trusted->error;
  EXPECT_EQ(trusted->status, 404);
}

// The answers form a chain, r4 to r3 to r2 to r1 to the feed. Starting at r3 takes three redirects
// and reaches the feed; starting at r4 takes four and ends as a network error. The chain mixes
// 301, 302 and 307.
TEST_F(WebRequestTest, FollowsAtMostThreeHttpsRedirects) {
  svc.SetFeed("feed");
  const std::string feed = std::string(LocalService::kFeedPath) + "1";
  svc.SetAnswer("/r1", {302, "text/plain", "redirect", Url(feed)});
  svc.SetAnswer("/r2", {302, "text/plain", "", Url("/r1")});
  svc.SetAnswer("/r3", {301, "text/plain", "", Url("/r2")});
  svc.SetAnswer("/r4", {307, "text/plain", "", Url("/r3")});
  auto three = Await(web().Get(Url("/r3")));
  auto four = Await(web().Get(Url("/r4")));
  ASSERT_TRUE(three && four);
  EXPECT_TRUE(three->ok()) << three->error;
  EXPECT_EQ(three->body, "feed");
  EXPECT_TRUE(four->networkError);
  EXPECT_NE(four->error.find("redirect"), std::string::npos) << four->error;
}

// The request dies with whatever owns it, and its transfer goes at once.
TEST_F(WebRequestTest, AbandonedRequestsAreFreedAtOnce) {
  service::SilentServer silent;
  const std::string url = "https://127.0.0.1:" + std::to_string(silent.port()) + "/";
  // Shared by all the routines below, so one check at the end covers each of them. It is declared
  // before they start because they keep a pointer to it.
  std::optional<WebResult> result;

  RoutineId id = host().StartRoutine(AwaitInto(web().Get(url), &result));
  engine().Step(1.f / 60);
  EXPECT_EQ(web().pending(), 1);
  host().StopRoutine(id);
  // No frame is stepped in between: stopping the routine must itself release the request.
  EXPECT_EQ(web().pending(), 0);

  host().StartRoutine(AwaitInto(web().Get(url), &result));
  // Destroying the object is followed by a step before the count is read, unlike stopping a
  // routine.
  engine().Destroy(hostObject());
  engine().Step(1.f / 60);
  EXPECT_EQ(web().pending(), 0);

  // A routine of an object in a scene that is unloaded while it waits.
  auto waiting = SceneObject::Create("Waiting");
  // The fixture's host was destroyed above, so this part needs a component of its own.
  Host& other = waiting->AddComponent<Host>();
  engine().scenes().active()->root().AddChild(waiting);
  other.StartRoutine(AwaitInto(web().Get(url), &result));
  EXPECT_EQ(web().pending(), 1);
  // The test still holds a reference to the waiting object, so the request has to go because the
  // scene is unloaded, not because the object's last owner let go.
  engine().scenes().LoadSceneNow("Test");
  EXPECT_EQ(web().pending(), 0);

  // No routine awaits this one; the handle itself gives the request up. Abandoning does not count
  // as finishing, so done() stays false.
  WebRequest kept = web().Get(url);
  kept.Abandon();
  EXPECT_EQ(web().pending(), 0);
  EXPECT_FALSE(kept.done());
  EXPECT_FALSE(result);  // no abandoned routine ever resumed
}

// Unlike an abandoned request, one still held when the engine goes is completed with a network
// error. Its handle must stay readable without the engine, since both checks come after the reset.
TEST_F(WebRequestTest, ARequestOutlivingTheEngineEndsAsAnError) {
  service::SilentServer silent;
  WebRequest kept = web().Get("https://127.0.0.1:" + std::to_string(silent.port()) + "/");
  ResetEngine();
  EXPECT_TRUE(kept.done());
  EXPECT_TRUE(kept.result().networkError);
}

}  // namespace
