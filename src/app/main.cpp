/*
 * Starts the desktop game and returns its exit code. Options and script are dealt with first, so a
 * mistake there ends the run before a window opens. Then come the platform, the backend, the
 * engine that owns it, and SetUpGame, which loads the first scene; the game loop runs last, fed by
 * a script runner if there is a script.
 */
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "BuildSettings.h"
#include "GameSetup.h"
#include "ProgramOptions.h"
#include "engine/Engine.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/script/ScriptParser.h"
#include "engine/script/ScriptRunner.h"
#include "engine/script/ScriptSource.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/GameLoop.h"
#include "platform/desktop/MixerAudioDevice.h"
#include "platform/desktop/SdlBackend.h"

namespace {

// Both codes are promised in the text of ProgramOptions::Usage.
constexpr int kBadUsage = 2;
constexpr int kNoWindow = 1;

// Headless runs keep silent time; a desktop without a sound output does too.
std::shared_ptr<engine::AudioDevice> OpenAudio(engine::Engine& engine, bool headless) {
  if (!headless)
    if (auto mixer = engine::MixerAudioDevice::Open()) return mixer;
  if (!headless) engine::Log::Info("Audio: no sound output; sounds keep time silently");
  return std::make_shared<engine::SilentAudioDevice>(
      [&engine] { return engine.time().unscaledTime(); });
}

// The script is read in full, and every line checked, before anything runs.
bool LoadScript(const std::string& name, std::optional<engine::ScriptSource>& out) {
  if (name.empty()) return true;
  if (name == "-") {
    // Standard input does not go through ParseFile here; an error the source holds is printed
    // after the loop has ended.
    out.emplace(std::cin, "-");
    return true;
  }
  std::vector<engine::ScriptCommand> commands;
  std::string error;
  if (!engine::ScriptParser::ParseFile(name, commands, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  out.emplace(std::move(commands));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ProgramOptions options;
  std::string error;
  if (!ProgramOptions::Parse({argv + 1, argv + argc}, options, error)) {
    std::fprintf(stderr, "hexdots: %s\nTry \"hexdots --help\".\n", error.c_str());
    return kBadUsage;
  }
  if (options.help) {
    std::fputs(ProgramOptions::Usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s %s\n", build::kProductName, build::kVersion);
    return 0;
  }
  std::optional<engine::ScriptSource> script;
  if (!LoadScript(options.script, script)) return kBadUsage;

  // Static, so the installed pointer stays good until the program exits, past the engine and
  // everything else local to main.
  static engine::DesktopPlatform platform;
  engine::InstallPlatform(&platform);
  engine::SdlBackend::Settings settings;
  settings.headless = options.headless;
  settings.drawEveryFrame = !options.headless;
  using Choice = engine::SdlBackend::RendererChoice;
  // Parse lets only three names through, so the last branch means "auto".
  settings.renderer = options.renderer == "gpu"        ? Choice::Gpu
                      : options.renderer == "software" ? Choice::Software
                                                       : Choice::Auto;
  // The same folder choice as SetUpGame makes for the preferences, so --data-dir moves both.
  settings.probeKeptIn =
      options.dataDir.value_or(engine::Prefs::DefaultFolder()) / "renderer-probe.txt";
  auto backend = engine::SdlBackend::Create(settings);
  if (!backend) {
    std::fprintf(stderr, "hexdots: cannot open a window; --headless runs without one\n");
    return kNoWindow;
  }
  // Taken before the pointer is moved away. The engine then owns the backend, so this reference is
  // good only as long as the engine lives.
  engine::SdlBackend& screen = *backend;
  engine::Engine engine(std::move(backend));
  SetUpGame(engine, options, OpenAudio(engine, options.headless));

  // Declared after the script, engine and screen it works with, so it is destroyed before them.
  std::optional<engine::ScriptRunner> runner;
  if (script) runner.emplace(engine, *script, &screen, std::cout);
  engine::GameLoop loop(engine, screen, {options.headless, options.frames},
                        runner ? &*runner : nullptr);
  int code = loop.Run();
  // Only prints the script's error; the exit code is whatever the loop returned.
  if (script && !script->error().empty()) std::fprintf(stderr, "%s\n", script->error().c_str());
  return code;
}
