#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vb {

/// Typed key-value preferences kept in memory and written to one SQLite file on Save().
/// A damaged file is moved aside and replaced by an empty store; a file that cannot be written is read
/// and the store keeps its changes in memory; nothing here throws. Single-threaded: the game's main
/// thread owns it.
class PreferenceStore {
public:
  /// One stored value; its alternative is its type.
  using Value = std::variant<int, float, std::string>;

  /// One key with its value, as Entries() lists them.
  struct Entry {
    std::string key;
    Value value;
    /// "int", "float" or "string".
    std::string_view TypeName() const;
    /// The value as text; floats with enough digits to read back the same float.
    std::string ValueText() const;
  };

  /// How Open() may treat the file.
  enum class Access {
    ReadWrite, ///< create the file and its folder, move a damaged file aside, write on Save()
    ReadOnly,  ///< only read: nothing is created, moved or written (Save() fails)
  };

  /// An empty store backed by no file until Open(); it works in memory meanwhile.
  PreferenceStore() = default;
  /// Closes the file; changes not saved are lost.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// The store file in the user folder: FileLocations::userDir() + "/prefs.db".
  static std::string DefaultPath();

  /// Opens (or creates, with its folder) the file and loads it; a damaged file is moved aside and an empty
  /// store started. When the file or its folder cannot be written, reads what it can and logs one warning
  /// that progress will not be saved. False when no writable file backs the store: it then keeps its
  /// changes in memory and Save() fails without another log line.
  /// ReadOnly: loads the file if there is one, leaving everything as it was; false (with an error line)
  /// when it exists and cannot be read, true with no keys when there is none.
  bool Open(const std::string& path, Access access = Access::ReadWrite);
  /// Forgets every value and closes the file; changes not saved are lost.
  void Close();
  /// True while a writable file backs the store.
  bool isOpen() const { return _db != nullptr; }
  /// True when changes cannot reach a file and last only as long as the store (an interface may say so).
  bool isMemoryOnly() const { return _memoryOnly; }
  /// The file given to the last Open().
  const std::string& path() const { return _path; }

  /// Sets a value of its own type in memory (Save() writes it).
  void Set(std::string_view key, Value value);
  /// Sets an integer in memory (Save() writes it).
  void SetInt(std::string_view key, int value);
  /// Sets a float in memory (Save() writes it).
  void SetFloat(std::string_view key, float value);
  /// Sets a text in memory (Save() writes it).
  void SetString(std::string_view key, std::string_view value);
  /// The integer under the key; the default when absent or of another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  /// The float under the key; the default when absent or of another type.
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  /// The text under the key; the default when absent or of another type.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  /// The value under the key with its type, or null when absent; valid until the store next changes.
  const Value* Get(std::string_view key) const;
  /// True when the key holds a value of any type.
  bool HasKey(std::string_view key) const;
  /// Removes one key (Save() writes the removal).
  void DeleteKey(std::string_view key);
  /// Removes every key (Save() empties the file).
  void DeleteAll();

  /// Writes every change since the last successful save in one transaction, then checkpoints the journal so
  /// the file alone holds every acknowledged save. On failure logs an error, keeps the changes in memory for
  /// the next Save() and returns false; a memory-only store returns false and logs nothing.
  bool Save();

  /// Every key with its value, sorted by key.
  std::vector<Entry> Entries() const;
  /// One "key<TAB>type<TAB>value" line per key, sorted by key; keys and values escaped by TextEscape.
  std::string DumpText() const;

private:
  template <typename T>
  const T* Find(std::string_view key) const;

  // The steps below return the problem they met, or an empty string.
  std::string Connect();
  std::string ReadWithoutWriting();
  std::string WhyUnwritable() const;
  bool KeepInMemory(const std::string& reason);
  bool LoadForReading();
  std::string Checkpoint();
  std::string CheckIntegrity();
  std::string Configure();
  std::string Prepare(const char* sql, sqlite3_stmt*& statement);
  std::string LoadValues();
  void Disconnect();
  bool Recover(const std::string& problem);
  std::string WriteChanges();
  std::string WriteKey(const std::string& key);

  std::string _path;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _upsert = nullptr; // prepared once per connection, finalized by Disconnect()
  sqlite3_stmt* _delete = nullptr;
  std::map<std::string, Value, std::less<>> _values;
  std::set<std::string, std::less<>> _changedKeys;
  bool _clearOnSave = false;
  bool _memoryOnly = false;
};

} // namespace vb
