/*
 * Ties the life of a request to its handle: dropping or overwriting a WebRequest abandons an
 * unfinished job, and awaiting one parks the routine until the job is done.
 */
#include "engine/net/WebRequest.h"

#include "engine/net/Web.h"
#include "engine/net/WebJob.h"

namespace engine {

WebRequest::WebRequest(std::shared_ptr<WebJob> job) : job_(std::move(job)) {}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  if (this != &other) {
    Abandon();
    job_ = std::move(other.job_);
  }
  return *this;
}

WebRequest::~WebRequest() {
  Abandon();
}

bool WebRequest::done() const {
  return !job_ || job_->done;
}

const WebResult& WebRequest::result() const {
  static const WebResult none{true, false, 0, "Web request: none was made", {}, {}};
  return job_ ? job_->result : none;
}

void WebRequest::Abandon() {
  // A finished job, or one whose service has gone, needs no cancelling.
  if (job_ && !job_->done && job_->web) job_->web->Abandon(*job_);
}

void WebRequest::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::Wait::Until;
  // The condition holds its own share of the job, so it stays valid if the request moves.
  p.until = [job = job_] { return !job || job->done; };
  p.suspendFrame = detail::CurrentFrame();
}

}  // namespace engine
