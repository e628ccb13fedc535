/*
 * Carries requests from start to completion on the thread that calls Poll. Start lists a job and
 * hands it to the transport; Poll collects the ended jobs, completes plain ones and passes
 * downloaded pictures to PictureWork, whose results FinishDecoded turns into pictures. The lists
 * hold raw pointers, so a request dropped early must go through Abandon.
 */
#include "engine/net/Web.h"

#include <algorithm>

#include "BuildSettings.h"
#include "engine/core/PlatformServices.h"
#include "engine/net/PictureDecoder.h"
#include "engine/net/WebJob.h"
#include "engine/ui/Picture.h"

namespace engine {
namespace {
Web::Settings& CurrentSettings() {
  static Web::Settings settings{build::kWebBase, {}, 2048};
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

WebRequest Web::GetPicture(std::string url, PictureDecoder::Size fit) {
  auto job = std::make_shared<WebJob>();
  job->url = std::move(url);
  job->picture = true;
  job->fit = fit;
  return Start(std::move(job));
}

WebRequest Web::Start(std::shared_ptr<WebJob> job) {
  job->web = this;
  // The list takes a bare pointer, and the returned WebRequest receives the shared one.
  jobs_.push_back(job.get());
  transport_->Start(*job, settings().limits);
  return WebRequest(std::move(job));
}

void Web::Poll() {
  // Comes before the early return, since let-go pictures may need their pixels back when no
  // request is running.
  if (pictures_) {
    budget_.setBytes(settings().pictureBudgetBytes);
    budget_.Poll(*pictures_);
  }
  if (jobs_.empty()) return;
  finished_.clear();
  transport_->Poll(finished_);
  for (WebJob* job : finished_) {
    // A failed download has nothing to decode and completes at once with the transport's error.
    if (job->picture && job->result.ok())
      Decode(*job);
    else
      Complete(*job);
  }
  FinishDecoded();
}

void Web::Decode(WebJob& job) {
  job.decoding = std::make_shared<PictureWork::Task>();
  job.decoding->bytes = std::move(job.result.body);
  job.decoding->limits = {settings().maxPictureSide, job.fit};
  // A moved-from string has an unspecified value, so the body is emptied explicitly.
  job.result.body = {};
  decoding_.push_back(&job);
  if (!pictures_) pictures_ = RequiredPlatform().MakePictureWork();
  pictures_->Submit(job.decoding);
}

// The pictures whose decoding ended become pictures here, on the main thread.
void Web::FinishDecoded() {
  if (decoding_.empty()) return;
  pictures_->Poll();
  // Finished jobs are gathered first because Complete erases from decoding_, which would upset a
  // loop running over it.
  finished_.clear();
  for (WebJob* job : decoding_)
    if (job->decoding->done.load(std::memory_order_acquire)) finished_.push_back(job);
  for (WebJob* job : finished_) {
    PictureWork::Task& task = *job->decoding;
    if (task.ok) {
      job->result.picture = RequiredPlatform().MakePicture(task.pixels.width, task.pixels.height,
                                                           std::move(task.pixels.rgba));
      if (!job->result.picture) task.error = "Picture: no memory for its pixels";
      // The budget holds the picture weakly, so this entry does not keep it alive; the same limits
      // let a later decode arrive at the same size.
      if (job->result.picture) budget_.Add(job->result.picture, std::move(task.bytes), task.limits);
    }
    // Covers both a failed decode and a picture that could not be made from good pixels.
    job->result.pictureError = !job->result.picture;
    job->result.error = std::move(task.error);
    job->decoding.reset();
    Complete(*job);
  }
}

void Web::Complete(WebJob& job) {
  job.done = true;
  Forget(job);
}

void Web::Abandon(WebJob& job) {
  // The transport lets go of the job before it leaves the lists. A decode under way holds its own
  // share of the task, so it can end without the job.
  transport_->Cancel(job);
  Forget(job);
  job.web = nullptr;
}

void Web::Forget(WebJob& job) {
  // A job that is not being decoded is absent from decoding_, and erasing it there changes
  // nothing.
  std::erase(jobs_, &job);
  std::erase(decoding_, &job);
}

}  // namespace engine
