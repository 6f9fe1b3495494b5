#include "tests/game/tournament/LadderScene.h"

#include "engine/core/Log.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/NotificationManager.h"
#include "engine/ui/Image.h"
#include "game/tournament/DailyGift.h"
#include "game/tournament/GiftButton.h"
#include "tests/engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace Tovi {
namespace {

using namespace std::chrono;

// 10:00 on the device, whose zone is an hour ahead of UTC.
const vb::UtcTime OPENING = sys_days(2026y / December / 25) + 9h;
constexpr seconds ZONE = 1h;

/// The ladder scene with the gift button and a notification manager, on a clock the test moves. PATH holds
/// nothing, so a reminder that comes due is not sent to the desktop.
class GiftScene : public test::LadderScene {
public:
  vb::UtcTime now = OPENING;
  vb::NotificationManager* notifications = nullptr;
  GiftButton* button = nullptr;

  GiftScene() {
    vb::DeviceInfo::SetClock([this] { return now; }, ZONE);
    if (const char* path = std::getenv("PATH")) _oldPath = path;
    setenv("PATH", _emptyBin.path().c_str(), 1);
  }
  ~GiftScene() {
    setenv("PATH", _oldPath.c_str(), 1);
    vb::DeviceInfo::ResetClock();
  }

