#pragma once

#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "value/value.h"

namespace rd {

// The key every row read from a table carries last: its 1-based position in the result set.
inline constexpr std::string_view kNroReg = "NroReg";

// True for keys the program keeps for itself and never writes to a table ("_" prefix).
inline bool isProgramKey(std::string_view key) {
  return !key.empty() && key.front() == '_';
}

// An ordered map from column name to value. Keys are compared exactly (case included) and keep
// the position of their first insertion; setting an existing key replaces its value in place.
// Rows are small (a few dozen columns), so vectors with linear lookup are the fastest form.
//
// The rows of one result set share one table of column names: a row holds only its values, plus
// the names of any keys added after it was read. Entries are handed out as views, a name and a
// value reference under the members `first` and `second`.
class Row {
 public:
  using Entry = std::pair<std::string, Value>;
  using Names = std::vector<std::string>;

  // A view of one entry; the value may be changed through it, the name may not.
  template <class V>
  struct EntryRef {
    const std::string& first;
    V& second;

    EntryRef(const std::string& name, V& value) : first(name), second(value) {}
    template <class W>
    requires(!std::same_as<W, V>) EntryRef(const EntryRef<W>& other)
        : first(other.first), second(other.second) {}
    operator Entry() const { return {first, second}; }
  };

  template <class RowT, class V>
  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using reference = EntryRef<V>;
    struct pointer {
      reference ref;
      const reference* operator->() const { return &ref; }
    };

    Iterator() = default;
    Iterator(RowT* row, std::size_t i) : row_(row), i_(i) {}
    reference operator*() const { return row_->at(i_); }
    pointer operator->() const { return {**this}; }
    reference operator[](difference_type n) const { return *(*this + n); }
    Iterator& operator++() { return ++i_, *this; }
    Iterator operator++(int) { return {row_, i_++}; }
    Iterator& operator--() { return --i_, *this; }
    Iterator operator--(int) { return {row_, i_--}; }
    Iterator& operator+=(difference_type n) { return i_ += n, *this; }
    Iterator& operator-=(difference_type n) { return i_ -= n, *this; }
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) {
      return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.i_ == b.i_; }
    friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.i_ <=> b.i_; }
    // A mutable iterator converts to a read-only one.
    operator Iterator<const Row, const Value>() const { return {row_, i_}; }

   private:
    RowT* row_ = nullptr;
    std::size_t i_ = 0;
  };

  using iterator = Iterator<Row, Value>;
  using const_iterator = Iterator<const Row, const Value>;

  Row() = default;
  Row(std::initializer_list<Entry> entries);
  // A row of a result set: `values` in the order of the shared `names` (as many of each).
  Row(std::shared_ptr<const Names> names, std::vector<Value> values)
      : shared_(std::move(names)), values_(std::move(values)) {}

  void set(std::string_view key, Value value);
  // The value of the key, or nil when the row has no such key.
  const Value& get(std::string_view key) const;
  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);
  bool has(std::string_view key) const { return find(key) != nullptr; }
  // Inserts a nil value at the end when the key is missing.
  Value& operator[](std::string_view key);
  bool erase(std::string_view key);

  std::size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  void reserve(std::size_t n);
  void clear();
  const std::string& name(std::size_t i) const {
    const std::size_t shared = sharedCount();
    return i < shared ? (*shared_)[i] : own_[i - shared];
  }
  EntryRef<const Value> at(std::size_t i) const { return {name(i), values_[i]}; }
  EntryRef<Value> at(std::size_t i) { return {name(i), values_[i]}; }
  EntryRef<const Value> back() const { return at(size() - 1); }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, size()}; }
  // Appends without looking for an existing key; for builders that know the keys are new.
  void append(std::string&& key, Value value) {
    own_.push_back(std::move(key));
    values_.push_back(std::move(value));
  }
  void append(const std::string& key, Value value) {
    own_.push_back(key);
    values_.push_back(std::move(value));
  }

  friend bool operator==(const Row& a, const Row& b);

 private:
  std::size_t sharedCount() const { return shared_ ? shared_->size() : 0; }
  std::ptrdiff_t indexOf(std::string_view key) const;
  // Moves the shared names into this row's own list before one of them is removed.
  void unshare();

  std::shared_ptr<const Names> shared_;  // names of the first values, shared with other rows
  Names own_;                            // names of the values after them
  std::vector<Value> values_;
};

using ResultSet = std::vector<Row>;

}  // namespace rd
