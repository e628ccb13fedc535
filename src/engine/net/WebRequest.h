#pragma once
#include <memory>

#include "engine/core/Routine.h"
#include "engine/net/WebResult.h"

namespace engine {

struct WebJob;

// A running web request, made by Web::Get, Web::PostForm or Web::GetPicture.
// Await it from a routine; it resumes in a later frame, once the request has
// ended, with a copy of the result:
//
//   WebResult r = co_await Engine::Get().web().Get(url);
//
// Dropping the request before it ends (the routine is stopped, its owner or
// scene destroyed) stops the transfer and frees it at once.
class WebRequest {
 public:
  WebRequest() = default;
  explicit WebRequest(std::shared_ptr<WebJob> job);
  WebRequest(WebRequest&&) noexcept = default;
  WebRequest& operator=(WebRequest&& other) noexcept;
  ~WebRequest();

  bool valid() const { return job_ != nullptr; }
  bool done() const;
  // The outcome so far; complete once done() is true.
  const WebResult& result() const;
  // Stops the transfer now; the result stays as it was.
  void Abandon();

  bool await_ready() const noexcept { return false; }  // never resumes in the same frame
  void await_suspend(Routine::Handle h) const;
  WebResult await_resume() const { return result(); }

 private:
  std::shared_ptr<WebJob> job_;
};

}  // namespace engine
