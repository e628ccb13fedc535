/*
 * Keeps clips by name and plays them as short-lived objects under a shared root. Init loads the
 * clips, reads the sound setting and makes the root. playEffect then adds a child with an sfxCtrl
 * and records its weak handle in sfxs, the list PauseSound and ResumeSound walk. The sfxCtrl calls
 * RemoveEffect when its time is up, just before its object is destroyed.
 */
#include "game/audio/AudioSystem.h"

#include "BuildSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/AssetFolder.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/audio/sfxCtrl.h"
#include "game/data/Storage.h"

std::filesystem::path AudioSystem::musicFolder = engine::AssetFolder() / "music";
AudioSystem AudioSystem::instance;

void AudioSystem::Init() {
  const auto clips = engine::AudioClip::LoadFolder(musicFolder);
  allMusic.clear();
  // Keyed by clip name, so of two clips with the same name the later one stays.
  for (const auto& clip : clips) allMusic[clip->name()] = clip;
  engine::Log::Info("AudioSystem: " + std::to_string(allMusic.size()) + " clips from " +
                    musicFolder.string());
  isSound = Storage::ReadConfig(Storage::TypeSound, "true") == "true";
  instance.sfxGo = MakeRoot().handle();
  instance.sfxs.clear();
}

// Hangs the root under the active scene, or under the persistent root when no scene is active, so
// it shares that parent's lifetime.
engine::SceneObject& AudioSystem::MakeRoot() {
  engine::SceneManager& scenes = engine::Engine::Get().scenes();
  engine::SceneObject& parent = scenes.active() ? scenes.active()->root() : scenes.persistentRoot();
  engine::SceneObject& root = parent.CreateChild("sfx");
  root.rect().anchoredPosition = {0, 0};
  return root;
}

engine::SceneObject& AudioSystem::Root() {
  if (engine::SceneObject* root = instance.sfxGo.get()) return *root;
  // The scene that held the root is gone: its effects went with it.
  std::erase_if(instance.sfxs, [](const auto& go) { return !go; });
  instance.sfxGo = MakeRoot().handle();
  return *instance.sfxGo;
}

// Effects already playing run on; the switch is checked when a new one is asked for.
void AudioSystem::SwitchSound(bool open) {
  isSound = open;
  Storage::WriteConfig(Storage::TypeSound, open ? "true" : "false");
}

void AudioSystem::PlayOneShotEffect(const std::string& sound) {
  if (!isSound) return;
  playEffect(sound);
}

void AudioSystem::playEffect(const std::string& sound) {
  if (!isSound) return;
  engine::SceneObject& go = Root().CreateChild("");
  go.rect().anchoredPosition = {0, 0};
  auto& ctrl = go.AddComponent<sfxCtrl>();
  // An unknown name leaves sfx null, and the sfxCtrl then ends itself on its first frame.
  auto it = allMusic.find(sound);
  if (it != allMusic.end()) ctrl.sfx = it->second;
  instance.sfxs.push_back(go.handle());
}

void AudioSystem::RemoveEffect(engine::SceneObject* GO) {
  auto& list = instance.sfxs;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == GO) {
      // The erase invalidates the iterator, so the loop must stop here.
      list.erase(it);
      return;
    }
}

void AudioSystem::PauseSound() {
  if (!isSound) return;
  for (const auto& go : instance.sfxs)
    if (go)
      if (auto* ctrl = go->GetComponent<sfxCtrl>()) ctrl->PauseSfx();
}

void AudioSystem::ResumeSound() {
  if (!isSound) return;
  for (const auto& go : instance.sfxs)
    if (go)
      if (auto* ctrl = go->GetComponent<sfxCtrl>()) ctrl->ResumeSfx();
}
