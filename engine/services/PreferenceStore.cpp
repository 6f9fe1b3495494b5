#include "engine/services/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/core/TextEscape.h"
#include "engine/services/FileLocations.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>

namespace fs = std::filesystem;

namespace vb {
namespace {

constexpr std::string_view TAG = "Prefs";
// Only this process writes the file; the wait covers a stray reader such as a backup tool.
constexpr int BUSY_TIMEOUT_MS = 250;
// Indexed by the alternative of PreferenceStore::Value; these are also the type column's contents.
constexpr std::array<std::string_view, 3> TYPE_NAMES = {"int", "float", "string"};

constexpr const char* SCHEMA_SQL = "PRAGMA synchronous=FULL;"
                                   "CREATE TABLE IF NOT EXISTS prefs("
                                   "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* UPSERT_SQL = "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* DELETE_SQL = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* SELECT_SQL = "SELECT key, type, value FROM prefs";
constexpr const char* TABLE_EXISTS_SQL = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'";

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

std::string Exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return {};
  std::string problem = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return problem;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Runs a statement that yields one text cell (a pragma); returns a problem or "".
std::string QueryText(sqlite3* db, const char* sql, std::string& text) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
  Statement statement(raw);
  int result = sqlite3_step(raw);
  if (result == SQLITE_ROW) text = ColumnText(raw, 0);
  return result == SQLITE_ROW || result == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db));
}

std::optional<PreferenceStore::Value> ColumnValue(sqlite3_stmt* statement, int column, std::string_view type) {
  if (type == TYPE_NAMES[0]) return sqlite3_column_int(statement, column);
  if (type == TYPE_NAMES[2]) return ColumnText(statement, column);
  if (type != TYPE_NAMES[1]) return std::nullopt;
  // SQLite stores a NaN as NULL, so NULL in a float row reads back as NaN.
  if (sqlite3_column_type(statement, column) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(sqlite3_column_double(statement, column));
}

// Binds the type name to ?2 and the value to ?3 of the upsert.
int BindTypedValue(sqlite3_stmt* statement, const PreferenceStore::Value& value) {
  std::string_view type = TYPE_NAMES[value.index()];
  int bound = sqlite3_bind_text(statement, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
  if (bound != SQLITE_OK) return bound;
  if (const int* number = std::get_if<int>(&value)) return sqlite3_bind_int(statement, 3, *number);
  if (const float* real = std::get_if<float>(&value)) return sqlite3_bind_double(statement, 3, *real);
  const std::string& text = std::get<std::string>(value);
  return sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Steps a write statement once and makes it ready for reuse; returns a problem or "".
std::string RunWrite(sqlite3* db, sqlite3_stmt* statement) {
  std::string problem = sqlite3_step(statement) == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return problem;
}

std::string UnusedDamagedName(const std::string& path) {
  std::string base = path + ".damaged-" + std::to_string(std::time(nullptr));
  std::string name = base;
  std::error_code error;
  for (int n = 2; fs::exists(fs::symlink_status(name, error)); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// Renames the file and its journal companions beside it, keeping them together as one openable set.
std::string MoveAside(const std::string& path, std::string& aside) {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(path, error))) return "there was no file to move aside";
  aside = UnusedDamagedName(path);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::string from = path + suffix;
    if (*suffix && !fs::exists(fs::symlink_status(from, error))) continue;
    fs::rename(from, aside + suffix, error);
    if (error) return "cannot move " + Quoted(from) + " aside: " + error.message();
  }
  return {};
}

// Appends the byte as `prefix` and two hex digits.
void AppendHex(std::string& out, std::string_view prefix, char c) {
  static constexpr char HEX[] = "0123456789abcdef";
  out += prefix;
  out += HEX[static_cast<unsigned char>(c) >> 4];
  out += HEX[c & 15];
}

// A URI naming the file for sqlite3_open_v2 with SQLITE_OPEN_URI; '%', '?' and '#' would end or change it.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#')
      AppendHex(uri, "%", c);
    else
      uri += c;
  }
  return uri + "?" + query;
}

// True when this process may write `path` (effective ids, as the writes will use them).
bool MayWrite(const fs::path& path, int mode) { return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0; }

} // namespace

std::string_view PreferenceStore::Entry::TypeName() const { return TYPE_NAMES[value.index()]; }

std::string PreferenceStore::Entry::ValueText() const {
  if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
  if (const float* real = std::get_if<float>(&value)) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(*real));
    return buffer;
  }
  return std::get<std::string>(value);
}

PreferenceStore::~PreferenceStore() { Close(); }

std::string PreferenceStore::DefaultPath() { return FileLocations::Join(FileLocations::userDir(), "prefs.db"); }

bool PreferenceStore::Open(const std::string& path, Access access) {
  Close();
  _path = path;
  if (access == Access::ReadOnly) return LoadForReading();
  std::error_code ignored; // a folder that cannot be made shows up as unwritable below
  fs::create_directories(fs::path(path).parent_path(), ignored);
  if (std::string reason = WhyUnwritable(); !reason.empty()) return KeepInMemory(reason);
  std::string problem = Connect();
  if (!problem.empty()) return Recover(problem);
  Log::Info(TAG, "opened " + Quoted(_path) + " with " + std::to_string(_values.size()) + " keys");
  return true;
}

