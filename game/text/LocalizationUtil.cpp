#include "game/text/LocalizationUtil.h"

#include "engine/core/CompositeFormat.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/FileLocations.h"
#include "engine/services/Prefs.h"
#include "engine/services/WebRequest.h"

#include <memory>

namespace Tovi {
namespace {

constexpr const char* TAG = "Localization";
constexpr const char* FALLBACK_FILE = "English.json";
// A file in the data folder reads at once; the limit only keeps a stuck read from holding the boot.
constexpr double READ_TIMEOUT_SECONDS = 10;

void RestartThroughFirstScene() {
  vb::SceneManager& scenes = vb::World::Current().scenes();
  scenes.DestroyAllEntities();
  scenes.LoadSceneAsync(0);
}

std::function<void()>& RestartGame() {
  static std::function<void()> restart = RestartThroughFirstScene;
  return restart;
}

std::string FormatWith(const std::string& templ, const std::vector<std::string>& theParams) {
  const std::vector<vb::FormatArg> args(theParams.begin(), theParams.end());
  return vb::FormatArgs(templ, args);
}

Lang LangOfSystem() {
  switch (vb::DeviceInfo::systemLanguage()) {
  case vb::SystemLanguage::French:
    return Lang::FR;
  case vb::SystemLanguage::German:
    return Lang::GE;
  case vb::SystemLanguage::Italian:
    return Lang::IT;
  case vb::SystemLanguage::Portuguese:
    return Lang::PO;
  case vb::SystemLanguage::Spanish:
    return Lang::SP;
  case vb::SystemLanguage::Turkish:
    return Lang::TU;
  default:
    return Lang::EN;
  }
}

} // namespace

vb::Ref<LocalizationUtil> LocalizationUtil::_instance;
Lang LocalizationUtil::_currentLang = Lang::EN;

LocalizationUtil& LocalizationUtil::instance() {
  if (LocalizationUtil* live = _instance.get()) return *live;
  if (LocalizationUtil* found = vb::FindFirst<LocalizationUtil>()) {
    _instance = found;
    return *found;
  }
  vb::Entity& entity = vb::Entity::Create("LocalizationManager");
  entity.DontDestroyOnLoad();
  LocalizationUtil& made = entity.AddComponent<LocalizationUtil>();
  _instance = made;
  return made;
}

bool LocalizationUtil::isReady() { return instance()._isReady; }

std::string LocalizationUtil::GetString(std::string_view key, std::optional<std::string_view> defaultText) {
  return instance().GetLocalizedString(key, defaultText);
}

std::string LocalizationUtil::GetStringWithParams(std::string_view key, const std::vector<std::string>& theParams) {
  return FormatWith(GetString(key), theParams);
}

std::string LocalizationUtil::GetStringWithParamsAndDefault(std::string_view key, std::optional<std::string_view> defaultText,
                                                            const std::vector<std::string>& theParams) {
  return FormatWith(GetString(key, defaultText), theParams);
}

std::string LocalizationUtil::GetRandomString(std::string_view key, int max) {
  return GetString(std::string(key) + "_" + std::to_string(vb::Random::Range(0, max)));
}

std::string LocalizationUtil::GetRandomStringWithParams(std::string_view key, int max,
                                                        const std::vector<std::string>& theParams) {
  return FormatWith(GetRandomString(key, max), theParams);
}

void LocalizationUtil::SetRestartGame(std::function<void()> restart) {
  RestartGame() = restart ? std::move(restart) : RestartThroughFirstScene;
}

LocalizationUtil::LocalizationUtil()
    : _localizations{{Lang::EN, "English.json"}, {Lang::FR, "French.json"},  {Lang::IT, "Italian.json"},
                     {Lang::GE, "German.json"},  {Lang::SP, "Spanish.json"}, {Lang::PO, "Portuguese.json"},
                     {Lang::TU, "Turkish.json"}} {}

void LocalizationUtil::Awake() {
  if (!_instance) _instance = this;
  Init();
}

void LocalizationUtil::Init() {
  const std::string stored = vb::Prefs::GetString(LANGUAGE_KEY, "");
  const std::optional<Lang> lang = ParseLang(stored);
  if (!lang && vb::Prefs::HasKey(LANGUAGE_KEY))
    vb::Log::Warning(TAG, "stored " + std::string(LANGUAGE_KEY) + " '" + stored + "' names no language; " +
                              (stored.empty() ? "the system's is used" : "English is used"));
  if (stored.empty()) {
    SetLanguageFromSystem();
    return;
  }
  SetLanguage(lang.value_or(Lang::EN), false);
}

void LocalizationUtil::SetLanguageFromSystem() { SetLanguage(LangOfSystem(), false); }

void LocalizationUtil::SetLanguage(Lang lang, bool resetAfter) {
  _currentLang = lang;
  vb::Prefs::SetString(LANGUAGE_KEY, LangName(lang));
  vb::Prefs::Save();
  LoadLanguage(_localizations[lang], resetAfter);
}

void LocalizationUtil::LoadLanguage(const std::string& language, bool resetAfter) {
  vb::Log::Info(TAG, "Loading language: " + language);
  LoadData(language, resetAfter);
}

void LocalizationUtil::LoadData(const std::string& fileName, bool resetAfter) {
  StopSequence(_loading);
  _loading = StartSequence(LoadLocalizedText(fileName, resetAfter));
}

vb::Sequence LocalizationUtil::LoadLocalizedText(std::string fileName, bool resetAfter) {
  _localizedText = {};
  std::string failure;
  co_await ReadTable(fileName, failure);
  if (!failure.empty() && fileName != FALLBACK_FILE) {
    vb::Log::Error(TAG, "Language file " + fileName + " not loaded (" + failure + "); falling back to " + FALLBACK_FILE);
    _currentLang = Lang::EN;
    failure.clear();
    co_await ReadTable(FALLBACK_FILE, failure);
  }
  if (failure.empty()) {
    vb::Log::Info(TAG, "Data loaded, dictionary contains: " + std::to_string(_localizedText.size()) + " entries");
  } else {
    vb::Log::Error(TAG, std::string("Language file ") + FALLBACK_FILE + " not loaded (" + failure + "); texts show their keys");
  }
  _isReady = true;
  co_await vb::NextFrame();
  if (resetAfter) RestartGame()();
}

vb::Sequence LocalizationUtil::ReadTable(std::string fileName, std::string& failure) {
  vb::WebRequestOptions options;
  options.timeoutSeconds = READ_TIMEOUT_SECONDS;
  options.maxBytes = LocalizationData::MAX_BYTES;
  const std::shared_ptr<vb::WebRequest> read =
      vb::WebRequest::Get(vb::FileLocations::Join(vb::FileLocations::dataDir(), fileName), options);
  co_await read->Wait();
  if (!read->error().empty()) {
    failure = read->error();
    co_return;
  }
  if (std::optional<LocalizationData> data = LocalizationData::Parse(read->text(), failure)) Fill(std::move(*data));
}

void LocalizationUtil::Fill(LocalizationData data) {
  for (LocalizationItem& item : data.items) {
    const auto [where, added] = _localizedText.try_emplace(std::move(item.key), std::move(item.value));
    if (!added) vb::Log::Warning(TAG, "repeated key \"" + where->first + "\" keeps its first text");
  }
}

std::string LocalizationUtil::GetLocalizedString(std::string_view key, std::optional<std::string_view> defaultText) const {
  if (const auto found = _localizedText.find(key); found != _localizedText.end()) return found->second;
  return std::string(defaultText.value_or(key));
}

} // namespace Tovi
