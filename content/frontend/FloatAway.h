#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

/// The floating notice's motion: each time its entity is switched on it pops in, rises while it fades, and
/// switches itself off. Runs on real time, so it also plays while the game is paused.
class FloatAway : public vb::Component {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view
  float _seconds = 3.2f;                     ///< from pop-in to gone: long enough to read a sentence twice
  float _rise = 140;                         ///< canvas units it rises over that time

protected:
  void OnEnable() override;
  void Update() override;

private:
  void Apply(float t);
  float _elapsed = 0;
  vb::Vec2 _start;
  bool _placed = false;
};
