#include "engine/services/NotificationManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/FileLocations.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/engine/services/TestPictures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace vb {
namespace {

using namespace std::chrono;

const UtcTime START = sys_days(2024y / May / 1) + 10h;

NotificationChannel GiftChannel() {
  NotificationChannel channel;
  channel.id = "channel_0";
  channel.name = "DefaultChannel";
  channel.description = "Notifications";
  channel.vibrationPattern = {100, 200};
  return channel;
}

// A user folder of its own, a clock the test moves, and a PATH that holds only the test's own programs.
class NotificationManagerTest : public ::testing::Test {
protected:
  NotificationManagerTest() {
    FileLocations::SetUserDir(userFolder.path());
    DeviceInfo::SetClock([this] { return now; }, 0s);
    if (const char* path = std::getenv("PATH")) _oldPath = path;
    setenv("PATH", binFolder.path().c_str(), 1);
  }
  ~NotificationManagerTest() override {
    setenv("PATH", _oldPath.c_str(), 1);
    DeviceInfo::ResetClock();
    FileLocations::SetUserDir("");
  }

  LocalTime LocalNow() const { return DeviceInfo::ToLocal(now); }

  // A manager on a new entity of the world, woken at once.
  static NotificationManager& NewManager() { return Entity::Create("notifications").AddComponent<NotificationManager>(); }

  Notification GiftReminder(NotificationManager& manager, std::chrono::seconds after, const std::string& body) {
    std::optional<Notification> notification = manager.CreateNotification();
    EXPECT_TRUE(notification.has_value());
    notification->title = "Free Gift Ready!";
    notification->body = body;
    notification->smallIcon = "icon_0";
    notification->deliveryTime = LocalNow() + after;
    return *notification;
  }

  // Puts a notify-send into the test's PATH that writes its arguments, NUL-separated, to `argsFile` and exits with `status`.
  void InstallNotifySend(int status) {
    const std::string program = binFolder.File("notify-send");
    ASSERT_TRUE(test::WriteFile(program, "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"" + argsFile + ".part\"\n/bin/mv \"" + argsFile +
                                             ".part\" \"" + argsFile + "\"\nexit " + std::to_string(status) + "\n"));
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  }

  // The arguments the fake notify-send received, waiting (bounded) for it to have run.
  std::vector<std::string> ReceivedArguments() const {
    for (int i = 0; i < 500 && !std::filesystem::exists(argsFile); ++i) std::this_thread::sleep_for(10ms);
    std::ifstream in(argsFile, std::ios::binary);
    std::vector<std::string> arguments;
    for (std::string argument; std::getline(in, argument, '\0');) arguments.push_back(argument);
    return arguments;
  }

