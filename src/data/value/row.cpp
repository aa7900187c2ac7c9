/*
 * A small ordered map on a vector. set and operator[] search linearly and append only a missing
 * key, so keys stay unique and in first-insertion order unless append adds a duplicate.
 */
#include "data/value/row.h"

namespace rd {

Row::Row(std::initializer_list<Entry> entries) {
  entries_.reserve(entries.size());
  // A repeated key keeps its first position and takes the last value given.
  for (const auto& e : entries) set(e.first, e.second);
}

void Row::set(std::string_view key, Value value) {
  if (Value* v = find(key)) {
    *v = std::move(value);
  } else {
    entries_.emplace_back(std::string(key), std::move(value));
  }
}

const Value& Row::get(std::string_view key) const {
  // Missing keys get this function-local static, so the returned reference stays valid after the
  // call.
  static const Value kNil;
  const Value* v = find(key);
  return v ? *v : kNil;
}

const Value* Row::find(std::string_view key) const {
  for (const auto& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

Value* Row::find(std::string_view key) {
  for (auto& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

Value& Row::operator[](std::string_view key) {
  if (Value* v = find(key)) return *v;
  entries_.emplace_back(std::string(key), Value());
  return entries_.back().second;
}

bool Row::erase(std::string_view key) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first == key) {
      entries_.erase(it);
      return true;
    }
  }
  return false;
}

}  // namespace rd
