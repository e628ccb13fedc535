#pragma once
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Whether SDL's accelerated renderer would draw on a real GPU, and why (for the start's log).
struct ProbeAnswer {
  bool gpu = false;
  std::string why;
};

// The probe of `--renderer auto`. It loads the OpenGL driver, and a software one keeps tens of
// megabytes mapped for good, so it runs in a child process that takes them with it. Its answer
// is kept in a file with what it depends on (the program and SDL versions, the display, the
// GPU devices, the installed libraries, the boot, the variables that steer OpenGL), so a
// later start with all of those unchanged takes it at once; otherwise the child probes beside
// the start, which asks for the answer only when it makes the renderer.
class RendererProbe {
 public:
  // Before SDL starts in this process. An empty `keptIn` keeps nothing and always probes.
  explicit RendererProbe(std::filesystem::path keptIn);
  ~RendererProbe();
  RendererProbe(const RendererProbe&) = delete;
  RendererProbe& operator=(const RendererProbe&) = delete;

  // The answer: the kept one, or the child's once it has one (then kept for the next start).
  ProbeAnswer Answer();
  bool kept() const { return kept_; }

  // What the kept answer depends on, one line each; cheap: a few files and variables.
  static std::string MachineKey();

 private:
  void StartChild();
  std::optional<ProbeAnswer> ChildAnswer();  // nullopt when the child gave none
  bool ReadKept(const std::string& key);
  void Keep(const std::string& key) const;

  std::filesystem::path file_;
  std::string key_;
  ProbeAnswer answer_;
  bool kept_ = false, answered_ = false;
  pid_t child_ = -1;
  int fromChild_ = -1;
};

}  // namespace engine
