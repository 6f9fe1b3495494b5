#include "game/text/LocalText.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/text/LanguageSelectBtn.h"
#include "game/text/LocalizationUtil.h"
#include "tests/game/text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Tovi {
namespace {

using test::RunUntil;
using test::ScopedLocale;
using test::TextTestEnv;
using test::TextWorld;

// A label entity with a LocalText, added once the English table is ready.
vb::Label& LabelWithKey(const char* key, const char* shown = "placeholder") {
  vb::Entity& entity = vb::Entity::Create("Label");
  vb::Label& label = entity.AddComponent<vb::Label>();
  label.SetText(shown);
  entity.AddComponent<LocalText>().SetKey(key);
  return label;
}

TEST(LocalText, FillsItsLabelOnceFromTheUpperCaseKey) {
  ScopedLocale locale("en_US.UTF-8");
  TextTestEnv env;
  TextWorld world;
  ASSERT_TRUE(RunUntil(world, [] { return LocalizationUtil::isReady(); }));
  const std::pair<const char*, const char*> rows[] = {
      {"READY", "READY"},  {"ready", "READY"}, {"Car_Select_Level", "LEVEL {0}"}, {"no_such_key", "NO_SUCH_KEY"},
      {"", "placeholder"}, // no key: the label stays as it is
  };
  std::vector<vb::Label*> labels;
  for (const auto& [key, shown] : rows) labels.push_back(&LabelWithKey(key));
  EXPECT_EQ(labels[0]->text(), "placeholder"); // nothing before the first frame
  world.RunFrame(0.02);
  for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->text(), rows[i].second) << rows[i].first;
  labels[0]->SetText("changed");
  world.RunFrame(0.02);
  EXPECT_EQ(labels[0]->text(), "changed");
}

TEST(LocalText, WithoutALabelChangesNothing) {
  ScopedLocale locale("en_US.UTF-8");
  TextTestEnv env;
  TextWorld world;
  vb::Entity::Create("Bare").AddComponent<LocalText>().SetKey("READY");
  world.RunFrame(0.02); // must not fail
  SUCCEED();
}

TEST(LanguageSelectBtn, PressStoresTheLanguageAndRestartsAfterItsFileLoaded) {
  ScopedLocale locale("en_US.UTF-8");
  TextTestEnv env;
  TextWorld world;
  ASSERT_TRUE(RunUntil(world, [] { return LocalizationUtil::isReady(); }));
  int restarts = 0;
  std::string textAtRestart;
  LocalizationUtil::SetRestartGame([&] {
    ++restarts;
    textAtRestart = LocalizationUtil::GetString("READY");
  });
  vb::Entity& original = vb::Entity::Create("TurkishButton");
  original.AddComponent<vb::Button>();
  original.AddComponent<LanguageSelectBtn>().SetLanguage(Lang::TU);
  vb::Entity& copy = vb::Entity::CopyTree(original, nullptr);
  copy.GetComponent<LanguageSelectBtn>()->SetLanguage(Lang::FR);
  vb::LogCapture log;
  copy.GetComponent<vb::Button>()->Click(); // the copy's own language, once
  EXPECT_EQ(env.SavedString(LocalizationUtil::LANGUAGE_KEY), "FR");
  const auto loadsOf = [&log](const std::string& file) {
    return std::count_if(log.lines().begin(), log.lines().end(),
                         [&](const vb::LogCapture::Line& line) { return line.message == "Loading language: " + file; });
  };
  EXPECT_EQ(loadsOf("French.json"), 1);
  EXPECT_EQ(loadsOf("Turkish.json"), 0);
  RunUntil(world, [&] { return restarts > 0; });
  for (int frame = 0; frame < 5; ++frame) world.RunFrame(0.02);
  LocalizationUtil::SetRestartGame({});
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(textAtRestart, "PRÊT");
  EXPECT_EQ(LocalizationUtil::currentLang(), Lang::FR);
}

} // namespace
} // namespace Tovi
