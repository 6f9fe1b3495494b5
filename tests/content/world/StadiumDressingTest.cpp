/*
 * Exercises the stadium dressing that each arena look carries: it is built once its look is shown
 * and drawn, it adds no colliders, and its crowd jumps after goals but not after a touch or a
 * kick-off. Each test calls Open first, which sets up the systems, the arena and a camera, and
 * whose argument decides whether render passes are built. Tests then advance the world frame by
 * frame and read the dressings, which are reached through the arena's settings so that hidden ones
 * are found as well.
 */
#include "content/match/StadiumDressing.h"
#include "content/match/ArenaBuilder.h"
#include "content/match/ArenaLooks.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/match/Arena.h"
#include "game/match/Gameplay_Driving.h"
#include "game/match/MatchEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr double FRAME = 1.0 / 30.0;

/// The arena under a camera, drawn by a null backend that is handed the passes (as a window would be)
/// or none (as a run without a picture).
class Dressing : public ::testing::Test {
protected:
  // Takes the place of SetUp because each test picks its own passes; the world's view flag is kept
  // in step with that choice.
  void Open(vb::NullPasses passes) {
    world.SetHasView(passes == vb::NullPasses::Build);
    render = std::make_unique<vb::RenderSystem>(std::make_unique<vb::NullRenderBackend>(passes));
    world.AddSystem(physics);
    world.AddSystem(*render);
    arena = ArenaBuilder::Build().arena;
    vb::Entity& eye = vb::Entity::Create("Camera");
    eye.transform().SetPosition({0, 20, -70});
    eye.AddComponent<vb::Camera>().farClipPlane = 1200;
  }
  void TearDown() override {
    // Still null if a test never called Open. Members are destroyed in reverse order, so the
    // renderer goes before the world and has to be taken out of it here.
    if (render) world.RemoveSystem(*render);
    world.RemoveSystem(physics);
  }

  /// Every look's dressing, whether shown or not.
  std::vector<StadiumDressing*> Dressings() const {
    // The settings are walked in order, so with one dressing per look the index in this list is
    // the look's index, which the first test relies on.
    std::vector<StadiumDressing*> found;
    for (const ArenaSettings& look : arena->_arenaSettings)
      for (const vb::Ref<vb::Entity>& decoration : look.decorations)
        if (auto* dressing = decoration->GetComponent<StadiumDressing>()) found.push_back(dressing);
    return found;
  }

  size_t Colliders() const { return world.FindAll<vb::Collider>().size(); }

  vb::PhysicsWorld physics;
  vb::World world;
  std::unique_ptr<vb::RenderSystem> render;
  Arena* arena = nullptr;
};

TEST_F(Dressing, EachLookBuildsItsOwnDressingOnceDrawnAndAddsNoCollider) {
  Open(vb::NullPasses::Build);
  // Counted with the arena built but before any dressing is, so a collider added by a later build
  // would change the total.
  const size_t colliders = Colliders();
  ASSERT_EQ(Dressings().size(), static_cast<size_t>(ArenaLooks::LOOK_COUNT));
  for (int look = 0; look < ArenaLooks::LOOK_COUNT; ++look) {
    SCOPED_TRACE(look);
    arena->SetupArena(arena->_arenaSettings[look]);
    world.RunFrame(FRAME);
    const StadiumDressing& shown = *Dressings()[look];
    ASSERT_TRUE(shown.built());
    int crowd = 0;
    for (const StadiumDressing::Piece& piece : shown.pieces()) {
      EXPECT_GT(piece.mesh->triangleCount(), 0);
      // A group number of zero or more marks a piece of the crowd; the comparison adds 1 for such
      // a piece and 0 for the rest.
      crowd += piece.crowdGroup >= 0;
    }
    EXPECT_EQ(crowd, StadiumDressing::CROWD_GROUPS) << "every group of the crowd has spectators";
    // The looks not yet shown are still unbuilt.
    for (int later = look + 1; later < ArenaLooks::LOOK_COUNT; ++later) EXPECT_FALSE(Dressings()[later]->built());
    EXPECT_EQ(Colliders(), colliders);
    for (const vb::Ref<vb::Entity>& decoration : arena->_arenaSettings[look].decorations)
      EXPECT_EQ(decoration->GetComponentInChildren<vb::Collider>(), nullptr) << decoration->name();
  }
}

TEST_F(Dressing, ARunWithoutAPictureBuildsNoDressing) {
  Open(vb::NullPasses::Skip);
  for (int frame = 0; frame < 5; ++frame) world.RunFrame(FRAME);
  for (const StadiumDressing* dressing : Dressings()) EXPECT_FALSE(dressing->built());
}

TEST_F(Dressing, TheCrowdJumpsAfterEachGoalAndOnlyThen) {
  Open(vb::NullPasses::Build);
  Tovi::Gameplay_Driving& director = vb::Entity::Create("Gameplay").AddComponent<Tovi::Gameplay_Driving>();
  const StadiumDressing& dressing = *Dressings().front();
  // The highest any group of the crowd stands over the next second.
  const auto highest = [&dressing] {
    // Samples each group about every 0.05 s for the coming second without running frames, since
    // CrowdLift takes the time as an argument. Starting from 0, the result is never negative.
    float lift = 0;
    for (int group = 0; group < StadiumDressing::CROWD_GROUPS; ++group)
      for (float t = 0; t < 1; t += 0.05f) lift = std::max(lift, dressing.CrowdLift(group, vb::Time::time() + t));
    return lift;
  };
  world.RunFrame(FRAME);
  // The level before any event, against which each row is measured, so movement of a calm crowd is
  // not taken for a cheer.
  const float calm = highest();
  struct Row {
    Tovi::eMatchEvent type;
    bool userTeam;
    bool cheers;
  };
  const Row rows[] = {{Tovi::eMatchEvent::Goal, true, true},
                      {Tovi::eMatchEvent::Goal, false, true},
                      {Tovi::eMatchEvent::Touch, true, false},
                      {Tovi::eMatchEvent::KickOff, false, false}};
  // Each row first runs 8 s, about 240 frames, so a goal's cheer cannot leak into the next row.
  // This matters most for the touch, which follows two goals.
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    // Long enough for the last cheer to have died away.
    for (int frame = 0; frame < 8 / FRAME; ++frame) world.RunFrame(FRAME);
    director.events()->Raise({.type = row.type, .userTeam = row.userTeam});
    world.RunFrame(FRAME);
    // A cheer must rise above calm by more than half the jump height: with calm at 0.1 and a jump
    // of 0.6, above 0.4. Other events may exceed calm only by a rounding margin.
    if (row.cheers)
      EXPECT_GT(highest(), calm + dressing.jumpHeight * 0.5f);
    else
      EXPECT_LE(highest(), calm + 0.001f);
  }
}

} // namespace
