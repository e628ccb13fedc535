#include <gtest/gtest.h>

#include "engine/Engine.h"

using namespace engine;

// Taking an object out from under its parent must not free it behind the
// back of its hooks, routines and tweens: it goes to the top of its scene.
TEST(Reparent, NoParentMeansTheTopOfTheScene) {
  Engine engine;
  engine.scenes().Register("S",
                           [](Scene& s) { s.root().CreateChild("panel").CreateChild("item"); });
  engine.scenes().LoadSceneNow("S");
  Scene& scene = *engine.scenes().active();
  SceneObject* item = scene.Find("panel/item");
  Weak<SceneObject> handle = item->handle();

  item->SetParent(nullptr);
  ASSERT_TRUE(handle);
  EXPECT_EQ(item->parent(), &scene.root());
  EXPECT_EQ(scene.Find("item"), item);
  EXPECT_TRUE(item->activeInHierarchy());

  scene.root().SetParent(nullptr);  // a scene root stays where it is
  EXPECT_EQ(scene.Find("item"), item);
}
