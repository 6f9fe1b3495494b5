#pragma once

#include "engine/core/Component.h"

/// Removes its entity a set time of game time after its first frame.
class DestroyInSecs : public vb::Component {
public:
  float delay = 3; ///< seconds of game time before the entity is destroyed

protected:
  void Start() override;
};