  test::TempFolder userFolder;
  test::TempFolder binFolder;
  const std::string argsFile = binFolder.File("arguments");
  UtcTime now = START;

private:
  std::string _oldPath;
};

TEST_F(NotificationManagerTest, NothingCanBeCreatedBeforeAChannelIsRegistered) {
  World world;
  NotificationManager& manager = NewManager();
  EXPECT_FALSE(manager.CreateNotification().has_value());
  manager.Initialize({});
  EXPECT_FALSE(manager.isInitialized());
  manager.Initialize({GiftChannel()});
  EXPECT_TRUE(manager.isInitialized());
  ASSERT_TRUE(manager.CreateNotification().has_value());
  EXPECT_EQ(manager.CreateNotification()->channelId, "channel_0");
}

TEST_F(NotificationManagerTest, ChannelsAndTheScheduleAreKeptAcrossRuns) {
  int firstId = 0;
  {
    World world;
    NotificationManager& manager = NewManager();
    manager.Initialize({GiftChannel()});
    firstId = manager.Schedule(GiftReminder(manager, 24h, "There's a FREE NEW CAR waiting for you!"));
    EXPECT_GT(firstId, 0);
    const int secondId = manager.Schedule(GiftReminder(manager, 48h, "Come and get it!"));
    EXPECT_NE(secondId, firstId);
    EXPECT_EQ(manager.Schedule(GiftReminder(manager, 24h, "There's a FREE NEW CAR waiting for you!")), firstId)
        << "scheduling the same reminder again replaces it";
    EXPECT_EQ(manager.scheduled().size(), 2u);
  }
  now += 1h;
  World world;
  NotificationManager& manager = NewManager();
  ASSERT_EQ(manager.channels().size(), 1u);
  const NotificationChannel& channel = manager.channels().front();
  const NotificationChannel expected = GiftChannel();
  EXPECT_EQ(channel.id, expected.id);
  EXPECT_EQ(channel.name, expected.name);
  EXPECT_EQ(channel.description, expected.description);
  EXPECT_EQ(channel.showsBadge, expected.showsBadge);
  EXPECT_EQ(channel.usesLights, expected.usesLights);
  EXPECT_EQ(channel.vibrates, expected.vibrates);
  EXPECT_EQ(channel.highPriority, expected.highPriority);
  EXPECT_EQ(channel.style, expected.style);
  EXPECT_EQ(channel.privacy, expected.privacy);
  EXPECT_EQ(channel.vibrationPattern, expected.vibrationPattern);

  ASSERT_EQ(manager.scheduled().size(), 2u);
  const Notification& first = manager.scheduled().front();
  EXPECT_EQ(first.id, firstId);
  EXPECT_EQ(first.title, "Free Gift Ready!");
  EXPECT_EQ(first.body, "There's a FREE NEW CAR waiting for you!");
  EXPECT_EQ(first.smallIcon, "icon_0");
  EXPECT_EQ(first.deliveryTime, DeviceInfo::ToLocal(START + 24h));

  manager.Cancel(firstId);
  ASSERT_EQ(manager.scheduled().size(), 1u);
  EXPECT_EQ(manager.scheduled().front().body, "Come and get it!");
}

TEST_F(NotificationManagerTest, ADueReminderIsLoggedOnceWhenNoDesktopNotifierExists) {
  World world;
  NotificationManager& manager = NewManager();
  manager.Initialize({GiftChannel()});
  manager.Schedule(GiftReminder(manager, 60s, "There's a FREE NEW CAR waiting for you!"));
  LogCapture capture;
  const std::string line = "due (no desktop notifier): Free Gift Ready!: There's a FREE NEW CAR waiting for you!";

  now += 59s;
  world.RunFrame(0.02);
  EXPECT_FALSE(capture.Contains(line));
  now += 1s;
  world.RunFrame(0.02);
  EXPECT_TRUE(capture.Contains(line));
  EXPECT_TRUE(manager.scheduled().empty());

  capture.Clear();
  world.RunFrame(0.02);
  EXPECT_FALSE(capture.Contains("Free Gift Ready!"));
}

TEST_F(NotificationManagerTest, TimesAlreadyPastAreNeitherScheduledNorShownLate) {
  {
    World world;
    NotificationManager& manager = NewManager();
    manager.Initialize({GiftChannel()});
    LogCapture capture;
    EXPECT_EQ(manager.Schedule(GiftReminder(manager, 0s, "now")), 0);
    EXPECT_EQ(manager.Schedule(GiftReminder(manager, -1s, "earlier")), 0);
    EXPECT_TRUE(capture.Contains("its time has passed"));
    EXPECT_GT(manager.Schedule(GiftReminder(manager, 10s, "soon")), 0);
  }
  now += 1h; // the game was closed when "soon" came due
  LogCapture capture;
  World world;
  NotificationManager& manager = NewManager();
  EXPECT_TRUE(manager.scheduled().empty());
  EXPECT_TRUE(capture.Contains("missed while the game was not running"));
  world.RunFrame(0.02);
  EXPECT_FALSE(capture.Contains("due"));
}

TEST_F(NotificationManagerTest, NotifySendGetsTheTextsAsPlainArguments) {
  test::TempFolder dataFolder;
  const std::string icon = dataFolder.File("icons/icon_0.png");
  std::filesystem::create_directories(dataFolder.File("icons"));
  ASSERT_TRUE(test::WriteFile(icon, test::MakePng(2, 2, test::RedOverBlue(2))));
  struct Row {
    bool highPriority;
    bool hasIcon;
    int exitStatus;
    std::vector<std::string> options;
    bool failureLogged;
  };
  const Row rows[] = {
      {false, false, 0, {"--app-name=VroomBall", "--urgency=normal"}, false},
      {true, true, 1, {"--app-name=VroomBall", "--urgency=critical", "--icon=" + icon}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.options.back());
    std::filesystem::remove(argsFile);
    InstallNotifySend(row.exitStatus);
    FileLocations::SetDataDir(row.hasIcon ? dataFolder.path() : userFolder.path());
    World world;
    NotificationManager& manager = NewManager();
    NotificationChannel channel = GiftChannel();
    channel.highPriority = row.highPriority;
    manager.Initialize({channel});
    Notification tricky = GiftReminder(manager, 5s, "a \"quoted\" body; touch pwned\nsecond line");
    tricky.title = "-t 0 $(touch pwned)";
    manager.Schedule(tricky);
    LogCapture capture;
    now += 5s;
    world.RunFrame(0.02);

    std::vector<std::string> expected = row.options;
    expected.insert(expected.end(), {"--", tricky.title, tricky.body});
    EXPECT_EQ(ReceivedArguments(), expected);
    EXPECT_FALSE(std::filesystem::exists(binFolder.File("pwned")));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_TRUE(capture.Contains("shown: " + tricky.title));

    for (int i = 0; i < 100 && !capture.Contains("notify-send failed"); ++i) {
      std::this_thread::sleep_for(10ms);
      world.RunFrame(0.02);
    }
    EXPECT_EQ(capture.Contains("notify-send failed; the notification was: " + tricky.title), row.failureLogged);
  }
  FileLocations::SetDataDir("");
}

} // namespace
} // namespace vb
