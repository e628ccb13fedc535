#include "engine/net/Web.h"

#include <algorithm>
#include <chrono>

#include "BuildSettings.h"
#include "engine/core/PlatformServices.h"
#include "engine/net/PictureDecoder.h"
#include "engine/net/WebJob.h"

namespace engine {
namespace {
Web::Settings& CurrentSettings() {
  static Web::Settings settings{build::kWebBase, {}, 2048, 4};
  return settings;
}
}  // namespace

void Web::Configure(const Settings& settings) {
  CurrentSettings() = settings;
}

const Web::Settings& Web::settings() {
  return CurrentSettings();
}

std::string Web::ServiceUrl(std::string_view path) {
  std::string base = settings().serviceBase;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + std::string(path);
}

Web::Web(std::unique_ptr<WebTransport> transport) : transport_(std::move(transport)) {
  if (!transport_) transport_ = RequiredPlatform().MakeWebTransport();
  jobs_.reserve(64);
  finished_.reserve(64);
  decoding_.reserve(64);
}

Web::~Web() {
  // Requests that outlive the service end as failed, their transfers freed.
  for (WebJob* job : jobs_) {
    transport_->Cancel(*job);
    job->web = nullptr;
    job->result.networkError = true;
    job->result.error = "Web request: the engine closed before the answer";
    job->done = true;
  }
}

WebRequest Web::Get(std::string url) {
  auto job = std::make_shared<WebJob>();
  job->url = std::move(url);
  return Start(std::move(job));
}

WebRequest Web::PostForm(std::string url, Fields fields) {
  auto job = std::make_shared<WebJob>();
  job->method = WebJob::Method::PostForm;
  job->url = std::move(url);
  job->fields = std::move(fields);
  return Start(std::move(job));
}

WebRequest Web::GetPicture(std::string url) {
  auto job = std::make_shared<WebJob>();
  job->url = std::move(url);
  job->picture = true;
  return Start(std::move(job));
}

WebRequest Web::Start(std::shared_ptr<WebJob> job) {
  job->web = this;
  jobs_.push_back(job.get());
  transport_->Start(*job, settings().limits);
  return WebRequest(std::move(job));
}

void Web::Poll() {
  if (jobs_.empty()) return;
  finished_.clear();
  transport_->Poll(finished_);
  for (WebJob* job : finished_) {
    if (job->picture && job->result.ok())
      decoding_.push_back(job);
    else
      Complete(*job);
  }
  DecodeWithinBudget();
}

// Many icons can arrive in one frame: decode them over several, in arrival order.
void Web::DecodeWithinBudget() {
  using Clock = std::chrono::steady_clock;
  const auto end =
      Clock::now() + std::chrono::duration<double, std::milli>(settings().decodeBudgetMs);
  size_t decoded = 0;
  for (; decoded < decoding_.size() && (decoded == 0 || Clock::now() < end); ++decoded) {
    WebJob& job = *decoding_[decoded];
    job.result.picture =
        PictureDecoder::Decode(job.result.body, settings().maxPictureSide, job.result.error);
    job.result.pictureError = !job.result.picture;
    job.result.body.clear();
    job.result.body.shrink_to_fit();
  }
  std::vector<WebJob*> done(decoding_.begin(), decoding_.begin() + decoded);
  decoding_.erase(decoding_.begin(), decoding_.begin() + decoded);
  for (WebJob* job : done) Complete(*job);
}

void Web::Complete(WebJob& job) {
  job.done = true;
  Forget(job);
}

void Web::Abandon(WebJob& job) {
  transport_->Cancel(job);
  Forget(job);
  job.web = nullptr;
}

void Web::Forget(WebJob& job) {
  std::erase(jobs_, &job);
  std::erase(decoding_, &job);
}

}  // namespace engine
