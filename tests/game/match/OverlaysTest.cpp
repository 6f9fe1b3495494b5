#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/match/Message.h"
#include "game/match/ScoreBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// A score box with three markers, each carrying an image.
struct ScoreBoxScene {
  vb::World world;
  ScoreBox* box = nullptr;

  ScoreBoxScene() {
    vb::Entity& root = vb::Entity::Create("Box");
    box = &root.AddComponent<ScoreBox>();
    for (int i = 0; i < 3; ++i) {
      vb::Entity& marker = vb::Entity::Create("Marker", &root.transform());
      marker.AddComponent<vb::Image>();
      box->_scoreIndicators.emplace_back(marker);
    }
    root.SetActive(false);
  }
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (const auto& marker : box->_scoreIndicators) shown.push_back(marker->activeSelf());
    return shown;
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 0.02) world.RunFrame(0.02);
  }
};

TEST(ScoreBoxTest, ShowsOneMarkerPerGoalUpToItsMarkers) {
  struct Row {
    int goals;
    std::vector<bool> shown;
  };
  for (const Row& row :
       {Row{0, {false, false, false}}, Row{2, {true, true, false}}, Row{3, {true, true, true}}, Row{5, {true, true, true}}}) {
    ScoreBoxScene scene;
    scene.box->ShowScore(row.goals);
    EXPECT_TRUE(scene.box->entity().activeSelf());
    EXPECT_EQ(scene.Shown(), row.shown) << row.goals << " goals";
  }
}

TEST(ScoreBoxTest, APopUpHidesItselfAfterItsTimeEvenWhenASecondOneCameLater) {
  ScoreBoxScene scene;
  scene.box->SetColor({1, 0, 0, 1});
  EXPECT_EQ(scene.box->_scoreIndicators[1]->GetComponent<vb::Image>()->color(), vb::Color(1, 0, 0, 1));
  scene.box->ShowScore(1);
  scene.Run(1.5);
  scene.box->ShowScore(2);
  scene.Run(1.5); // 3 s after the first: its hide has run
  EXPECT_FALSE(scene.box->entity().activeSelf()) << "the first pop-up cuts the second short";
}

TEST(MessageTest, ANewMessageReplacesOneStillShowingAndPlaysItsWholeAnimation) {
  vb::World world;
  vb::Entity& root = vb::Entity::Create("Message");
  Tovi::Message& message = root.AddComponent<Tovi::Message>();
  message._text = vb::Entity::Create("Text", &root.transform()).AddComponent<vb::Label>();
  message._imagesToTint.emplace_back(vb::Entity::Create("Back", &root.transform()).AddComponent<vb::Image>());
  vb::ClipAnimation& clip = root.AddComponent<vb::ClipAnimation>();
  clip.AddEvent(1, "OnMessageComplete");
  clip.onEvent().AddListener([&message](std::string_view) { message.OnMessageComplete(); });
  root.SetActive(false);

  message.ShowMessage("GOAL!", {0, 0, 1, 1});
  for (int frame = 0; frame < 40; ++frame) world.RunFrame(0.02);
  message.ShowMessage("VICTORY!", {1, 0, 0, 1});
  EXPECT_EQ(message._text->text(), "VICTORY!");
  EXPECT_EQ(message._imagesToTint[0]->color(), vb::Color(1, 0, 0, 1));
  for (int frame = 0; frame < 40; ++frame) world.RunFrame(0.02);
  EXPECT_TRUE(root.activeSelf()) << "0.8 s into the replacing message";
  for (int frame = 0; frame < 15; ++frame) world.RunFrame(0.02);
  EXPECT_FALSE(root.activeSelf()) << "its animation's end hides it";
}

} // namespace
