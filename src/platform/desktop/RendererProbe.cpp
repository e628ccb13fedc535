/*
 * Finds out whether SDL's accelerated renderer would draw on a real GPU, either from a text file
 * kept by an earlier run or by trying it in a forked child. Construction builds a key describing
 * the machine and looks for a kept answer under it; without one it forks, and the child sends '1'
 * or '0' and then its reason through a pipe. Answer() later blocks on that pipe, reaps the child
 * and may write the file. The fork has to come before SDL starts in the parent, because the child
 * starts SDL video itself from the state it inherits.
 */
#include "platform/desktop/RendererProbe.h"

#include <SDL.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "BuildSettings.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The OpenGL renderer's name of the accelerated renderer; empty when it is not OpenGL.
std::string GlRendererName() {
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  // Looked up at run time, so nothing here links to OpenGL. It needs a current GL context, which
  // the renderer just made in ProbeGpu provides.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Matches anywhere in the name, so "llvmpipe (LLVM, 256 bits)" counts as software. An empty name
// gives false, which is how a renderer other than OpenGL comes to count as a GPU.
bool SoftwareGl(const std::string& glRenderer) {
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (glRenderer.find(cpu) != std::string::npos) return true;
  return false;
}

// Whether the accelerated renderer would draw on a real GPU, tried on a hidden window.
bool ProbeGpu(std::string& why) {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
  SDL_Renderer* r = probe ? SDL_CreateRenderer(probe, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  bool gpu = false;
  if (!r) {
    // The SDL error is read before the window is destroyed, as later SDL calls may replace it.
    why = std::string("no accelerated renderer (") + SDL_GetError() + ")";
  } else {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    // A prefix test, so "opengles2" also asks the driver for its name.
    std::string gl = std::string(info.name).find("opengl") == 0 ? GlRendererName() : "";
    gpu = !SoftwareGl(gl);
    why = gl.empty() ? std::string("the ") + info.name + " renderer is accelerated"
                     : (gpu ? "OpenGL draws on " : "the only OpenGL is a software one, ") + gl;
    SDL_DestroyRenderer(r);
  }
  if (probe) SDL_DestroyWindow(probe);
  return gpu;
}

// Gives the first line only, and an empty string when the file cannot be read, so a key can still
// be made.
std::string FileText(const char* path) {
  std::ifstream in(path);
  std::string text;
  std::getline(in, text);
  return text;
}

// A kept reason is logged again: one line of plain characters, of a sensible length.
bool PlainLine(const std::string& text) {
  return !text.empty() && text.size() <= 300 &&
         std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return c >= 0x20 && c != 0x7f; });
}

// Arrays rather than pointers, so that sizeof gives the text's length: "why: " is 5 characters and
// sizeof kWhy is 6 with the closing zero.
constexpr char kGpu[] = "answer: gpu", kSoftware[] = "answer: software", kWhy[] = "why: ";

}  // namespace

// The key is compared as plain text, so a change to the wording or order of these lines makes
// every answer kept before it count as stale.
std::string RendererProbe::MachineKey() {
  std::ostringstream key;
  SDL_version sdl;
  SDL_GetVersion(&sdl);
  key << "program " << build::kVersion << ", SDL " << int(sdl.major) << '.' << int(sdl.minor) << '.'
      << int(sdl.patch) << "\n";
  for (const char* name :
       {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER",
        "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE",
        "__GLX_VENDOR_LIBRARY_NAME", "__NV_PRIME_RENDER_OFFLOAD", "DRI_PRIME", "LD_LIBRARY_PATH"}) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one give the same line.
    key << name << "=" << (value ? value : "") << "\n";
  }
  // The GPUs, by their device files.
  std::vector<std::string> devices;
  // With an error code the iterator does not throw: a machine without /dev/dri just lists no
  // devices.
  std::error_code none;
  for (std::filesystem::directory_iterator it("/dev/dri", none), end; !none && it != end;
       it.increment(none))
    devices.push_back(it->path().filename().string());
  if (std::filesystem::exists("/dev/nvidia0", none)) devices.push_back("nvidia0");
  // Directory order is unspecified; unsorted, the same devices could give a different key.
  std::sort(devices.begin(), devices.end());
  key << "devices";
  for (const auto& device : devices) key << " " << device;
  // The installed libraries, OpenGL's drivers among them: the linker's cache is made anew
  // whenever a package of libraries comes or goes.
  struct stat cache {};
  stat("/etc/ld.so.cache", &cache);
  key << "\nlibraries " << cache.st_mtim.tv_sec << "." << cache.st_mtim.tv_nsec << "\n";
  // And once a boot, whatever else changed.
  key << "boot " << FileText("/proc/sys/kernel/random/boot_id") << "\n";
  return key.str();
}

