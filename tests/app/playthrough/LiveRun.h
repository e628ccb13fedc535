// Drives the real program through its live script: commands go in on
// standard input, dumps come back one JSON line each.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace playthrough {

using nlohmann::json;
// The program with its script read from our pipe and its dumps read back.
class LiveRun {
 public:
  // The game's web service is a closed loopback port unless a test names a local one.
  LiveRun(const std::filesystem::path& dataDir, const char* ads,
          const std::string& webService = "https://127.0.0.1:1", const std::string& webCa = "") {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    // HEXDOTS_PROGRAM names another build of the game (to record what an older one played).
    const char* program = std::getenv("HEXDOTS_PROGRAM");
    std::vector<std::string> args = {program ? std::string(program)
                                             : std::string(HEXDOTS_BINARY_DIR) + "/hexdots",
                                     "--headless",
                                     "--no-splash",
                                     "--ads",
                                     ads,
                                     "--seed",
                                     "7",
                                     "--clock",
                                     "2026-06-01T12:00:00",
                                     "--data-dir",
                                     dataDir.string(),
                                     "--web-service",
                                     webService};
    if (!webCa.empty()) args.insert(args.end(), {"--web-ca", webCa});
    args.insert(args.end(), {"--script", "-"});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      close(toChild[1]);
      close(fromChild[0]);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
  }
  ~LiveRun() { Wait(); }
  // Ends the conversation and gives the program's exit code (-1 if it did not exit).
  int Wait() {
    if (in_) fclose(in_);
    if (out_) fclose(out_);
    in_ = out_ = nullptr;
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_)
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = -1;
    return exitCode_;
  }
  bool ok() const { return in_ && out_ && pid_ > 0; }
  pid_t pid() const { return pid_; }

  void Send(double at, const std::string& command) {
    std::fprintf(in_, "at %.3f %s\n", at, command.c_str());
    std::fflush(in_);
  }
  json Dump(double at) {
    Send(at, "dump -");
    std::string line;
    for (int c; (c = std::fgetc(out_)) != EOF && c != '\n';) line += static_cast<char>(c);
    return json::parse(line, nullptr, false);
  }
  void Quit(double at) {
    Send(at, "quit");
    fclose(in_);
    in_ = nullptr;
  }

 private:
  pid_t pid_ = -1;
  int exitCode_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

struct Dot {
  float x, y;
  std::string label;
};

// The dots on the board, each with the value written on it.
inline std::vector<Dot> BoardDots(const json& dump) {
  std::vector<Dot> dots;
  const auto& objects = dump["objects"];
  for (size_t i = 0; i < objects.size(); ++i) {
    const auto& o = objects[i];
    std::string path = o["path"];
    if (!o["active"] || !path.ends_with("/dots/dot")) continue;
    Dot d{o["center"][0], o["center"][1], ""};
    for (size_t j = i + 1; j < objects.size(); ++j) {
      std::string inner = objects[j]["path"];
      if (!inner.starts_with(path + "/")) break;
      if (objects[j].contains("text")) d.label = objects[j]["text"];
    }
    dots.push_back(d);
  }
  return dots;
}

// Whether an active object's path ends with this name.
inline bool Shows(const json& dump, const std::string& name) {
  for (const auto& o : dump["objects"]) {
    std::string path = o["path"];
    if (o["active"] && (path == name || path.ends_with("/" + name))) return true;
  }
  return false;
}

// The tutorial shows only the chain: a column read top down, or a row left to right.
inline std::vector<Dot> TutorialChain(std::vector<Dot> dots) {
  bool oneColumn = std::all_of(dots.begin(), dots.end(),
                               [&](const Dot& d) { return std::abs(d.x - dots[0].x) < 1; });
  std::sort(dots.begin(), dots.end(),
            [&](const Dot& a, const Dot& b) { return oneColumn ? a.y > b.y : a.x < b.x; });
  return dots;
}

inline std::string At(const char* verb, const Dot& d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "touch %s %.1f %.1f", verb, d.x, d.y);
  return buf;
}

// Drags a chain through these dots, one move a tenth of a second; returns the time after it.
inline double Drag(LiveRun& run, double t, const std::vector<Dot>& chain) {
  run.Send(t, At("down", chain.front()));
  for (size_t i = 1; i < chain.size(); ++i) run.Send(t += 0.1, At("move", chain[i]));
  run.Send(t += 0.1, At("up", chain.back()));
  return t;
}

inline bool Near(const Dot& a, const Dot& b) {
  const float d = std::hypot(a.x - b.x, a.y - b.y);
  return d > 80 && d < 110;
}

// A chain of equal dots from a random pair, grown through equal neighbours up to eight long.
inline std::vector<Dot> PickChain(const std::vector<Dot>& dots, std::mt19937& pick) {
  std::vector<std::pair<size_t, size_t>> pairs;
  for (size_t i = 0; i < dots.size(); ++i)
    for (size_t j = 0; j < dots.size(); ++j)
      if (dots[i].label == dots[j].label && Near(dots[i], dots[j])) pairs.push_back({i, j});
  if (pairs.empty()) return {};
  auto [first, second] = pairs[pick() % pairs.size()];
  std::vector<size_t> chain = {first, second};
  const size_t longest = 2 + pick() % 7;
  while (chain.size() < longest) {
    bool grew = false;
    for (size_t k = 0; k < dots.size() && !grew; ++k)
      if (std::find(chain.begin(), chain.end(), k) == chain.end() &&
          dots[k].label == dots[chain.back()].label && Near(dots[k], dots[chain.back()])) {
        chain.push_back(k);
        grew = true;
      }
    if (!grew) break;
  }
  std::vector<Dot> out;
  for (size_t k : chain) out.push_back(dots[k]);
  return out;
}

// A folder of this test run's own (the process id keeps parallel runs apart).
inline std::filesystem::path RunFolder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

// Where screenshots go: HEXDOTS_SHOTS names a folder to keep them in.
inline std::filesystem::path ShotFolder(const std::filesystem::path& runFolder) {
  const char* keep = std::getenv("HEXDOTS_SHOTS");
  auto shots = keep ? std::filesystem::path(keep) : runFolder / "shots";
  std::filesystem::create_directories(shots);
  return shots;
}

}  // namespace playthrough
