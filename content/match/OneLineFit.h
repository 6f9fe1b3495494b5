#pragma once

#include "engine/core/Component.h"

#include <string>

/// Keeps the label on its entity to one line: at `_fontSize`, or smaller so that the text fits the
/// label's width, worked out again whenever the text changes (a clock that turns into a long word).
class OneLineFit : public vb::Component {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view
  float _fontSize = 32;                      ///< the size used when the text fits

protected:
  void LateUpdate() override;

private:
  std::string _fitted; ///< the text last fitted
  bool _done = false;
};
