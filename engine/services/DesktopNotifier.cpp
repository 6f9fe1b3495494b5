#include "engine/services/DesktopNotifier.h"

#include "engine/core/Log.h"
#include "engine/services/FileLocations.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vb {
namespace {

struct Child {
  pid_t pid;
  std::string text;
};

std::vector<Child>& Children() {
  static std::vector<Child> children;
  return children;
}

std::string TextOf(const Notification& notification) { return notification.title + ": " + notification.body; }

// The picture for the icon name in the data folder, or empty when there is none.
std::string IconPath(const std::string& name) {
  if (name.empty()) return "";
  const std::string path = FileLocations::Join(FileLocations::Join(FileLocations::dataDir(), "icons"), name + ".png");
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored) ? path : "";
}

std::vector<std::string> Arguments(const std::string& program, const Notification& notification,
                                   const NotificationChannel* channel) {
  std::vector<std::string> arguments = {program, "--app-name=VroomBall"};
  arguments.push_back(channel && channel->highPriority ? "--urgency=critical" : "--urgency=normal");
  if (std::string icon = IconPath(notification.smallIcon); !icon.empty()) arguments.push_back("--icon=" + icon);
  // Ends the options, so a title starting with '-' stays a title.
  arguments.push_back("--");
  arguments.push_back(notification.title);
  arguments.push_back(notification.body);
  return arguments;
}

bool Spawn(const std::vector<std::string>& arguments, pid_t& pid) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return posix_spawn(&pid, arguments.front().c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}

} // namespace

void DesktopNotifier::Show(const Notification& notification, const NotificationChannel* channel) {
  ReapFinished();
  const std::string program = FindProgram();
  pid_t pid = 0;
  if (program.empty() || !Spawn(Arguments(program, notification, channel), pid)) {
    Log::Info("Notification", "due (no desktop notifier): " + TextOf(notification));
    return;
  }
  Children().push_back({pid, TextOf(notification)});
  Log::Info("Notification", "shown: " + TextOf(notification));
}

void DesktopNotifier::ReapFinished() {
  std::erase_if(Children(), [](const Child& child) {
    int status = 0;
    if (waitpid(child.pid, &status, WNOHANG) == 0) return false;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      Log::Info("Notification", "notify-send failed; the notification was: " + child.text);
    return true;
  });
}

std::string DesktopNotifier::FindProgram() {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (folder.empty()) continue; // an empty entry would mean the working folder: not trusted
    const std::string candidate = std::string(folder) + "/notify-send";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

} // namespace vb
