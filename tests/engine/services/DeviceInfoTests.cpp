#include "engine/services/DeviceInfo.h"

#include "engine/services/DateTimeText.h"
#include "tests/engine/services/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace vb {
namespace {

using test::ScopedEnv;

using namespace std::chrono;

TEST(DeviceInfoTest, SystemLanguageComesFromTheFirstLocaleVariableThatIsSet) {
  struct Row {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    SystemLanguage expected;
  };
  const Row rows[] = {
      {nullptr, nullptr, "de_DE.UTF-8", SystemLanguage::German},
      {"fr_FR.UTF-8", "it_IT.UTF-8", "en_US.UTF-8", SystemLanguage::French},
      {"", "it_IT.UTF-8", "en_US.UTF-8", SystemLanguage::Italian},
      {"", "", "es_ES.UTF-8", SystemLanguage::Spanish},
      {nullptr, nullptr, "pt_BR", SystemLanguage::Portuguese},
      {nullptr, nullptr, "tr_TR.ISO-8859-9", SystemLanguage::Turkish},
      {nullptr, nullptr, "en_GB.UTF-8", SystemLanguage::English},
      {nullptr, nullptr, "de@euro", SystemLanguage::German},
      {nullptr, nullptr, "DE_de", SystemLanguage::German},
      {nullptr, nullptr, "fr", SystemLanguage::French},
      {nullptr, nullptr, "ja_JP.UTF-8", SystemLanguage::Unknown},
      {nullptr, nullptr, "C.UTF-8", SystemLanguage::Unknown},
      {"POSIX", nullptr, "de_DE.UTF-8", SystemLanguage::Unknown},
      {nullptr, nullptr, "deu_DE", SystemLanguage::Unknown},
      {nullptr, nullptr, nullptr, SystemLanguage::Unknown},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.lcAll ? row.lcAll : "-") + " / " + (row.lcMessages ? row.lcMessages : "-") + " / " +
                 (row.lang ? row.lang : "-"));
    ScopedEnv lcAll("LC_ALL", row.lcAll);
    ScopedEnv lcMessages("LC_MESSAGES", row.lcMessages);
    ScopedEnv lang("LANG", row.lang);
    EXPECT_EQ(DeviceInfo::systemLanguage(), row.expected);
  }
}

TEST(DeviceInfoTest, AReplacedClockGivesBothUtcAndLocalTime) {
  UtcTime now = sys_days(2024y / May / 1) + 22h + 30min;
  DeviceInfo::SetClock([&now] { return now; }, 2h);
  EXPECT_EQ(DeviceInfo::utcNow(), now);
  EXPECT_EQ(DeviceInfo::localNow(), local_days(2024y / May / 2) + 30min) << "the offset moves the date too";
  now += 1h;
  EXPECT_EQ(DeviceInfo::localNow(), local_days(2024y / May / 2) + 1h + 30min);

  DeviceInfo::ResetClock();
  EXPECT_LT(abs(DeviceInfo::utcNow() - system_clock::now()), hours(1));
}

TEST(DateTimeTextTest, WritesAndReadsTheStoredForms) {
  EXPECT_EQ(DateTimeText::FormatUtc(sys_days(2024y / February / 29) + 23h + 59min + 58s + 7ms), "2024-02-29T23:59:58.007Z");
  const LocalTime time = local_days(2031y / December / 31) + 9h + 5min + 3s;
  EXPECT_EQ(DateTimeText::FormatLocal(time), "2031-12-31 09:05:03");
  EXPECT_EQ(DateTimeText::ParseLocal("2031-12-31 09:05:03"), time);
  EXPECT_EQ(DateTimeText::ParseLocal("2024-02-29 00:00:00"), local_days(2024y / February / 29));

  for (const char* text :
       {"2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-05-01 24:00:00", "2024-05-01 10:60:00", "2024-05-01T10:00:00",
        "2024-5-01 10:00:00", "2024-05-01 10:00:0x", " 2024-05-01 10:00:00", "2024-05-01 10:00:00Z", "+024-05-01 10:00:00", ""}) {
    EXPECT_EQ(DateTimeText::ParseLocal(text), std::nullopt) << text;
  }
}

} // namespace
} // namespace vb
