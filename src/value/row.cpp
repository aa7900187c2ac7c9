/*
 * Holds a row's values in values_, with names split between a shared list (shared_) and the row's
 * own names (own_) added after it, so a value's index counts shared names first, then own ones.
 * ColumnNames hashes a list of names for lookup. Removing a shared name first copies the shared
 * names into own_ (unshare), so the shared list itself is never changed.
 */
#include "value/row.h"

namespace rd {

const Value Row::kNil{};

ColumnNames::ColumnNames(std::vector<std::string> names) : names_(std::move(names)) {
  // Capacity is a power of two, at least 8 and at least twice the name count, so at most half the
  // slots are used and probing always finds a free slot; 5 names give 16 slots and mask 15.
  std::size_t capacity = 8;
  while (capacity < 2 * names_.size()) capacity *= 2;
  slots_.resize(capacity);
  mask_ = capacity - 1;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const Key key(names_[i]);
    std::size_t s = key.hash() & mask_;
    // Linear probing; position holds the index plus one, so 0 marks an empty slot. A repeated name
    // stops at its earlier slot and keeps the first position.
    while (slots_[s].position != 0 && names_[slots_[s].position - 1] != names_[i])
      s = (s + 1) & mask_;
    if (slots_[s].position == 0) slots_[s] = {key, static_cast<std::uint32_t>(i + 1)};
  }
}

Row::Row(std::initializer_list<Entry> entries) {
  reserve(entries.size());
  for (const auto& e : entries) set(e.first, e.second);
}

void Row::reserve(std::size_t n) {
  values_.reserve(n);
  // Only names beyond the shared ones go into own_.
  if (n > sharedCount()) own_.reserve(n - sharedCount());
}

void Row::clear() {
  shared_.reset();
  own_.clear();
  values_.clear();
}

std::ptrdiff_t Row::ownIndexOf(std::string_view key) const {
  // Own names are counted after the shared ones, matching their places in values_.
  std::ptrdiff_t i = static_cast<std::ptrdiff_t>(sharedCount());
  for (const std::string& n : own_) {
    if (n == key) return i;
    ++i;
  }
  return -1;
}

void Row::set(std::string_view key, Value value) {
  // A repeated key overwrites in place, so a key given twice in the initializer list keeps its
  // first position and its last value.
  if (Value* v = find(key)) {
    *v = std::move(value);
  } else {
    append(std::string(key), std::move(value));
  }
}

Value& Row::operator[](std::string_view key) {
  if (Value* v = find(key)) return *v;
  // Reading an unknown name through operator[] adds it with an empty value, so the row grows.
  append(std::string(key), Value());
  return values_.back();
}

void Row::unshare() {
  if (!shared_) return;
  std::vector<std::string> names;
  names.reserve(shared_->size() + own_.size());
  names.insert(names.end(), shared_->begin(), shared_->end());
  // Own names follow the copied shared names, so every index stays the same.
  for (std::string& n : own_) names.push_back(std::move(n));
  own_ = std::move(names);
  shared_.reset();
}

bool Row::erase(std::string_view key) {
  const std::ptrdiff_t i = indexOf(key);
  if (i < 0) return false;
  const std::size_t at = static_cast<std::size_t>(i);
  // Removing a shared name needs the row's own copy of the names; after unshare every name is in
  // own_.
  if (at < sharedCount()) unshare();
  own_.erase(own_.begin() + static_cast<std::ptrdiff_t>(at - sharedCount()));
  values_.erase(values_.begin() + i);
  return true;
}

bool operator==(const Row& a, const Row& b) {
  if (a.size() != b.size()) return false;
  // Names and values are compared position by position, so the same entries in another order are
  // not equal.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a.values_[i] != b.values_[i] || a.name(i) != b.name(i)) return false;
  return true;
}

}  // namespace rd