  void BuildWithGift() {
    Build(false);
    vb::Entity& holder = vb::Entity::Create("Notifications");
    holder.SetActive(false);
    notifications = &holder.AddComponent<vb::NotificationManager>();
    Game::instance()._notifications = *notifications;
    {
      vb::BuildBatch batch; // as a scene load does: the fields are set before the button wakes
      button = &GiftBuilder::Build(*frontEnd);
    }
    Frames(2);
  }
  DailyGift& gift() { return *Game::dailyGift(); }
  /// Moves the clock and lets the button refresh (it does so once per real-time second).
  void Advance(seconds by) {
    now += by;
    Seconds(1.1);
  }
  std::string TimeText() const { return button->_timeText->text(); }
  std::string SavedGiftTime() const {
    vb::PreferenceStore reread;
    reread.Open(vb::PreferenceStore::DefaultPath());
    return reread.GetString("NEXT_GIFT", "<absent>");
  }
  bool Ready() const { return button->_unlockedObjs[0]->activeSelf() && !button->_lockedObjs[0]->activeSelf(); }

private:
  vb::test::TempFolder _emptyBin;
  std::string _oldPath;
};

TEST(DailyGift, FreshInstallIsReadyAtOnceWithoutReminders) {
  GiftScene scene;
  scene.BuildWithGift();
  EXPECT_EQ(scene.SavedGiftTime(), "2026-12-25T10:00:00+01:00") << "the install time, with its offset";
  EXPECT_FLOAT_EQ(scene.gift().giftStatus(), 1);
  EXPECT_TRUE(scene.Ready());
  EXPECT_EQ(scene.TimeText(), "FREE\nGIFT!");
  EXPECT_FLOAT_EQ(scene.button->_statusImage->fillAmount(), 1);
  EXPECT_TRUE(scene.notifications->scheduled().empty());
}

TEST(DailyGift, OpenedGiftLocksForADayWithSixRemindersAndWaitsInTheStore) {
  GiftScene scene;
  scene.BuildWithGift();
  scene.button->OnPressed();
  EXPECT_EQ(scene.SavedGiftTime(), "2026-12-26T10:00:00+01:00");
  ASSERT_TRUE(scene.SavedHas("PENDING_PRIZE")) << "the gift is kept until the reward screen applies it";
  Prize pending;
  ASSERT_TRUE(scene.ladder->GetPendingPrize(pending));
  EXPECT_TRUE(pending.isGift);
  EXPECT_EQ(pending.nextLevel, 0);
  EXPECT_EQ(pending.numCars, 2) << "first league: the step's cards";
  EXPECT_EQ(pending.numCoins, 5) << "first league: the step's gold";

  const std::vector<vb::Notification>& reminders = scene.notifications->scheduled();
  ASSERT_EQ(reminders.size(), 6u);
  for (size_t day = 0; day < reminders.size(); ++day) {
    SCOPED_TRACE("reminder " + std::to_string(day + 1));
    EXPECT_EQ(reminders[day].deliveryTime, vb::DeviceInfo::ToLocal(OPENING + days(1 + day)));
    EXPECT_EQ(reminders[day].title, "Free Gift Ready!");
    EXPECT_EQ(reminders[day].body,
              day == 0 ? "There's a FREE NEW CAR waiting for you!" : "There's a FREE NEW CAR waiting for you! Come and get it!");
    EXPECT_EQ(reminders[day].smallIcon, "icon_0");
  }

  // The reward screen hid the menu; the button refreshes again once the menu is back.
  EXPECT_FALSE(scene.button->entity().activeInHierarchy());
  scene.ui->_mainMenu->SetActive(true);
  scene.Advance(1min);
  EXPECT_EQ(scene.TimeText(), "23:59");
  EXPECT_FALSE(scene.Ready());
  EXPECT_NEAR(scene.button->_statusImage->fillAmount(), 1.0f / (24 * 60), 1e-4f);

  scene.button->OnPressed(); // locked: only the notice
  EXPECT_EQ(scene.SavedGiftTime(), "2026-12-26T10:00:00+01:00");

  scene.Advance(23h + 58min + 59s);
  EXPECT_EQ(scene.TimeText(), "0:01");
  EXPECT_FALSE(scene.Ready());
  scene.Advance(1s);
  EXPECT_TRUE(scene.Ready());
  EXPECT_EQ(scene.TimeText(), "FREE\nGIFT!");

  scene.button->OnPressed(); // the next day's gift
  const std::vector<vb::Notification>& next = scene.notifications->scheduled();
  ASSERT_EQ(next.size(), 6u) << "the first gift's reminders make way for the next one's";
  EXPECT_EQ(next.front().deliveryTime, vb::DeviceInfo::ToLocal(OPENING + days(2)));
}

TEST(DailyGift, CountdownTexts) {
  test::TextTestEnv env;
  test::TextWorld world;
  const std::pair<long long, const char*> rows[] = {
      {30 * 60, "30:00"},        {5, "0:05"},          {0, "FREE\nGIFT!"},
      {-90, "FREE\nGIFT!"},      {9 * 60 + 7, "9:07"}, {23 * 3600 + 5 * 60, "23:05"},
      {3600 + 1, "1:00"},        {3600, "60:00"},      {24 * 3600, "24:00"},
      {25 * 3600 + 60, "25:01"},
  };
  for (const auto& [remaining, text] : rows) EXPECT_EQ(GiftButton::TimeText(remaining), text) << remaining << " s";
}

TEST(DailyGift, StoredTimeIsReadInEveryFormAndRewrittenInTheInvariantOne) {
  struct Row {
    const char* stored;
    vb::UtcTime unlocks; // the moment it names; OPENING for one read as ready now
    const char* warning; // part of the warning; null: none
  };
  const vb::UtcTime tomorrow = OPENING + 24h;
  const char* const UNREADABLE = "is not a time";
  const char* const IMPLAUSIBLE = "is more than a year ago or further ahead than one wait; the gift is ready now";
  const Row rows[] = {
      {"2026-12-26T10:00:00+01:00", tomorrow, nullptr}, // one wait ahead: the latest an opening sets
      {"2026-12-26T12:00:00+03:00", tomorrow, nullptr}, // written in another zone: the same moment
      {"2026-12-26T09:00:00Z", tomorrow, nullptr},
      {"2026-12-26 10:00:00", tomorrow, nullptr},    // older plain local form
      {"12/26/2026 10:00:00 AM", tomorrow, nullptr}, // older locale form
      {"12/25/2026 11:30:00 PM", OPENING + 13h + 30min, nullptr},
      {"2025-12-25T10:00:00+01:00", OPENING - days(365), nullptr}, // a year ago: long ready
      {"26.12.2026 10:00:00", OPENING, UNREADABLE},
      {"2026-02-30T10:00:00+01:00", OPENING, UNREADABLE}, // no such day
      {"", OPENING, UNREADABLE},
      {"2026-12-26T10:00:01+01:00", OPENING, IMPLAUSIBLE}, // a second past one wait
      {"2025-12-25T09:59:59+01:00", OPENING, IMPLAUSIBLE}, // a second before a year ago
      {"2096-12-25T10:00:00+01:00", OPENING, IMPLAUSIBLE}, // seventy years ahead would lock the gift
      {"1000-01-01T00:00:00Z", OPENING, IMPLAUSIBLE},      // years beyond the system clock's range
      {"9999-12-31T23:59:59-18:00", OPENING, IMPLAUSIBLE},
      {"0000-01-01 00:00:00", OPENING, IMPLAUSIBLE},
      {"01/01/1677 12:00:00 AM", OPENING, IMPLAUSIBLE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    GiftScene scene;
    scene.env.store().SetString("NEXT_GIFT", row.stored);
    vb::LogCapture log;
    scene.BuildWithGift();
    EXPECT_EQ(scene.gift()._nextGiftTime, vb::DeviceInfo::ToLocal(row.unlocks));
    EXPECT_EQ(scene.SavedGiftTime(), DailyGift::FormatGiftTime(vb::DeviceInfo::ToLocal(row.unlocks)));
    if (row.warning) EXPECT_TRUE(log.Contains(row.warning));
    EXPECT_EQ(log.Contains("NEXT_GIFT"), row.warning != nullptr);
    const bool remindersDue = !row.warning && row.unlocks > OPENING; // none for a moment gone by
    EXPECT_EQ(scene.notifications->scheduled().size(), remindersDue ? 6u : 0u) << "reminders again at every start";
  }
}

TEST(DailyGift, GiftSizeByLeagueAndCarLevel) {
  struct Row {
    const char* what;
    int league, carLevel;
    int minCards, maxCards, minCoins, maxCoins; // inclusive bounds over many draws
  };
  const Row rows[] = {
      {"first league: exactly the step of a locked car", 0, -1, 2, 2, 5, 5},
      {"first league, car at level 2", 0, 2, 10, 10, 50, 50},
      {"league 4: its own range", 3, 1, 1, 2, 10, 39},
      {"league 7: the range of league index 4", 6, 3, 2, 7, 20, 49},
      {"car past its last step: the last step's figures", 2, 40, 1, 3, 10, 19},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    GiftScene scene;
    scene.Store(row.league, 0);
    scene.BuildWithGift();
    for (const vb::Ref<Car>& car : scene.cars) car->SetUserLevel(row.carLevel);
    for (int draw = 0; draw < 200; ++draw) {
      const Prize gift = scene.gift().MakeGift();
      ASSERT_TRUE(gift.rewardCar);
      const CarRefs& lastPool = scene.ladder->_rewardCarsByLevel.back()._cars;
      EXPECT_NE(std::find(lastPool.begin(), lastPool.end(), gift.rewardCar), lastPool.end());
      EXPECT_GE(gift.numCars, row.minCards);
      EXPECT_LE(gift.numCars, row.maxCards);
      EXPECT_GE(gift.numCoins, row.minCoins);
      EXPECT_LE(gift.numCoins, row.maxCoins);
      EXPECT_EQ(gift.nextLevel, row.league);
    }
  }
}

} // namespace
} // namespace Tovi
