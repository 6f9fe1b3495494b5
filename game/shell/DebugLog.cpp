#include "game/shell/DebugLog.h"

#include "engine/core/Entity.h"

std::string DebugLog::VerboseText(const std::string& message) { return "<color=grey>[VERBOSE]</color> " + message; }

void DebugLog::Write(vb::LogLevel level, const vb::Entity* context, const std::string& message) {
  vb::Log::Write(level, context ? std::string_view(context->name()) : std::string_view("DebugLog"), message);
}
