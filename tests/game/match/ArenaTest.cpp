/*
 * Checks how an Arena picks a look for a level and how it paints that look onto the scene. The
 * fixture builds a bare arena with three looks, each with its own floor material, so ShownLook can
 * name the applied look by comparing material pointers. Three tests go through SetupArenaForLevel
 * and its index table, covering a level inside the table, a level past its end and a table that
 * leads nowhere. The painting test hands looks straight to SetupArena and checks materials,
 * colours and decorations after each switch.
 */
#include "game/match/Arena.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

/// An arena with three looks told apart by their floor materials, and one decoration each.
class ArenaDressing : public ::testing::Test {
protected:
  void SetUp() override {
    vb::Entity& root = vb::Entity::Create("Arena");
    arena = &root.AddComponent<Arena>();
    floor = &vb::Entity::Create("Floor").AddComponent<vb::MeshRenderer>();
    arena->_groundRenderer = floor;
    arena->_boardsMaterial = vb::Material::Create(vb::ShaderKind::Lit);
    arena->_boosterMaterial = vb::Material::Create(vb::ShaderKind::Unlit);
    for (int k = 0; k < 3; ++k) {
      ArenaSettings look;
      look.groundMaterial = vb::Material::Create(vb::ShaderKind::Lit);
      // One channel of each colour depends on k, so a colour taken from the wrong look fails the
      // comparison: look 2 has ground red 0.2, board green 0.2 and booster green 0.4.
      look.groundColor = {0.1f * static_cast<float>(k), 0.5f, 0.2f, 1};
      look.boardColor = {0.3f, 0.1f * static_cast<float>(k), 0.9f, 1};
      look.boosterColor = {1, 0.2f * static_cast<float>(k), 0.1f, 1};
      look.decorations.push_back(&vb::Entity::Create("Decoration " + std::to_string(k)));
      arena->_arenaSettings.push_back(look);
    }
    // The position is the level and the value is an index into _arenaSettings. No entry equals its
    // position, so using the level directly as the look would fail in every row.
    arena->_arenaIdxByLevel = {2, 0, 1};
  }

  /// Which look the floor shows now.
  int ShownLook() const {
    for (int k = 0; k < 3; ++k)
      if (floor->sharedMaterial() == arena->_arenaSettings[k].groundMaterial) return k;
    // No look's material is on the floor; -1 equals no expected look, so the comparison fails
    // instead of passing by chance.
    return -1;
  }

  vb::World world;
  Arena* arena = nullptr;
  vb::MeshRenderer* floor = nullptr;
};

TEST_F(ArenaDressing, FirstMatchesFollowTheTableAndSayWhichLookTheyPicked) {
  // The number after "picked" is the position in the table, not the look: level 0 shows look 2 but
  // logs "picked 0".
  const struct {
    int level, look;
    const char* line;
  } rows[] = {{0, 2, "Choosing Arena - Level: 0picked 0"},
              {1, 0, "Choosing Arena - Level: 1picked 1"},
              {2, 1, "Choosing Arena - Level: 2picked 2"}};
  for (const auto& row : rows) {
    vb::LogCapture log;
    arena->SetupArenaForLevel(row.level);
    EXPECT_EQ(ShownLook(), row.look) << row.level;
    EXPECT_TRUE(log.Contains(row.line)) << row.line;
  }
}

TEST_F(ArenaDressing, LaterMatchesDrawFromTheTableWithRepeatsWeighted) {
  // Look 1 holds two of the four entries, so an even draw over positions gives it 2/4 = 0.5 and
  // the other two 1/4 each.
  arena->_arenaIdxByLevel = {2, 0, 1, 1};
  // A fixed seed makes the 4000 draws repeatable, so the 0.03 tolerance cannot fail now and then.
  vb::Random::InitState(5);
  std::map<int, int> counts;
  constexpr int DRAWS = 4000;
  for (int k = 0; k < DRAWS; ++k) {
    vb::LogCapture log;
    // Levels run from 4 to 53, all past the last table position, 3.
    arena->SetupArenaForLevel(4 + k % 50);
    ASSERT_TRUE(log.Contains("Chooseing Random Arena - Level: " + std::to_string(4 + k % 50)));
    counts[ShownLook()]++;
  }
  EXPECT_NEAR(counts[1] / double(DRAWS), 0.5, 0.03);
  EXPECT_NEAR(counts[0] / double(DRAWS), 0.25, 0.03);
  EXPECT_NEAR(counts[2] / double(DRAWS), 0.25, 0.03);
}

TEST_F(ArenaDressing, ALookPaintsTheSharedMaterialsAndShowsOnlyItsDecorations) {
  vb::Entity& shared = vb::Entity::Create("Shared Flags");
  vb::Entity& untouched = vb::Entity::Create("Untouched");
  untouched.SetActive(false);
  arena->_arenaSettings[0].decorations.push_back(&shared);
  // Looks 0 and 2 share this decoration and look 1 lacks it. In the order 1, 2, 0 it must go off,
  // come on and stay on, so hiding another look's decorations must not hide one the new look also
  // owns.
  arena->_arenaSettings[2].decorations.push_back(&shared);
  for (int k : {1, 2, 0}) {
    SCOPED_TRACE(k);
    const ArenaSettings& look = arena->_arenaSettings[k];
    arena->SetupArena(look);
    EXPECT_EQ(ShownLook(), k);
    EXPECT_EQ(arena->_groundMaterial, look.groundMaterial);
    EXPECT_EQ(look.groundMaterial->color(), look.groundColor);
    EXPECT_EQ(arena->_boardsMaterial->color(), look.boardColor);
    EXPECT_EQ(arena->_boosterMaterial->color(), look.boosterColor);
    // The tint keeps the booster's red, green and blue but has alpha 0.25, although the look's own
    // alpha is 1.
    EXPECT_EQ(arena->_boosterMaterial->GetColor("_TintColor"),
              vb::Color(look.boosterColor.r, look.boosterColor.g, look.boosterColor.b, 0.25f));
    for (int d = 0; d < 3; ++d) EXPECT_EQ(arena->_arenaSettings[d].decorations[0]->activeSelf(), d == k);
    EXPECT_EQ(shared.activeSelf(), k != 1);
    EXPECT_FALSE(untouched.activeSelf());
  }
}

TEST_F(ArenaDressing, ABrokenTableKeepsTheCurrentLook) {
  arena->SetupArena(arena->_arenaSettings[1]);
  // Index 7 points past the three looks, so the look set directly above has to stay.
  arena->_arenaIdxByLevel = {7};
  vb::LogCapture log;
  arena->SetupArenaForLevel(0);
  EXPECT_EQ(ShownLook(), 1);
  // With an empty table, level 3 has no entry of its own and nothing to draw from either.
  arena->_arenaIdxByLevel.clear();
  arena->SetupArenaForLevel(3);
  EXPECT_EQ(ShownLook(), 1);
}

} // namespace