void PreferenceStore::Close() {
  Disconnect();
  _values.clear();
  _changedKeys.clear();
  _clearOnSave = false;
  _memoryOnly = false;
}

std::string PreferenceStore::WhyUnwritable() const {
  const fs::path file(_path);
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code error;
  if (!fs::is_directory(folder, error)) return "its folder " + Quoted(folder.string()) + " cannot be made";
  // The journal and its index are made beside the file, so the folder must take new files too.
  if (!MayWrite(folder, W_OK | X_OK)) return "its folder is read-only";
  if (fs::exists(fs::symlink_status(file, error)) && !MayWrite(file, W_OK)) return "the file is read-only";
  return {};
}

bool PreferenceStore::KeepInMemory(const std::string& reason) {
  _memoryOnly = true;
  std::error_code error;
  std::string found = "there is nothing to read";
  if (fs::exists(fs::symlink_status(_path, error))) {
    const std::string problem = ReadWithoutWriting();
    const std::string keys = std::to_string(_values.size()) + (_values.size() == 1 ? " key" : " keys");
    found = problem.empty() ? "read " + keys + " from it" : "cannot read it (" + problem + ")";
  }
  Log::Warning(TAG, "preferences file " + Quoted(_path) + " cannot be written (" + reason + "); " + found +
                        "; progress will not be saved: changes are kept in memory until the game ends");
  return false;
}

bool PreferenceStore::LoadForReading() {
  _memoryOnly = true;
  std::error_code error;
  if (!fs::exists(fs::symlink_status(_path, error))) return true; // nothing stored yet
  const std::string problem = ReadWithoutWriting();
  if (problem.empty()) return true;
  Log::Error(TAG, "preferences file " + Quoted(_path) + " is unusable (" + problem + "); it is left as it is");
  return false;
}

std::string PreferenceStore::ReadWithoutWriting() {
  // Immutable: SQLite makes no journal or index beside the file and takes no lock. It reads the file
  // alone, which holds every acknowledged save since each save ends with a checkpoint.
  const std::string uri = FileUri(_path, "immutable=1");
  std::string problem;
  if (sqlite3_open_v2(uri.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
    problem = "cannot open it: " + std::string(_db ? sqlite3_errmsg(_db) : "out of memory");
  if (problem.empty()) problem = CheckIntegrity();
  if (problem.empty()) problem = LoadValues();
  Disconnect();
  if (!problem.empty()) _values.clear();
  return problem;
}

std::string PreferenceStore::Connect() {
  if (sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    std::string problem = _db ? sqlite3_errmsg(_db) : "out of memory";
    Disconnect();
    return "cannot open it: " + problem;
  }
  sqlite3_extended_result_codes(_db, 1);
  sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
  // Reading comes before configuring so a file that turns out unusable is moved aside unchanged.
  for (auto step : {&PreferenceStore::CheckIntegrity, &PreferenceStore::LoadValues, &PreferenceStore::Configure}) {
    std::string problem = (this->*step)();
    if (!problem.empty()) {
      // No checkpoint on the way out: SQLite would write the journal into the file and delete it,
      // and both are to be moved aside as they were found.
      sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      Disconnect();
      _values.clear();
      return problem;
    }
  }
  return {};
}

std::string PreferenceStore::CheckIntegrity() {
  std::string verdict;
  // One finding is enough to condemn the file, and keeps the log line short.
  std::string problem = QueryText(_db, "PRAGMA integrity_check(1)", verdict);
  if (!problem.empty()) return problem;
  if (verdict == "ok") return {};
  for (size_t at; (at = verdict.find('\n')) != std::string::npos;) verdict.replace(at, 1, "; ");
  return "integrity check failed: " + verdict;
}

std::string PreferenceStore::Configure() {
  std::string mode;
  std::string problem = QueryText(_db, "PRAGMA journal_mode=WAL", mode);
  if (!problem.empty()) return problem;
  if (mode != "wal") return "cannot use a write-ahead journal (journal mode stays '" + mode + "')";
  problem = Exec(_db, SCHEMA_SQL);
  if (problem.empty()) problem = Prepare(UPSERT_SQL, _upsert);
  if (problem.empty()) problem = Prepare(DELETE_SQL, _delete);
  return problem;
}

std::string PreferenceStore::Prepare(const char* sql, sqlite3_stmt*& statement) {
  return sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK
             ? std::string()
             : std::string(sqlite3_errmsg(_db));
}

std::string PreferenceStore::LoadValues() {
  std::string found;
  std::string problem = QueryText(_db, TABLE_EXISTS_SQL, found);
  if (!problem.empty() || found.empty()) return problem; // a new file has no table yet
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(_db, SELECT_SQL, -1, &raw, nullptr) != SQLITE_OK) return sqlite3_errmsg(_db);
  Statement select(raw);
  int result;
  while ((result = sqlite3_step(raw)) == SQLITE_ROW) {
    std::string key = ColumnText(raw, 0);
    std::string type = ColumnText(raw, 1);
    std::optional<Value> value = ColumnValue(raw, 2, type);
    if (value)
      _values.insert_or_assign(std::move(key), std::move(*value));
    else
      Log::Warning(TAG, "skipping key '" + key + "' of unknown type '" + type + "' in " + Quoted(_path));
  }
  return result == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(_db));
}

