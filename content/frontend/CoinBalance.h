#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vb {
class Label;
}

/// Keeps a label on the ladder's coin balance (for screens built before the ladder).
class CoinBalance : public vb::Component {
public:
  vb::Ref<vb::Label> _label;

protected:
  void LateUpdate() override;

private:
  int _shown = -1;
};
