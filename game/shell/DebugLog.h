#pragma once

#include "engine/core/CompositeFormat.h"
#include "engine/core/Log.h"

#include <sstream>
#include <string>
#include <string_view>

namespace vb {
class Entity;
}

/// Levelled development logging, optionally naming the entity a message is about.
class DebugLog {
public:
  template <class T>
  static void Error(const T& message) {
    Write(vb::LogLevel::Error, nullptr, Text(message));
  }
  template <class T>
  static void Error(const vb::Entity& context, const T& message) {
    Write(vb::LogLevel::Error, &context, Text(message));
  }
  template <class T>
  static void Warning(const T& message) {
    Write(vb::LogLevel::Warning, nullptr, Text(message));
  }
  template <class T>
  static void Warning(const vb::Entity& context, const T& message) {
    Write(vb::LogLevel::Warning, &context, Text(message));
  }
  template <class T>
  static void Message(const T& message) {
    Write(vb::LogLevel::Info, nullptr, Text(message));
  }
  template <class T>
  static void Message(const vb::Entity& context, const T& message) {
    Write(vb::LogLevel::Info, &context, Text(message));
  }
  /// Writes to the information log behind a grey "[VERBOSE]" marker.
  template <class T>
  static void Verbose(const T& message) {
    Write(vb::LogLevel::Info, nullptr, VerboseText(Text(message)));
  }
  template <class T>
  static void Verbose(const vb::Entity& context, const T& message) {
    Write(vb::LogLevel::Info, &context, VerboseText(Text(message)));
  }

  /// The *Format forms fill `{0}`, `{1:D2}`, ... placeholders and write like their plain twins.
  template <class... Args>
  static void ErrorFormat(std::string_view templ, const Args&... args) {
    Error(vb::Format(templ, args...));
  }
  template <class... Args>
  static void ErrorFormat(const vb::Entity& context, std::string_view templ, const Args&... args) {
    Error(context, vb::Format(templ, args...));
  }
  template <class... Args>
  static void WarningFormat(std::string_view templ, const Args&... args) {
    Warning(vb::Format(templ, args...));
  }
  template <class... Args>
  static void WarningFormat(const vb::Entity& context, std::string_view templ, const Args&... args) {
    Warning(context, vb::Format(templ, args...));
  }
  template <class... Args>
  static void MessageFormat(std::string_view templ, const Args&... args) {
    Message(vb::Format(templ, args...));
  }
  template <class... Args>
  static void MessageFormat(const vb::Entity& context, std::string_view templ, const Args&... args) {
    Message(context, vb::Format(templ, args...));
  }
  template <class... Args>
  static void VerboseFormat(std::string_view templ, const Args&... args) {
    Verbose(vb::Format(templ, args...));
  }
  template <class... Args>
  static void VerboseFormat(const vb::Entity& context, std::string_view templ, const Args&... args) {
    Verbose(context, vb::Format(templ, args...));
  }

private:
  template <class T>
  static std::string Text(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(value));
    } else {
      std::ostringstream stream;
      stream << value;
      return stream.str();
    }
  }
  static std::string VerboseText(const std::string& message);
  /// One line under the tag "DebugLog", or the context entity's name.
  static void Write(vb::LogLevel level, const vb::Entity* context, const std::string& message);
};
