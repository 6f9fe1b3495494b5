#include "engine/services/Prefs.h"

#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace vb {
namespace {

struct Installation {
  PreferenceStore* store = nullptr;
  bool warned = false;
  int openBatches = 0;  // nesting depth of Prefs::Batch
  bool saveDue = false; // a Save() was asked for inside the open batches
};

Installation& State() {
  static Installation installation;
  return installation;
}

// The installed store; without one, warns once (until a store is installed) and returns null.
PreferenceStore* Store() {
  Installation& state = State();
  if (!state.store && !state.warned) {
    state.warned = true;
    Log::Warning("Prefs", "no preference store is installed; preferences are neither kept nor read");
  }
  return state.store;
}

// The whole number a value of another type holds: a float without a fraction, or a text of decimal digits.
std::optional<long long> WholeNumberIn(const PreferenceStore::Value& value) {
  if (const float* real = std::get_if<float>(&value)) {
    if (!std::isfinite(*real) || std::trunc(*real) != *real || std::fabs(*real) > 1e18f) return std::nullopt;
    return static_cast<long long>(*real);
  }
  const std::string* text = std::get_if<std::string>(&value);
  if (!text) return std::nullopt;
  long long number = 0;
  const char* end = text->data() + text->size();
  auto [ptr, ec] = std::from_chars(text->data(), end, number);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return number;
}

// The value as it is logged: its type and its text.
std::string Described(const PreferenceStore::Value& value) {
  const PreferenceStore::Entry entry{{}, value};
  return std::string(entry.TypeName()) + " " + entry.ValueText();
}

} // namespace

PreferenceStore* Prefs::Install(PreferenceStore* store) {
  Installation& state = State();
  PreferenceStore* previous = state.store;
  state.store = store;
  if (store) state.warned = false;
  return previous;
}

PreferenceStore* Prefs::current() { return State().store; }

void Prefs::SetInt(std::string_view key, int value) {
  if (PreferenceStore* store = Store()) store->SetInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
  if (PreferenceStore* store = Store()) store->SetFloat(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  if (PreferenceStore* store = Store()) store->SetString(key, value);
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
  PreferenceStore* store = Store();
  return store ? store->GetInt(key, defaultValue) : defaultValue;
}

int Prefs::GetIntInRange(std::string_view key, int defaultValue, int min, int max) {
  max = std::max(min, max); // an empty range holds its lower bound
  PreferenceStore* store = Store();
  const PreferenceStore::Value* value = store ? store->Get(key) : nullptr;
  if (!value) return defaultValue;
  if (const int* number = std::get_if<int>(value); number && *number >= min && *number <= max) return *number;
  const std::optional<long long> held = std::holds_alternative<int>(*value) ? std::get<int>(*value) : WholeNumberIn(*value);
  const int corrected = held ? static_cast<int>(std::clamp<long long>(*held, min, max)) : defaultValue;
  std::string found = "stored " + std::string(key) + " (" + Described(*value) + ")";
  const std::string range = "[" + std::to_string(min) + ", " + std::to_string(max) + "]";
  if (!held)
    found += " is not a whole number";
  else if (*held < min || *held > max)
    found += " is outside " + range;
  else
    found += " is not stored as an integer";
  Log::Warning("Prefs", found + "; read and stored as " + std::to_string(corrected));
  store->SetInt(key, corrected);
  Save();
  return corrected;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  PreferenceStore* store = Store();
  return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  PreferenceStore* store = Store();
  return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
  PreferenceStore* store = Store();
  return store && store->HasKey(key);
}

void Prefs::DeleteKey(std::string_view key) {
  if (PreferenceStore* store = Store()) store->DeleteKey(key);
}

void Prefs::DeleteAll() {
  if (PreferenceStore* store = Store()) store->DeleteAll();
}

bool Prefs::Save() {
  Installation& state = State();
  if (state.openBatches > 0) {
    state.saveDue = true;
    return true;
  }
  PreferenceStore* store = Store();
  return store && store->Save();
}

Prefs::Batch::Batch() { ++State().openBatches; }

Prefs::Batch::~Batch() {
  Installation& state = State();
  if (--state.openBatches > 0 || !state.saveDue) return;
  state.saveDue = false;
  Save();
}

bool Prefs::isMemoryOnly() {
  const PreferenceStore* store = State().store;
  return !store || store->isMemoryOnly();
}

} // namespace vb
