#pragma once

#include <string>
#include <string_view>

namespace vb {

class PreferenceStore;

/// The preferences game code uses: static calls forwarded to the one installed PreferenceStore.
/// With none installed, getters return their defaults, setters do nothing and one warning is logged.
class Prefs {
public:
  /// Makes the store current (the app at start-up, tests for their run); null uninstalls. Returns the previous one.
  /// The store must outlive its installation.
  static PreferenceStore* Install(PreferenceStore* store);
  /// The installed store, or null.
  static PreferenceStore* current();

  /// Sets an integer (written by the next Save()).
  static void SetInt(std::string_view key, int value);
  /// Sets a float (written by the next Save()).
  static void SetFloat(std::string_view key, float value);
  /// Sets a text (written by the next Save()).
  static void SetString(std::string_view key, std::string_view value);
  /// The integer under the key, or the default.
  static int GetInt(std::string_view key, int defaultValue = 0);
  /// The integer under the key read into [min, max] (the default when absent). A value out of range is stored
  /// as the nearest bound; a float or text that holds a whole number is stored as that number, range-checked;
  /// any other value is stored as the default. Each correction logs one warning and is saved, so the next
  /// read finds the corrected value.
  static int GetIntInRange(std::string_view key, int defaultValue, int min, int max);
  /// The float under the key, or the default.
  static float GetFloat(std::string_view key, float defaultValue = 0);
  /// The text under the key, or the default.
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  /// True when the key holds a value.
  static bool HasKey(std::string_view key);
  /// Removes one key.
  static void DeleteKey(std::string_view key);
  /// Removes every key.
  static void DeleteAll();
  /// Writes the changes to disk; false when that failed or no store is installed. Inside a Batch it only
  /// notes that a save is due (and returns true): the batch saves once when it closes.
  static bool Save();

  /// Makes a group of writes land in one save of the store (one transaction): the Save() calls made while
  /// it is open are folded into one, done when the outermost batch closes. Batches nest; main thread only.
  class Batch {
  public:
    Batch();
    /// Closes the batch; the outermost one saves if any Save() was asked for inside it.
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };

  /// True when changes are not kept past this run (no store, or one whose file cannot be written), so
  /// the front end can tell the player that progress is not being saved.
  static bool isMemoryOnly();
};

} // namespace vb
