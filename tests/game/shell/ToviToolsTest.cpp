#include "game/shell/ToviTools.h"
#include "game/shell/EntityExtension.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TransitionAnimator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// root → a (inactive) → a1; root → b.
struct Tree {
  vb::Entity& root = vb::Entity::Create("root");
  vb::Entity& a = vb::Entity::Create("a", &root.transform());
  vb::Entity& a1 = vb::Entity::Create("a1", &a.transform());
  vb::Entity& b = vb::Entity::Create("b", &root.transform());
  Tree() { a.SetActive(false); }
  std::vector<int> Layers() const { return {root.layer(), a.layer(), a1.layer(), b.layer()}; }
};

} // namespace

TEST(ToviTools, LayersOfWholeTrees) {
  vb::World world;
  Tree tree;
  ToviTools::SetAllChildLayers(tree.root, 5);
  EXPECT_EQ(tree.Layers(), (std::vector<int>{5, 5, 5, 5})) << "inactive children too";
  EntityExtension::SetLayer(tree.a, 3, false);
  EXPECT_EQ(tree.Layers(), (std::vector<int>{5, 3, 5, 5}));
  EntityExtension::SetLayer(tree.root, 7, true);
  EXPECT_EQ(tree.Layers(), (std::vector<int>{7, 7, 7, 7}));
}

TEST(ToviTools, TransitionOutHidesButKeepsTheEntityActive) {
  vb::World world;
  vb::Entity& row = vb::Entity::Create("row");
  row.AddComponent<vb::TransitionAnimator>().SetHide({vb::TransitionKind::Fade, 0.1f, vb::EaseType::Linear});
  ToviTools::TransitionOut(row);
  for (int i = 0; i < 10; ++i) world.RunFrame(0.02);
  EXPECT_TRUE(row.activeSelf());
  EXPECT_FLOAT_EQ(row.GetComponent<vb::CanvasGroup>()->alpha(), 0.0f);
}
