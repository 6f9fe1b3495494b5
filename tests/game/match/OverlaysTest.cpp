#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/match/Message.h"
#include "game/match/NameOverlay.h"
#include "game/match/ScoreBox.h"

#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

/// A name tag over a target in front of a camera on a 1280 x 720 screen, with one hint it keeps clear of.
struct NameTagScene {
  vb::World world;
  NameOverlay* tag = nullptr;
  vb::CanvasGroup* look = nullptr;
  vb::Entity* hintPage = nullptr;
  vb::Transform* target = nullptr;

  vb::Camera* camera = nullptr;

  NameTagScene() {
    vb::Screen::SetSize(1280, 720);
    vb::Entity& cameraEntity = vb::Entity::Create("Camera");
    camera = &cameraEntity.AddComponent<vb::Camera>();
    target = &vb::Entity::Create("Car").transform();
    vb::Entity& canvas = vb::Entity::Create("Canvas");
    canvas.AddComponent<vb::Canvas>().SetReferenceResolution({1280, 720});
    vb::Entity& root = vb::Entity::Create("Tag", &canvas.transform());
    vb::RectTransform::On(root).Place({0, 0}, {0, 0}, {}, {500, 80}, {0.5f, 0});
    tag = &root.AddComponent<NameOverlay>();
    tag->_cam = *camera;
    tag->_yOffset = 0;
    vb::Entity& lookEntity = vb::Entity::Create("Look", &root.transform());
    vb::RectTransform::On(lookEntity).Place({0, 0}, {1, 1}, {}, {});
    look = &lookEntity.AddComponent<vb::CanvasGroup>();
    tag->_look = *look;
    vb::Entity& name = vb::Entity::Create("Name", &lookEntity.transform());
    vb::RectTransform::On(name).Place({0, 0}, {1, 1}, {}, {});
    name.AddComponent<vb::Label>().SetFontSize(40);
    // A hint page across the screen's middle, a band 100 pixels high.
    hintPage = &vb::Entity::Create("Hint Page", &canvas.transform());
    vb::RectTransform::On(*hintPage).Place({0, 0}, {1, 1}, {}, {});
    vb::Entity& hint = vb::Entity::Create("Hint", &hintPage->transform());
    vb::RectTransform& hintRect = vb::RectTransform::On(hint);
    hintRect.Place({0.1f, 0.5f}, {0.9f, 0.5f}, {}, {0, 100});
    tag->_keepClearOf.emplace_back(hintRect);
    tag->Init(*target, "Nina", vb::Color::white());
  }
};

TEST(NameOverlayTest, FadesWithDistanceAndVanishesOverAShownHint) {
  struct Row {
    const char* what;
    vb::Vec3 target; ///< the camera looks along +z from the origin
    bool hintShown;
    float alpha;
  };
  const Row rows[] = {
      {"near, below the hint", {0, -3, 10}, true, 1},
      {"at the near distance", {0, -6, 20}, true, 1},
      {"a little past halfway to the far distance", {0, -12, 40}, true, 0.62f},
      {"beyond the far distance", {0, -30, 100}, true, 0.3f},
      {"on the hint while it shows", {0, 0, 10}, true, 0},
      {"on the hint while it is hidden", {0, 0, 10}, false, 1},
  };
  for (const Row& row : rows) {
    NameTagScene scene;
    scene.hintPage->SetActive(row.hintShown);
    scene.target->SetPosition(row.target);
    scene.world.RunFrame(0.02);
    EXPECT_NEAR(scene.look->alpha(), row.alpha, 0.02f) << row.what;
  }
}

TEST(NameOverlayTest, ANameAtItsViewsEdgeStaysInsideTheView) {
  struct Row {
    const char* what;
    vb::Vec2 point; ///< where the target shows on the screen, pixels
    bool shown;
  };
  // The left of two views side by side, parted at x = 640.
  const vb::Rect view{0, 0, 640, 720};
  const Row rows[] = {
      {"in the view's middle", {320, 300}, true},         {"beside the divider", {630, 300}, true},
      {"at the view's left edge", {5, 300}, true},        {"under the view's top edge", {320, 715}, true},
      {"in the corner by the divider", {636, 716}, true}, {"just past the divider, in the other view", {660, 300}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    NameTagScene scene;
    scene.hintPage->SetActive(false);
    scene.camera->rect = {0, 0, 0.5f, 1};
    scene.target->SetPosition(scene.camera->ScreenToWorldPoint({row.point.x, row.point.y, 10}));
    scene.world.RunFrame(0.02);
    EXPECT_EQ(scene.look->alpha() > 0, row.shown);
    if (!row.shown) continue;
    const vb::Rect text = scene.tag->TextRect();
    ASSERT_GT(text.width, 0);
    EXPECT_GE(text.x, view.x - 0.5f);
    EXPECT_LE(text.xMax(), view.xMax() + 0.5f);
    EXPECT_GE(text.y, view.y - 0.5f);
    EXPECT_LE(text.yMax(), view.yMax() + 0.5f);
    // As close to its car as the view allows: it moves only as far as the edge needs.
    const float leftOver =
        std::max(view.x - (row.point.x - text.width / 2), 0.0f) + std::max(row.point.x + text.width / 2 - view.xMax(), 0.0f);
    EXPECT_NEAR(text.center().x, row.point.x, leftOver + 0.5f);
  }
}

} // namespace
