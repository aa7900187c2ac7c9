#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/value/value.h"

namespace rd {

// The key every row read from a table carries last: its 1-based position in the result set.
inline constexpr std::string_view kNroReg = "NroReg";

// True for keys the program keeps for itself and never writes to a table ("_" prefix).
inline bool isProgramKey(std::string_view key) {
  return !key.empty() && key.front() == '_';
}

// An ordered map from column name to value. Keys are compared exactly (case included) and keep
// the position of their first insertion; setting an existing key replaces its value in place.
// Rows are small (a few dozen columns), so a vector with linear lookup is the fastest form.
class Row {
 public:
  using Entry = std::pair<std::string, Value>;
  using const_iterator = std::vector<Entry>::const_iterator;
  using iterator = std::vector<Entry>::iterator;

  Row() = default;
  Row(std::initializer_list<Entry> entries);

  void set(std::string_view key, Value value);
  // The value of the key, or nil when the row has no such key.
  const Value& get(std::string_view key) const;
  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);
  bool has(std::string_view key) const { return find(key) != nullptr; }
  // Inserts a nil value at the end when the key is missing.
  Value& operator[](std::string_view key);
  bool erase(std::string_view key);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void reserve(std::size_t n) { entries_.reserve(n); }
  void clear() { entries_.clear(); }
  const Entry& at(std::size_t i) const { return entries_[i]; }
  Entry& at(std::size_t i) { return entries_[i]; }
  const Entry& back() const { return entries_.back(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  // Appends without looking for an existing key; for builders that know the keys are new.
  void append(std::string&& key, Value value) {
    entries_.emplace_back(std::move(key), std::move(value));
  }
  // A key the caller keeps (the column names of a result set) is copied once, in place.
  void append(const std::string& key, Value value) { entries_.emplace_back(key, std::move(value)); }

  friend bool operator==(const Row&, const Row&) = default;

 private:
  std::vector<Entry> entries_;
};

using ResultSet = std::vector<Row>;

}  // namespace rd
