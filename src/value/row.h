#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The column names of a result set, shared by its rows, with an index from name to position: a
// read by name costs a hash and a probe or two however wide the row, and names of up to 16 bytes
// (nearly all) are compared without touching their text. A name given twice is found at its
// first position.
class ColumnNames {
 public:
  ColumnNames() = default;
  ColumnNames(std::initializer_list<std::string> names)
      : ColumnNames(std::vector<std::string>(names)) {}
  explicit ColumnNames(std::vector<std::string> names);

  std::size_t size() const { return names_.size(); }
  const std::string& operator[](std::size_t i) const { return names_[i]; }
  std::vector<std::string>::const_iterator begin() const { return names_.begin(); }
  std::vector<std::string>::const_iterator end() const { return names_.end(); }

  // The position of the name, or -1 when there is none.
  std::ptrdiff_t indexOf(std::string_view name) const {
    if (slots_.empty()) return -1;
    const Key key(name);
    for (std::size_t s = key.hash() & mask_;; s = (s + 1) & mask_) {
      const Slot& slot = slots_[s];
      if (slot.position == 0) return -1;
      if (slot.key == key && (key.exact() || names_[slot.position - 1] == name))
        return static_cast<std::ptrdiff_t>(slot.position - 1);
    }
  }

 private:
  // A name's length and its first and last eight bytes (four, or three single bytes, for
  // shorter names): together they are the whole name when it has at most 16 bytes.
  struct Key {
    std::uint64_t head = 0, tail = 0, size = 0;

    explicit Key(std::string_view name) : size(name.size()) {
      const char* p = name.data();
      if (size >= 8) {
        std::memcpy(&head, p, 8);
        std::memcpy(&tail, p + size - 8, 8);
      } else if (size >= 4) {
        std::uint32_t h = 0, t = 0;
        std::memcpy(&h, p, 4);
        std::memcpy(&t, p + size - 4, 4);
        head = h;
        tail = t;
      } else if (size > 0) {
        head = std::uint64_t{static_cast<unsigned char>(p[0])} |
               (std::uint64_t{static_cast<unsigned char>(p[size / 2])} << 8) |
               (std::uint64_t{static_cast<unsigned char>(p[size - 1])} << 16);
      }
    }
    bool exact() const { return size <= 16; }
    std::uint64_t hash() const {
      const std::uint64_t h =
          ((head * 0x9E3779B97F4A7C15ull) ^ tail ^ size) * 0xBF58476D1CE4E5B9ull;
      return h ^ (h >> 31);
    }
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct Slot {
    Key key{std::string_view()};
    std::uint32_t position = 0;  // 1-based; 0 marks a free slot
  };

  std::vector<std::string> names_;
  // Open addressing with linear probing over a power-of-two table at most half full.
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

// An ordered map from column name to value. Keys are compared exactly (case included) and keep
// the position of their first insertion; setting an existing key replaces its value in place.
//
// The rows of one result set share one table of column names, with its index: a row holds only
// its values, plus the names of any keys added after it was read, which are few and looked up one
// by one. Entries are handed out as views, a name and a value reference under the members
// `first` and `second`.
class Row {
 public:
  using Entry = std::pair<std::string, Value>;
  using Names = ColumnNames;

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
  const Value& get(std::string_view key) const {
    const Value* v = find(key);
    return v ? *v : kNil;
  }
  const Value* find(std::string_view key) const {
    const std::ptrdiff_t i = indexOf(key);
    return i < 0 ? nullptr : &values_[static_cast<std::size_t>(i)];
  }
  Value* find(std::string_view key) {
    const std::ptrdiff_t i = indexOf(key);
    return i < 0 ? nullptr : &values_[static_cast<std::size_t>(i)];
  }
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
  static const Value kNil;

  std::size_t sharedCount() const { return shared_ ? shared_->size() : 0; }
  std::ptrdiff_t indexOf(std::string_view key) const {
    if (shared_) {
      const std::ptrdiff_t i = shared_->indexOf(key);
      if (i >= 0 || own_.empty()) return i;
    }
    return ownIndexOf(key);
  }
  // The position of a key among those added after the shared names.
  std::ptrdiff_t ownIndexOf(std::string_view key) const;
  // Moves the shared names into this row's own list before one of them is removed.
  void unshare();

  std::shared_ptr<const Names> shared_;  // names of the first values, shared with other rows
  std::vector<std::string> own_;         // names of the values after them
  std::vector<Value> values_;
};

using ResultSet = std::vector<Row>;

}  // namespace rd
