#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

/// Severity of a log line, lowest first.
enum class LogLevel { Verbose, Info, Warning, Error };

/// Text of a level as it appears in a log line ("INFO", "WARN", ...).
std::string_view LogLevelName(LogLevel level);

/// The process-wide log: levelled lines with a tag, written to one replaceable sink.
class Log {
public:
  /// Receives every line at or above the minimum level.
  using Sink = std::function<void(LogLevel level, std::string_view tag, std::string_view message)>;

  /// Writes one line; control characters and backslashes in the tag and message are escaped (TextEscape),
  /// so every sink receives one line per call.
  static void Write(LogLevel level, std::string_view tag, std::string_view message);
  static void Verbose(std::string_view tag, std::string_view message) { Write(LogLevel::Verbose, tag, message); }
  static void Info(std::string_view tag, std::string_view message) { Write(LogLevel::Info, tag, message); }
  static void Warning(std::string_view tag, std::string_view message) { Write(LogLevel::Warning, tag, message); }
  static void Error(std::string_view tag, std::string_view message) { Write(LogLevel::Error, tag, message); }

  /// Replaces the sink and returns the previous one; an empty sink restores the default (stderr).
  static Sink SetSink(Sink sink);
  /// Lines below this level are dropped before they reach the sink.
  static void SetMinimumLevel(LogLevel level);
  /// Also appends every line to this file (the user folder's log); an empty path stops it.
  static bool SetFile(const std::string& path);

  /// Formats a line the way the default sink writes it: "LEVEL [tag] message".
  static std::string FormatLine(LogLevel level, std::string_view tag, std::string_view message);

private:
  static void WriteEscaped(LogLevel level, std::string_view tag, std::string_view message);
};

/// Captures log lines for the lifetime of the object (tests assert on them); restores the old sink after.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string tag;
    std::string message;
  };
  /// Every line written since construction, in order.
  const std::vector<Line>& lines() const { return _lines; }
  /// True when some line's message contains the text.
  bool Contains(std::string_view text) const;
  /// Forgets the captured lines.
  void Clear() { _lines.clear(); }

private:
  std::vector<Line> _lines;
  Log::Sink _previous;
};

} // namespace vb
