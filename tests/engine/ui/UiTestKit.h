#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/UiInput.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <string>

namespace vb::test {

/// A world with an interface system that draws into its own list and reads its own input.
/// Members are declared in teardown order: the world goes first.
struct UiRig {
  DrawList2D overlay;
  UiInput input;
  UiSystem ui{&overlay, &input};
  World world;

  explicit UiRig(int screenWidth = 1280, int screenHeight = 720, bool hasView = true) {
    world.SetHasView(hasView);
    Screen::SetSize(screenWidth, screenHeight);
    world.AddSystem(ui);
  }

  /// Runs a frame with fresh one-frame input; the overlay holds that frame's picture afterwards.
  void Frame() {
    overlay.Clear();
    world.RunFrame(0.02);
    input.BeginFrame();
  }
  /// Runs frames for about `seconds`.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.02) Frame();
  }
  /// Pointer down and up at a screen point in one frame each.
  void Tap(const Vec2& point) {
    PointerDown(point);
    PointerUp(point);
  }
  void PointerDown(const Vec2& point) {
    input.pointerPosition = point;
    input.pointerDown = input.pointerPressed = true;
    Frame();
  }
  void PointerMove(const Vec2& point) {
    input.pointerPosition = point;
    Frame();
  }
  void PointerUp(const Vec2& point) {
    input.pointerPosition = point;
    input.pointerDown = false;
    input.pointerReleased = true;
    Frame();
  }
};

/// A root canvas; a zero reference resolution keeps one canvas unit per pixel.
inline Canvas& MakeCanvas(const Vec2& referenceResolution = {0, 0}, float match = 0, int sortingOrder = 0) {
  Entity& entity = Entity::Create("Canvas");
  Canvas& canvas = entity.AddComponent<Canvas>();
  canvas.SetReferenceResolution(referenceResolution);
  canvas.SetMatchWidthOrHeight(match);
  canvas.SetSortingOrder(sortingOrder);
  return canvas;
}

/// A child rectangle with its anchors at one point.
inline RectTransform& MakeRect(Transform& parent, const std::string& name, const Vec2& position, const Vec2& size,
                               const Vec2& anchor = {0.5f, 0.5f}, const Vec2& pivot = {0.5f, 0.5f}) {
  Entity& entity = Entity::Create(name, &parent);
  RectTransform& rect = entity.AddComponent<RectTransform>();
  rect.Place(anchor, anchor, position, size, pivot);
  return rect;
}

/// Lower-left and upper-right world corners.
inline Rect WorldRectOf(const RectTransform& rect) {
  Vec3 corners[4];
  rect.GetWorldCorners(corners);
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

} // namespace vb::test
