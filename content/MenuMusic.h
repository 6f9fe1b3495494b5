#pragma once

#include "engine/core/Component.h"

/// Starts the front-end music before the menu's first frame.
class MenuMusic : public vb::Component {
protected:
  void Start() override;
};
