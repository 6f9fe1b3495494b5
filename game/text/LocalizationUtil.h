#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/text/Lang.h"
#include "game/text/LocalizationData.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovi {

/// The game's texts in the chosen language: picks the language at creation (stored choice, else the
/// system language), reads "<Language>.json" from the data folder without blocking the frames, and
/// answers lookups by key. One instance for the process; reach it through the static members.
/// A missing or invalid language file falls back to English, and to an empty table (lookups show
/// their keys) if English fails too, so the table always becomes ready.
class LocalizationUtil : public vb::Component {
public:
  /// Preference key of the chosen language.
  static constexpr const char* LANGUAGE_KEY = "LANG";

  /// A service that has not chosen its language yet (that happens when it wakes).
  LocalizationUtil();

  /// The live service: the cached one, else the first in the loaded scenes, else a new one on a
  /// surviving entity "LocalizationManager" (which starts loading at once).
  static LocalizationUtil& instance();
  /// True once the service's first table is loaded; asking creates the service.
  static bool isReady();
  /// The text of `key`, else `defaultText`, else the key itself.
  static std::string GetString(std::string_view key, std::optional<std::string_view> defaultText = std::nullopt);
  /// GetString(key) with `{0}`, `{1}`, ... filled from theParams.
  static std::string GetStringWithParams(std::string_view key, const std::vector<std::string>& theParams);
  /// GetString(key, defaultText) with `{0}`, `{1}`, ... filled from theParams.
  static std::string GetStringWithParamsAndDefault(std::string_view key, std::optional<std::string_view> defaultText,
                                                   const std::vector<std::string>& theParams);
  /// The text of one variant "<key>_<n>", n drawn from 0 to max - 1.
  static std::string GetRandomString(std::string_view key, int max);
  /// GetRandomString(key, max) with `{0}`, `{1}`, ... filled from theParams.
  static std::string GetRandomStringWithParams(std::string_view key, int max, const std::vector<std::string>& theParams);
  /// The language set last.
  static Lang currentLang() { return _currentLang; }
  /// Replaces what a load with resetAfter calls when it is done (the front end's restart); an empty
  /// function restores the default, which discards every entity and loads scene 0.
  static void SetRestartGame(std::function<void()> restart);

  /// The start-up choice: the stored "LANG" (any case; an unknown name means EN), else the system language.
  void Init();
  /// Sets the language that matches the device's system language (EN for any other).
  void SetLanguageFromSystem();
  /// Records the language, stores its name under "LANG" at once and loads its file.
  void SetLanguage(Lang lang, bool resetAfter);
  /// Logs "Loading language: <file>" and starts LoadLocalizedText.
  void LoadLanguage(const std::string& language, bool resetAfter);
  /// Starts LoadLocalizedText without the log line.
  void LoadData(const std::string& fileName, bool resetAfter);
  /// The load: empties the table at once, reads the file through the web-request service (the running
  /// WebRequestSystem) while frames go on, fills the table, becomes ready, waits one frame and, with
  /// resetAfter, restarts the game. A newer load stops an older one still running.
  vb::Sequence LoadLocalizedText(std::string fileName, bool resetAfter);
  /// The lookup: the text of `key`, else `defaultText`, else the key itself.
  std::string GetLocalizedString(std::string_view key, std::optional<std::string_view> defaultText) const;
  /// Entries in the current table.
  size_t entryCount() const { return _localizedText.size(); }

protected:
  void Awake() override;

private:
  vb::Sequence ReadTable(std::string fileName, std::string& failure);
  void Fill(LocalizationData data);

  static vb::Ref<LocalizationUtil> _instance;
  static Lang _currentLang;

  std::map<Lang, std::string> _localizations;
  std::map<std::string, std::string, std::less<>> _localizedText;
  vb::SequenceHandle _loading;
  bool _isReady = false;
};

} // namespace Tovi
