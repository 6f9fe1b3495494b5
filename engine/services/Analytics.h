#pragma once

#include "engine/services/AnalyticsLog.h"

#include <string_view>

namespace vb {

/// The engine's analytics service: standard events and custom events with parameters, each written as
/// one line by AnalyticsLog under the service name "Analytics". Main thread only.
class Analytics {
public:
  /// The standard event "game_start".
  static void GameStart(const EventParams& params = {});
  /// The standard event "game_over".
  static void GameOver(const EventParams& params = {});
  /// The standard event "ad_offer"; `rewarded` joins the parameters.
  static void AdOffer(bool rewarded, const EventParams& params = {});
  /// A custom event with the game's own name and parameters.
  static void CustomEvent(std::string_view name, const EventParams& params = {});
};

} // namespace vb
