#include "engine/ui/Slider.h"
#include "engine/ui/Image.h"

#include "UiTestKit.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vb;

namespace {

/// A slider 400 wide at (100, 100) with a stretched fill and a handle, on a canvas of one unit per pixel.
struct SliderRig {
  test::UiRig rig;
  Slider* slider;
  RectTransform* fill;
  RectTransform* handle;
  std::vector<float> heard;

  SliderRig() {
    Canvas& canvas = test::MakeCanvas();
    Entity& entity = test::MakeRect(canvas.transform(), "Slider", {100, 100}, {400, 40}, {0, 0}, {0, 0}).entity();
    entity.AddComponent<Image>();
    fill = &test::MakeRect(entity.transform(), "Fill", {0, 0}, {0, 0});
    fill->entity().AddComponent<Image>();
    handle = &test::MakeRect(entity.transform(), "Handle", {0, 0}, {20, 40});
    handle->entity().AddComponent<Image>();
    slider = &entity.AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->onValueChanged().AddListener([this](float value) { heard.push_back(value); });
    rig.Frame();
  }
};

} // namespace

TEST(SliderDrag, ThePointerSetsTheValueAlongTheTrack) {
  struct Row {
    const char* what;
    SliderDirection direction;
    float min, max;
    bool whole;
    std::vector<float> xs; ///< press at the first, drag through the rest, release at the last
    float value;
  };
  const std::vector<Row> rows = {
      {"press a quarter along", SliderDirection::LeftToRight, 0, 1, false, {200}, 0.25f},
      {"drag on", SliderDirection::LeftToRight, 0, 1, false, {200, 300, 400}, 0.75f},
      {"dragged past the end clamps", SliderDirection::LeftToRight, 0, 1, false, {200, 900}, 1},
      {"dragged past the start clamps", SliderDirection::LeftToRight, 0, 1, false, {400, -50}, 0},
      {"a range of its own", SliderDirection::LeftToRight, 10, 20, false, {300}, 15},
      {"whole numbers round", SliderDirection::LeftToRight, 0, 10, true, {248}, 4},
      {"right to left", SliderDirection::RightToLeft, 0, 1, false, {200}, 0.75f},
  };
  for (const Row& row : rows) {
    SliderRig s;
    s.slider->SetDirection(row.direction);
    s.slider->SetMinValue(row.min);
    s.slider->SetMaxValue(row.max);
    s.slider->SetWholeNumbers(row.whole);
    s.heard.clear();
    s.rig.PointerDown({row.xs.front(), 120});
    for (size_t i = 1; i < row.xs.size(); ++i) s.rig.PointerMove({row.xs[i], 300}); // dragging keeps going off the bar
    s.rig.PointerUp({row.xs.back(), 300});
    EXPECT_FLOAT_EQ(s.slider->value(), row.value) << row.what;
    ASSERT_FALSE(s.heard.empty()) << row.what;
    EXPECT_FLOAT_EQ(s.heard.back(), row.value) << row.what;
    s.rig.PointerMove({150, 120});
    EXPECT_FLOAT_EQ(s.slider->value(), row.value) << row.what << ": released, the pointer no longer drags";
  }
}

TEST(SliderDrag, FillAndHandleFollowTheValue) {
  SliderRig s;
  s.slider->SetValue(0.3f);
  s.rig.Frame();
  EXPECT_EQ(s.fill->anchorMin(), Vec2(0, 0.5f));
  EXPECT_EQ(s.fill->anchorMax(), Vec2(0.3f, 0.5f));
  EXPECT_NEAR(test::WorldRectOf(*s.fill).xMax(), 100 + 0.3f * 400, 1e-3f);
  EXPECT_NEAR(test::WorldRectOf(*s.handle).center().x, 100 + 0.3f * 400, 1e-3f);
  EXPECT_EQ(s.heard, std::vector<float>{0.3f});
  s.slider->SetValueWithoutNotify(0.6f);
  s.slider->SetValue(0.6f);
  EXPECT_EQ(s.heard.size(), 1u) << "no change, no call";

  // With the focus, horizontal moves step the value; vertical ones move the focus as usual.
  s.rig.ui.SetSelected(s.slider);
  s.rig.input.navigateX = 1;
  s.rig.Frame();
  EXPECT_NEAR(s.slider->value(), 0.7f, 1e-6f);
}
