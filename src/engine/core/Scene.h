#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  const std::string& name() const { return name_; }
  SceneObject& root() { return *root_; }
  const SceneObject& root() const { return *root_; }
  // An object by its path from the scene root ("Canvas/GamePanel/labNow").
  SceneObject* Find(std::string_view path) const { return root_->Find(path); }
  SceneObject* FindDeep(std::string_view name) const { return root_->FindDeep(name); }
  void Activate();
  void DestroyAll();

 private:
  std::string name_;
  SceneObject::Ptr root_;
};

using SceneBuilder = std::function<void(Scene&)>;
// A scene built in steps, run in order. A background load runs one step a frame, so no frame
// carries a large scene's whole build; a plain load runs them all at once.
using SceneSteps = std::vector<std::function<void()>>;
using SceneStepsBuilder = std::function<SceneSteps(Scene&)>;

// A background scene load: builds the scene (a step a frame), then holds it at progress 0.9
// until activation is allowed.
class SceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = false;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  int framesBuilding_ = 0;
  std::unique_ptr<Scene> scene_;
  SceneSteps steps_;
  size_t stepsDone_ = 0;
  std::string name_;
};

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();
  void Register(std::string name, SceneBuilder builder);
  void RegisterSteps(std::string name, SceneStepsBuilder builder);
  bool Has(const std::string& name) const { return builders_.count(name) != 0; }

  // Replaces the active scene at the start of the next frame.
  void LoadScene(const std::string& name);
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  // Builds and activates at once (start-up and tests).
  void LoadSceneNow(const std::string& name);

  Scene* active() const { return active_.get(); }
  // A scene built in the background and held back from activating, if any: a platform may
  // make ready what it will show (its pictures) meanwhile.
  const Scene* held() const;
  SceneObject& persistentRoot() { return *persistent_; }
  // Moves a top-level object out of its scene so that scene changes keep it.
  void DontDestroyOnLoad(SceneObject& object);

  void Update();  // frame start: loads and switches
  // A scene is being loaded or switched to.
  bool busy() const { return !pendingPlain_.empty() || !loads_.empty(); }
  void UnloadAll();

 private:
  std::unique_ptr<Scene> Build(const std::string& name);
  // The empty scene and its steps; false, with one log line, for a scene not registered.
  bool Start(const std::string& name, std::unique_ptr<Scene>& scene, SceneSteps& steps);
  void BuildInBackground(SceneLoad& load);
  void SwitchTo(std::unique_ptr<Scene> next);

  std::unordered_map<std::string, SceneStepsBuilder> builders_;
  std::unique_ptr<Scene> active_;
  SceneObject::Ptr persistent_;
  std::string pendingPlain_;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
};

}  // namespace engine
