/*
 * Builds scenes from registered step lists and keeps one of them active. Start makes an empty
 * scene with its steps; Build runs them in one go and BuildInBackground one per call. Both routes
 * end in SwitchTo, which tears the old scene down before the new one wakes. Requests from
 * LoadScene and LoadSceneAsync advance only in Update. Objects under the persistent root stay
 * through switches and go in UnloadAll.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)), root_(SceneObject::Create(name_)) {}

Scene::~Scene() {
  DestroyAll();
}

// Until this runs, nothing under the root is active in the hierarchy, so components added by a
// builder are not woken; waking starts here, over the complete tree.
void Scene::Activate() {
  root_->MarkRoot();
}

void Scene::DestroyAll() {
  if (!root_) return;
  // FinishDestroy takes each child out of the root's list, so the loop needs its own copy.
  std::vector<SceneObject::Ptr> kids = root_->children();
  for (auto& k : kids) k->FinishDestroy();
}

SceneManager::SceneManager() : persistent_(SceneObject::Create("DontDestroyOnLoad")) {
  persistent_->MarkRoot();
}

SceneManager::~SceneManager() {
  UnloadAll();
}

void SceneManager::Register(std::string name, SceneBuilder builder) {
  RegisterSteps(std::move(name), [builder = std::move(builder)](Scene& scene) {
    return SceneSteps{[&scene, builder] { builder(scene); }};
  });
}

void SceneManager::RegisterSteps(std::string name, SceneStepsBuilder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::Start(const std::string& name, std::unique_ptr<Scene>& scene,
                         SceneSteps& steps) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    Log::Error("Scene '" + name + "' is not registered");
    return false;
  }
  scene = std::make_unique<Scene>(name);
  steps = it->second(*scene);
  return true;
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& name) {
  std::unique_ptr<Scene> scene;
  SceneSteps steps;
  if (!Start(name, scene, steps)) return nullptr;
  for (auto& step : steps) step();
  return scene;
}

// The request's frame passes first (progress 0.5); then one step a frame until the scene is
// whole (0.9), where it waits for activation.
void SceneManager::BuildInBackground(SceneLoad& load) {
  if (load.framesBuilding_++ == 0) {
    load.progress_ = 0.5f;
    return;
  }
  if (!load.scene_ && !Start(load.name_, load.scene_, load.steps_)) {
    load.done_ = true;
    load.progress_ = 1;
    return;
  }
  if (load.stepsDone_ < load.steps_.size()) load.steps_[load.stepsDone_++]();
  const size_t total = load.steps_.size();
  // With 4 steps the progress goes 0.6, 0.7, 0.8, 0.9. A scene with no steps gets 0.9 at once,
  // which also avoids dividing by zero.
  load.progress_ = load.stepsDone_ == total
                       ? 0.9f
                       : 0.5f + 0.4f * static_cast<float>(load.stepsDone_) / static_cast<float>(total);
}

void SceneManager::SwitchTo(std::unique_ptr<Scene> next) {
  if (!next) return;
  if (active_) active_->DestroyAll();
  active_ = std::move(next);
  active_->Activate();
}

void SceneManager::LoadScene(const std::string& name) {
  pendingPlain_ = name;
}

void SceneManager::LoadSceneNow(const std::string& name) {
  SwitchTo(Build(name));
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->name_ = name;
  loads_.push_back(load);
  return load;
}

void SceneManager::Update() {
  if (!pendingPlain_.empty()) {
    // Taken and cleared before the switch, so that a LoadScene call made by a hook during it stays
    // pending for the next Update.
    std::string name = std::move(pendingPlain_);
    pendingPlain_.clear();
    SwitchTo(Build(name));
  }
  for (size_t i = 0; i < loads_.size(); ++i) {
    // An own share and an index, as hooks run by SwitchTo may add loads and move the vector's
    // storage.
    auto load = loads_[i];
    if (load->progress_ < 0.9f) {
      BuildInBackground(*load);
      continue;
    }
    if (load->scene_ && load->allowSceneActivation) {
      SwitchTo(std::move(load->scene_));
      load->progress_ = 1;
      load->done_ = true;
    }
  }
  std::erase_if(loads_, [](const auto& l) { return l->done_; });
}

const Scene* SceneManager::held() const {
  for (const auto& load : loads_)
    if (load->scene_ && load->progress_ >= 0.9f) return load->scene_.get();
  return nullptr;
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
  SceneObject* top = &object;
  while (top->parent() && !top->parent()->isRoot()) top = top->parent();
  if (top->parent() == persistent_.get()) return;
  top->SetParent(persistent_.get());
}

void SceneManager::UnloadAll() {
  // Background loads are dropped first and the persistent objects go last; the persistent root
  // itself stays for later use.
  loads_.clear();
  if (active_) active_->DestroyAll();
  active_.reset();
  if (persistent_) {
    std::vector<SceneObject::Ptr> kids = persistent_->children();
    for (auto& k : kids) k->FinishDestroy();
  }
}

}  // namespace engine
