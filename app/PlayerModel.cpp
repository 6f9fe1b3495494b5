/*
 * Matches the fixed words first, then reads a chaser's own reaction time from the text after the
 * prefix.
 */
#include "app/PlayerModel.h"

#include <charconv>

namespace vb {
namespace {

constexpr double MAX_REACTION = 5;
constexpr const char* CHASER_PREFIX = "chaser:";

} // namespace

std::optional<PlayerModel> PlayerModel::Parse(const std::string& text) {
  if (text == "auto") return PlayerModel{Kind::Auto};
  if (text == "smart") return PlayerModel{Kind::Smart};
  if (text == "idle") return PlayerModel{Kind::Idle};
  if (text == "chaser") return PlayerModel{Kind::Chaser};
  const std::string prefix = CHASER_PREFIX;
  if (text.rfind(prefix, 0) != 0) return std::nullopt;
  double reaction = 0;
  const char* begin = text.data() + prefix.size();
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(begin, end, reaction);
  // The range test is negated so that a parsed "nan" fails too. The number must fill the rest:
  // "chaser:0.5s" and "chaser:" both give nothing.
  if (ec != std::errc() || ptr != end || !(reaction >= 0 && reaction <= MAX_REACTION)) return std::nullopt;
  return PlayerModel{Kind::Chaser, reaction};
}

} // namespace vb
