#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/event.h"

namespace engine {

// The store's file name in the persistent data folder.
inline constexpr char kPlayerPrefsFileName[] = "prefs.sqlite";

// The persisted key-value store of integers, floats and strings.
// A set is visible to reads at once; Save() commits every change to disk atomically. Every change is
// announced on OnChanged (screens that show a stored value, such as the coin counters, listen to it).
class PlayerPrefs {
 public:
  using Value = std::variant<int, float, std::string>;

  // Opens or creates the store file; a file that is not a valid store is moved aside (logged) and a fresh
  // store is used. An empty path gives a store that lives in memory only.
  static std::unique_ptr<PlayerPrefs> Open(const std::string& path);
  virtual ~PlayerPrefs() = default;

  virtual bool HasKey(const std::string& key) const = 0;
  // Absent keys (or keys of another type) read 0, 0 and "".
  virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
  virtual float GetFloat(const std::string& key, float fallback = 0.f) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  // Deletes every key (OnChanged gets the empty key).
  void DeleteAll();
  // Flushes every change since the last save in one transaction.
  virtual void Save() = 0;
  // Every key with its value, sorted by key (the automation driver reads this).
  virtual std::vector<std::pair<std::string, Value>> All() const = 0;

  // Raised after a key was set or deleted, with the key; after DeleteAll with the empty key.
  Event<const std::string&> OnChanged;

 protected:
  virtual void Write(const std::string& key, Value value) = 0;
  virtual void Erase(const std::string& key) = 0;
  virtual void EraseAll() = 0;
};

}  // namespace engine
