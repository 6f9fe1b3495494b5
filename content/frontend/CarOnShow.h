#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vb {
class Label;
}

/// Keeps a label on the name of the car the front end has on show.
class CarOnShow : public vb::Component {
public:
  vb::Ref<vb::Label> _label;

protected:
  void LateUpdate() override;

private:
  int _shownIdx = -2; ///< the car whose name the label holds (-2: none yet)
};
