#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TransitionAnimator.h"

#include "UiTestKit.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vb;

namespace {

/// A panel with a button filling it, with its transitions set to one kind.
struct Panel {
  test::UiRig rig;
  Entity* panel;
  Button* button;
  TransitionAnimator* animator;
  int clicks = 0;

  explicit Panel(TransitionKind kind) {
    Canvas& canvas = test::MakeCanvas({1920, 1080});
    panel = &test::MakeRect(canvas.transform(), "Panel", {0, 0}, {600, 400}).entity();
    panel->AddComponent<Image>();
    animator = &panel->AddComponent<TransitionAnimator>();
    animator->SetShow({kind, 0.25f, EaseType::OutQuad});
    animator->SetHide({kind, 0.25f, EaseType::InQuad});
    Entity& face = test::MakeRect(panel->transform(), "Face", {0, 0}, {600, 400}).entity();
    face.AddComponent<Image>();
    button = &face.AddComponent<Button>();
    button->onClick().AddListener([this] { ++clicks; });
    rig.Frame();
  }

  /// True when some triangle of the last frame shows on screen.
  bool Visible() const {
    const auto& v = rig.overlay.vertices();
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
      const Vec2 min = Vec2::Min(v[q].position, v[q + 2].position);
      const Vec2 max = Vec2::Max(v[q].position, v[q + 2].position);
      const bool onScreen = max.x > 0 && max.y > 0 && min.x < Screen::width() && min.y < Screen::height();
      if (v[q].color.a > 0 && max.x - min.x > 0.5f && max.y - min.y > 0.5f && onScreen) return true;
    }
    return false;
  }
};

const Vec2 CENTRE{640, 360};

} // namespace

TEST(Transitions, HideLeavesTheEntityActiveButInvisibleAndShowRestoresIt) {
  for (TransitionKind kind : {TransitionKind::Fade, TransitionKind::Scale, TransitionKind::SlideFromLeft,
                              TransitionKind::SlideFromRight, TransitionKind::SlideFromTop, TransitionKind::SlideFromBottom}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Panel p(kind);
    const Rect shownRect = test::WorldRectOf(*p.panel->GetComponent<RectTransform>());
    ASSERT_TRUE(p.Visible());
    int hidden = 0;
    TransitionAnimator::TransitionOut(*p.panel, [&] { ++hidden; });
    p.rig.Run(0.24);
    EXPECT_EQ(hidden, 0) << "not before its duration";
    EXPECT_TRUE(p.Visible());
    p.rig.Run(0.04);
    EXPECT_EQ(hidden, 1);
    p.rig.Run(0.5);
    EXPECT_EQ(hidden, 1) << "once";
    EXPECT_TRUE(p.panel->activeSelf());
    EXPECT_TRUE(p.animator->isHidden());
    EXPECT_FALSE(p.Visible());
    p.rig.Tap(CENTRE);
    EXPECT_EQ(p.clicks, 0) << "a hidden panel lets the pointer through";

    int shown = 0;
    TransitionAnimator::TransitionIn(*p.panel, [&] { ++shown; });
    p.rig.Frame();
    EXPECT_LT(p.animator->visibility(), 0.5f) << "a show starts from the hidden state";
    p.rig.Run(0.3);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(p.Visible());
    const Rect back = test::WorldRectOf(*p.panel->GetComponent<RectTransform>());
    EXPECT_EQ(back.position(), shownRect.position());
    EXPECT_EQ(back.size(), shownRect.size());
    p.rig.Tap(CENTRE);
    EXPECT_EQ(p.clicks, 1);
  }
}

TEST(Transitions, ANewTransitionReplacesTheRunningOneAndDropsItsCallback) {
  Panel p(TransitionKind::Fade);
  int hidden = 0, shown = 0;
  TransitionAnimator::TransitionOut(*p.panel, [&] { ++hidden; });
  p.rig.Run(0.1);
  TransitionAnimator::TransitionIn(*p.panel, [&] { ++shown; });
  p.rig.Run(1);
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(shown, 1);
  EXPECT_FLOAT_EQ(p.panel->GetComponent<CanvasGroup>()->alpha(), 1.0f);
}

TEST(Transitions, InactiveEntitiesAndDeactivation) {
  Panel p(TransitionKind::Scale);
  p.panel->SetActive(false);
  int hidden = 0;
  TransitionAnimator::TransitionOut(*p.panel, [&] { ++hidden; });
  EXPECT_EQ(hidden, 1) << "an inactive entity is hidden at once";
  EXPECT_FALSE(p.panel->activeSelf());

  int shown = 0;
  TransitionAnimator::TransitionIn(*p.panel, [&] { ++shown; });
  EXPECT_TRUE(p.panel->activeSelf()) << "a show activates the entity";
  EXPECT_EQ(p.panel->transform().localScale(), Vec3::zero()) << "snapped to hidden";
  p.rig.Run(0.1);
  p.panel->SetActive(false);
  p.rig.Run(0.5);
  EXPECT_EQ(shown, 0) << "deactivation drops the callback";
  p.panel->SetActive(true);
  p.rig.Frame();
  EXPECT_EQ(p.panel->transform().localScale(), Vec3::one());
  EXPECT_TRUE(p.Visible());

  // An entity without an animator gets the default one.
  Entity& bare = test::MakeRect(p.panel->transform(), "Bare", {0, 0}, {10, 10}).entity();
  int bareHidden = 0;
  TransitionAnimator::TransitionOut(bare, [&] { ++bareHidden; });
  p.rig.Run(0.3);
  EXPECT_EQ(bareHidden, 1);
  EXPECT_FLOAT_EQ(bare.GetComponent<CanvasGroup>()->alpha(), 0.0f);
}
