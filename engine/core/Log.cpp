#include "engine/core/Log.h"

#include "engine/core/TextEscape.h"

#include <cstdio>
#include <mutex>

namespace vb {
namespace {

struct LogState {
  std::mutex mutex;
  Log::Sink sink;
  LogLevel minimum = LogLevel::Verbose;
  std::FILE* file = nullptr;
};

LogState& State() {
  static LogState state;
  return state;
}

} // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
  case LogLevel::Verbose:
    return "VERBOSE";
  case LogLevel::Info:
    return "INFO";
  case LogLevel::Warning:
    return "WARN";
  case LogLevel::Error:
    return "ERROR";
  }
  return "?";
}

std::string Log::FormatLine(LogLevel level, std::string_view tag, std::string_view message) {
  std::string line(LogLevelName(level));
  line += " [";
  line += tag;
  line += "] ";
  line += message;
  return line;
}

void Log::Write(LogLevel level, std::string_view tag, std::string_view message) {
  // Messages carry outside text (stored values, addresses, server fields, file names): escaped here, no
  // such text can forge a line of the log or steer the terminal that shows it.
  if (TextEscape::NeedsEscaping(tag) || TextEscape::NeedsEscaping(message)) {
    const std::string safeTag = TextEscape::Escaped(tag), safeMessage = TextEscape::Escaped(message);
    WriteEscaped(level, safeTag, safeMessage);
  } else {
    WriteEscaped(level, tag, message);
  }
}

void Log::WriteEscaped(LogLevel level, std::string_view tag, std::string_view message) {
  LogState& state = State();
  Sink sink;
  {
    std::lock_guard lock(state.mutex);
    if (level < state.minimum) return;
    // The file always gets the line, whatever sink is installed, so a run leaves its full log.
    if (state.file) {
      std::string line = FormatLine(level, tag, message);
      std::fprintf(state.file, "%s\n", line.c_str());
      std::fflush(state.file);
    }
    sink = state.sink;
  }
  if (sink) {
    sink(level, tag, message);
  } else {
    std::string line = FormatLine(level, tag, message);
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  std::swap(State().sink, sink);
  return sink;
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().minimum = level;
}

bool Log::SetFile(const std::string& path) {
  std::lock_guard lock(State().mutex);
  LogState& state = State();
  if (state.file) std::fclose(state.file);
  state.file = nullptr;
  if (path.empty()) return true;
  state.file = std::fopen(path.c_str(), "a");
  return state.file != nullptr;
}

LogCapture::LogCapture() {
  _previous = Log::SetSink([this](LogLevel level, std::string_view tag, std::string_view message) {
    _lines.push_back({level, std::string(tag), std::string(message)});
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

bool LogCapture::Contains(std::string_view text) const {
  for (const Line& line : _lines)
    if (line.message.find(text) != std::string::npos) return true;
  return false;
}

} // namespace vb
