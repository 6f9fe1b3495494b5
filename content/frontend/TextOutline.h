#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace vb {
class Label;
}

/// Bold outlined text over the 3D scene: the label on this entity holds the text (and is drawn clear), and
/// copies of it below draw a dark outline ring and the bright face. Whatever sets the label's text sets all
/// of them: the copies follow it once a frame, before the interface is drawn.
class TextOutline : public vb::Component {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view
  std::vector<vb::Ref<vb::Label>> _outline;  ///< the dark copies, each shifted a little
  std::vector<vb::Ref<vb::Label>> _face;     ///< the bright copies on top (two, side by side, for weight)
  float _fitFontSize = 0;                    ///< above 0: one line at this size, made smaller until it fits the width

  /// Copies the label's text and layout to the copies now (colour tags only reach the face).
  void Sync();
  /// The text without its colour tags.
  static std::string WithoutColors(const std::string& text);

protected:
  void LateUpdate() override;

private:
  std::string _shown;
  bool _synced = false;
};
