#include "engine/services/Prefs.h"

#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"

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