RendererProbe::RendererProbe(std::filesystem::path keptIn) : file_(std::move(keptIn)) {
  if (!file_.empty()) {
    key_ = MachineKey();
    kept_ = ReadKept(key_);
  }
  // A kept answer saves the fork altogether, and child_ and fromChild_ then stay -1.
  if (!kept_) StartChild();
}

// Does nothing once Answer() has collected the child. Otherwise it waits for the child to end,
// which may take as long as the probe, so that no zombie process is left.
RendererProbe::~RendererProbe() {
  if (fromChild_ >= 0) close(fromChild_);
  if (child_ > 0) waitpid(child_, nullptr, 0);
}

bool RendererProbe::ReadKept(const std::string& key) {
  std::ifstream in(file_);
  if (!in) return false;  // none kept yet
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  // The file must begin with the whole key; the answer line and the reason line follow it, in the
  // layout that Keep writes.
  if (text.compare(0, key.size(), key) != 0) return false;  // kept under other conditions
  std::istringstream rest(text.substr(key.size()));
  std::string answer, why;
  std::getline(rest, answer);
  std::getline(rest, why);
  const bool known = answer == kGpu || answer == kSoftware;
  if (!known || why.rfind(kWhy, 0) != 0 || !PlainLine(why.substr(sizeof kWhy - 1))) {
    Log::Error("Window: the renderer probe's kept answer in " + file_.string() +
               " is unreadable; probing again");
    return false;
  }
  answer_ = {answer == kGpu, why.substr(sizeof kWhy - 1)};
  return true;
}

void RendererProbe::Keep(const std::string& key) const {
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  // Written beside the real file, so the rename stays within one file system and replaces the old
  // answer in one step.
  const std::filesystem::path fresh = file_.string() + ".new";
  {
    std::ofstream out(fresh, std::ios::trunc);
    out << key << (answer_.gpu ? kGpu : kSoftware) << "\n" << kWhy << answer_.why << "\n";
    if (!out) error = std::make_error_code(std::errc::io_error);
  }
  // Whole or not at all: a reader never sees half an answer.
  if (!error) std::filesystem::rename(fresh, file_, error);
  if (error) {
    std::filesystem::remove(fresh, error);
    Log::Error("Window: cannot keep the renderer probe's answer in " + file_.string() +
               "; the next start probes again");
  }
}

void RendererProbe::StartChild() {
  int fds[2];
  // fromChild_ stays -1 here and when fork fails, which Answer() reports as a probe that could not
  // start.
  if (pipe(fds) != 0) return;
  child_ = fork();
  if (child_ == 0) {
    close(fds[0]);
    std::string reason;
    bool gpu = false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
      gpu = ProbeGpu(reason);
    else
      reason = std::string("no video (") + SDL_GetError() + ")";
    const std::string answer = (gpu ? "1" : "0") + reason;
    ssize_t written = write(fds[1], answer.data(), answer.size());
    // _exit skips the exit handlers and the stdio buffers copied from the parent, which would
    // otherwise run or be flushed a second time.
    _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
  }
  // The parent must close its copy of the writing end, or the read loop in ChildAnswer would never
  // see the end of the data.
  close(fds[1]);
  if (child_ < 0)
    close(fds[0]);
  else
    fromChild_ = fds[0];
}

std::optional<ProbeAnswer> RendererProbe::ChildAnswer() {
  std::string answer;
  char buffer[256];
  // A pipe may hand over the text in pieces, so this reads until the child's exit closes the other
  // end.
  for (ssize_t n; (n = read(fromChild_, buffer, sizeof buffer)) > 0;)
    answer.append(buffer, static_cast<size_t>(n));
  close(fromChild_);
  fromChild_ = -1;
  waitpid(child_, nullptr, 0);
  child_ = -1;
  // Empty when the child died before writing, as when a driver crashes it. Otherwise "1OpenGL
  // draws on X" splits into gpu = true and the reason "OpenGL draws on X".
  if (answer.empty()) return std::nullopt;
  return ProbeAnswer{answer[0] == '1', answer.substr(1)};
}

ProbeAnswer RendererProbe::Answer() {
  if (kept_ || answered_) return answer_;
  // Set before trying, so a failure is remembered as well and the child is asked only once.
  answered_ = true;
  if (fromChild_ < 0) return answer_ = {false, "the OpenGL probe could not start"};
  const std::optional<ProbeAnswer> probed = ChildAnswer();
  if (!probed) return answer_ = {false, "the OpenGL probe failed"};
  answer_ = *probed;
  // The two failures above return before this and are not kept, so the next start probes again. A
  // reason that ReadKept would reject is not written either.
  if (!file_.empty() && PlainLine(answer_.why)) Keep(key_);
  return answer_;
}

}  // namespace engine
