#include "engine/ui/ClipAnimation.h"
#include "engine/ui/ClipEventListener.h"

#include "UiTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vb;

namespace {

/// Plays the part of a message that hides itself when its animation says it is over.
class SelfHidingMessage : public Component, public ClipEventListener {
public:
  int completions = 0;
  void OnClipEvent(std::string_view name) override {
    if (name != "OnMessageComplete") return;
    ++completions;
    entity().SetActive(false);
  }
};

} // namespace

TEST(ClipAnimations, PlayWhenActivatedAndFireEventsAtTheirTimes) {
  test::UiRig rig;
  Canvas& canvas = test::MakeCanvas();
  Entity& message = test::MakeRect(canvas.transform(), "Message", {0, 0}, {300, 80}).entity();
  message.SetActive(false);
  ClipAnimation& clip = message.AddComponent<ClipAnimation>();
  clip.AddTrack({ClipProperty::Scale, {{0, 0}, {0.5f, 1}}});
  clip.AddTrack({ClipProperty::PositionY, {{0, -100}, {0.5f, 0}, {1.0f, 50}}});
  clip.AddEvent(1.0f, "OnMessageComplete");
  clip.AddEvent(0.25f, "Half");
  std::vector<std::string> heard;
  clip.onEvent().AddListener([&](std::string_view name) { heard.emplace_back(name); });
  SelfHidingMessage& listener = message.AddComponent<SelfHidingMessage>();
  ASSERT_FLOAT_EQ(clip.length(), 1.0f);

  message.SetActive(true);
  EXPECT_EQ(message.transform().localScale(), Vec3(0, 0, 1)) << "the first frame applies at once";
  rig.Run(0.26);
  EXPECT_NEAR(message.transform().localScale().x, 0.52f, 1e-4f);
  EXPECT_NEAR(message.GetComponent<RectTransform>()->anchoredPosition().y, -48, 1e-2f);
  EXPECT_EQ(heard, std::vector<std::string>{"Half"});
  rig.Run(0.72);
  EXPECT_EQ(listener.completions, 0) << "not at 0.98 s";
  EXPECT_TRUE(message.activeSelf());
  rig.Run(0.04);
  EXPECT_EQ(listener.completions, 1);
  EXPECT_FALSE(message.activeSelf()) << "the listener hid it";
  EXPECT_EQ(heard, (std::vector<std::string>{"Half", "OnMessageComplete"}));

  message.SetActive(true);
  rig.Run(1.1);
  EXPECT_EQ(listener.completions, 2) << "every activation plays it again";
}

TEST(ClipAnimations, LoopingClipsFireEachRound) {
  test::UiRig rig;
  Entity& blinker = Entity::Create("Blinker");
  ClipAnimation& clip = blinker.AddComponent<ClipAnimation>();
  clip.SetLoop(true);
  clip.AddTrack({ClipProperty::Alpha, {{0, 1}, {0.2f, 0}}});
  clip.AddEvent(0.1f, "Tick");
  clip.Play();
  int ticks = 0;
  clip.onEvent().AddListener([&](std::string_view) { ++ticks; });
  rig.Run(1.01);
  EXPECT_EQ(ticks, 5);
  EXPECT_TRUE(clip.isPlaying());
}
