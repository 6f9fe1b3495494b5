#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vb {
class Camera;
class CameraTargetGroup;
class RectTransform;
class VirtualCamera;
} // namespace vb

namespace Tovi {

class Gameplay_Driving;

/// How two players' views share the window: one shared view, two side by side, or one above the other.
enum class eSplitScreen : int32_t { Off = 0, SideBySide = 1, Stacked = 2 };

/// The split-screen setting and its views: while two players play a match with the setting on, the window
/// shows player one's view (the screen camera) and player two's (a second screen camera with a brain of its
/// own, showing its own play camera on player two's car and the ball), side by side at 16:9 each or stacked.
/// The faceoff view shows in both. One player, or the setting off: the one shared view, as ever. The
/// interface is drawn once over the whole window; each view has its own name tags. Stacked, the views part
/// round a band that holds the score panel, so it covers neither. Sits beside the match director.
class SplitScreen : public vb::Component {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view
  /// Preference key of the setting (0 off, 1 side by side, 2 stacked).
  static constexpr const char* KEY = "SPLIT_SCREEN";
  /// Width over height of each view side by side.
  static constexpr float VIEW_ASPECT = 16.0f / 9.0f;
  /// Width of the black line between the two views, pixels.
  static constexpr float DIVIDER_PIXELS = 4;

  vb::Ref<vb::Camera> _secondView;               ///< player two's screen camera (inactive while unsplit)
  vb::Ref<vb::VirtualCamera> _secondPlayCamera;  ///< frames player two's car and the ball (active while split)
  vb::Ref<vb::CameraTargetGroup> _secondTargets; ///< what `_secondPlayCamera` frames
  vb::Ref<Gameplay_Driving> _director;           ///< the match director (found beside it when unset)
  vb::Ref<vb::RectTransform> _scoreboard;        ///< the score panel: in the band between stacked views

  /// The stored setting; Off when none is stored, or (with a log line) when the stored value is unknown.
  static eSplitScreen Stored();
  /// Stores the setting and saves the preferences; a match under way takes it at once.
  static void Store(eSplitScreen layout);
  /// The setting after this one, as the settings button steps through them.
  static eSplitScreen Next(eSplitScreen layout);
  /// Language key of the setting's name.
  static const char* TextKey(eSplitScreen layout);
  /// The setting a name stands for ("off", "side-by-side", "stacked"), or none.
  static std::optional<eSplitScreen> FromName(std::string_view name);
  /// The two views (player one's, player two's) as normalised screen rectangles for a screen of this size,
  /// parted by a thin line: side by side each keeps 16:9, centred in its half (black bars fill the rest);
  /// stacked, player one's is the upper half, the two parted by `bandPixels` (at least the line). Off: player
  /// one's covers the screen and player two's is empty.
  static std::array<vb::Rect, 2> ViewRects(eSplitScreen layout, int width, int height, float bandPixels = 0);

  /// True while the window shows two views.
  bool isSplit() const { return _split; }

protected:
  /// Splits or joins the views for the frame's cameras, before the brains move them.
  void Update() override;

private:
  Gameplay_Driving* Director();
  bool Wanted(const Gameplay_Driving& director) const;
  void Apply(Gameplay_Driving& director, bool split);
  void Place(Gameplay_Driving& director);
  float ScoreboardBand() const;
  void PutScoreboardBetweenViews(bool between);

  eSplitScreen _layout = eSplitScreen::Off; ///< the setting, read as each match starts and when it is stored
  bool _matchRunning = false;               ///< last frame
  bool _split = false;
  /// Where the score panel stands while it is not between the views (set while it is).
  struct Placement {
    vb::Vec2 anchorMin, anchorMax, pivot, position;
  };
  std::optional<Placement> _scoreboardHome;
};

} // namespace Tovi