void PreferenceStore::Disconnect() {
  sqlite3_finalize(_upsert);
  sqlite3_finalize(_delete);
  _upsert = nullptr;
  _delete = nullptr;
  sqlite3_close_v2(_db);
  _db = nullptr;
}

bool PreferenceStore::Recover(const std::string& problem) {
  std::string report = "preferences file " + Quoted(_path) + " is unusable (" + problem + ")";
  std::string aside;
  std::string moveProblem = MoveAside(_path, aside);
  if (!moveProblem.empty()) {
    Log::Error(TAG, report + "; " + moveProblem + "; progress will not be saved: changes are kept in memory only");
    _memoryOnly = true;
    return false;
  }
  std::string freshProblem = Connect();
  if (!freshProblem.empty()) {
    Log::Error(TAG, report + "; moved it to " + Quoted(aside) + " but cannot start a new file (" + freshProblem +
                        "); progress will not be saved: changes are kept in memory only");
    _memoryOnly = true;
    return false;
  }
  Log::Error(TAG, report + "; moved it to " + Quoted(aside) + " and started an empty store");
  return true;
}

void PreferenceStore::Set(std::string_view key, Value value) {
  _values.insert_or_assign(std::string(key), std::move(value));
  _changedKeys.emplace(key);
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

template <typename T>
const T* PreferenceStore::Find(std::string_view key) const {
  auto found = _values.find(key);
  return found == _values.end() ? nullptr : std::get_if<T>(&found->second);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

const PreferenceStore::Value* PreferenceStore::Get(std::string_view key) const {
  auto found = _values.find(key);
  return found == _values.end() ? nullptr : &found->second;
}

bool PreferenceStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  auto found = _values.find(key);
  if (found != _values.end()) _values.erase(found);
  _changedKeys.emplace(key);
}

void PreferenceStore::DeleteAll() {
  _values.clear();
  _changedKeys.clear();
  _clearOnSave = true;
}

bool PreferenceStore::Save() {
  if (!_clearOnSave && _changedKeys.empty()) return true;
  if (_memoryOnly) return false; // said once, when the store opened
  std::string problem = _db ? WriteChanges() : std::string("no file is open");
  if (!problem.empty()) {
    Log::Error(TAG, "saving preferences to " + Quoted(_path) + " failed (" + problem +
                        "); the changes stay in memory for the next save");
    return false;
  }
  _changedKeys.clear();
  _clearOnSave = false;
  return true;
}

std::string PreferenceStore::WriteChanges() {
  std::string problem = Exec(_db, "BEGIN IMMEDIATE");
  if (!problem.empty()) return problem;
  if (_clearOnSave) problem = Exec(_db, "DELETE FROM prefs");
  for (auto key = _changedKeys.begin(); problem.empty() && key != _changedKeys.end(); ++key) problem = WriteKey(*key);
  if (problem.empty()) problem = Exec(_db, "COMMIT");
  if (!problem.empty() && !sqlite3_get_autocommit(_db)) Exec(_db, "ROLLBACK");
  if (problem.empty()) problem = Checkpoint();
  return problem;
}

std::string PreferenceStore::Checkpoint() {
  // A backup that copies only the file, or a journal lost to a disk fault, then loses nothing acknowledged.
  // Truncating also keeps the journal from growing between the checkpoints SQLite would make by itself.
  if (sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK) return {};
  return "saved to the journal but not into the file: " + std::string(sqlite3_errmsg(_db));
}

std::string PreferenceStore::WriteKey(const std::string& key) {
  auto found = _values.find(key);
  sqlite3_stmt* statement = found == _values.end() ? _delete : _upsert;
  int bound = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (bound == SQLITE_OK && found != _values.end()) bound = BindTypedValue(statement, found->second);
  if (bound != SQLITE_OK) {
    sqlite3_clear_bindings(statement);
    return sqlite3_errmsg(_db);
  }
  return RunWrite(_db, statement);
}

std::vector<PreferenceStore::Entry> PreferenceStore::Entries() const {
  std::vector<Entry> entries;
  entries.reserve(_values.size());
  for (const auto& [key, value] : _values) entries.push_back({key, value});
  return entries;
}

std::string PreferenceStore::DumpText() const {
  std::string text;
  for (const Entry& entry : Entries()) {
    text += TextEscape::Escaped(entry.key);
    text += '\t';
    text += entry.TypeName();
    text += '\t';
    text += TextEscape::Escaped(entry.ValueText());
    text += '\n';
  }
  return text;
}

} // namespace vb
