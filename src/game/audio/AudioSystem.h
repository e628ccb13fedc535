#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Weak.h"

namespace engine {
class AudioClip;
class SceneObject;
}  // namespace engine

// Sound effects by name. Each effect gets a short-lived object of its own under
// the "sfx" root, whose sfxCtrl plays the clip and removes the object again.
class AudioSystem {
 public:
  static inline bool isSound = true;
  static inline std::map<std::string, std::shared_ptr<engine::AudioClip>> allMusic;
  // Where the "music/" clips are read from; tests point it at their own clips.
  static std::filesystem::path musicFolder;
  static AudioSystem instance;

  engine::Weak<engine::SceneObject> sfxGo;
  std::vector<engine::Weak<engine::SceneObject>> sfxs;

  static void Init();
  static void SwitchSound(bool open);
  static void PlayOneShotEffect(const std::string& sound);
  static void playEffect(const std::string& sound);
  static void RemoveEffect(engine::SceneObject* GO);
  static void PauseSound();
  static void ResumeSound();

 private:
  static engine::SceneObject& MakeRoot();
  static engine::SceneObject& Root();
};
