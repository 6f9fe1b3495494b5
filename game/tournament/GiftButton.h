#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace vb {
class Entity;
class Image;
class Label;
} // namespace vb

namespace Tovi {

/// The main menu's daily-gift button: a countdown, a fill bar of the wait, the locked or ready look, and a
/// press that opens the gift when it is ready. Refreshes once per real-time second while enabled.
class GiftButton : public vb::Component {
public:
  vb::Ref<vb::Image> _statusImage;                ///< fill bar of the wait (content)
  std::vector<vb::Ref<vb::Entity>> _unlockedObjs; ///< shown only while the gift is ready
  std::vector<vb::Ref<vb::Entity>> _lockedObjs;   ///< shown only while the gift is locked
  vb::Ref<vb::Label> _timeText;                   ///< countdown label (may be absent)
  float _status = 0;                              ///< last gift status read
  vb::SequenceHandle _updateRoutine;              ///< the running refresh sequence

  /// Bound to the button: opens a ready gift, else shows the locked notice.
  void OnPressed();
  /// Shows the ready objects and hides the locked ones, or the reverse.
  void ShowUnlocked(bool unlocked);
  /// Writes the countdown (or the ready text) into the label.
  void UpdateTimeText();
  /// The refresh sequence: once per real-time second while the button is enabled.
  vb::Sequence UpdateButton();

  /// The countdown text for a time left: "H:MM" above an hour, "M:SS" below, the ready text at zero or less.
  static std::string TimeText(long long remainingSeconds);

protected:
  void OnEnable() override;
};

} // namespace Tovi
