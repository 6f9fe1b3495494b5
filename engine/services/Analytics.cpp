#include "engine/services/Analytics.h"

namespace vb {

void Analytics::GameStart(const EventParams& params) { CustomEvent("game_start", params); }

void Analytics::GameOver(const EventParams& params) { CustomEvent("game_over", params); }

void Analytics::AdOffer(bool rewarded, const EventParams& params) {
  EventParams withKind = params;
  withKind["rewarded"] = rewarded;
  CustomEvent("ad_offer", withKind);
}

void Analytics::CustomEvent(std::string_view name, const EventParams& params) {
  AnalyticsLog::Write("Analytics", name, std::nullopt, params);
}

} // namespace vb
