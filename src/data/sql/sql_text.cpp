// Text forms of values, identifier quoting and the building of statement texts.

#include <charconv>
#include <cmath>

#include "data/sql/sql.h"
#include "data/sql/sql_internal.h"

namespace rd {
namespace sqlimpl {
namespace {

// Bytes from 0x80 up count as identifier characters, so a name with non-ASCII (UTF-8) letters can
// still be quoted as an identifier.
bool isIdentChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// A leading digit or an empty name disqualifies it: "Nro_Liq" is plain, while "2x" and "" are not.
bool isPlainIdentifier(std::string_view s) {
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
  for (char c : s)
    if (!isIdentChar(c)) return false;
  return true;
}

// Zero and non-finite values are written as "0". Whole numbers below 9e15 in size are written
// through long long, so 12.0 gives "12"; anything else uses the shortest fixed form that reads
// back the same, so 0.5 gives "0.5". The 400-byte buffer holds the fixed form of even the largest
// double, which has about 309 digits.
void appendNumber(double n, std::string& out) {
  char buf[400];
  if (!std::isfinite(n) || n == 0) {
    out += '0';
    return;
  }
  if (std::fabs(n) < 9.0e15 && n == std::trunc(n)) {
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(n));
    out.append(buf, r.ptr);
    return;
  }
  auto r = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed);
  out.append(buf, r.ptr);
}

}  // namespace

// Only the space character is stripped; tabs and newlines stay.
std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return std::string(s.substr(b, e - b));
}

// ASCII letters only; other bytes, including UTF-8 sequences, are copied unchanged.
std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The text that stands for a value in a statement or a bound parameter. Nil gives "NULL", a
// logical gives "1" or "0", and text loses its leading and trailing spaces but is not quoted. A
// date becomes its ymd number: 0 gives "0", and 1..99999999 gives eight digits with zeros in front
// (10203 gives "00010203"); any other value falls back to ymdText.
void appendTextForm(const Value& v, std::string& out) {
  switch (v.type()) {
    case ValueType::Nil:
      out += "NULL";
      break;
    case ValueType::Number:
      appendNumber(v.number(), out);
      break;
    case ValueType::Text: {
      const std::string& t = v.text();
      std::size_t b = 0, e = t.size();
      while (b < e && t[b] == ' ') ++b;
      while (e > b && t[e - 1] == ' ') --e;
      out.append(t, b, e - b);
      break;
    }
    case ValueType::Date: {
      int ymd = v.date().ymd();
      if (ymd == 0) {
        out += '0';
      } else if (ymd > 0 && ymd <= 99999999) {
        char digits[8];  // as ymdText: eight digits, zeros in front
        for (int i = 7; i >= 0; --i, ymd /= 10) digits[i] = static_cast<char>('0' + ymd % 10);
        out.append(digits, 8);
      } else {
        out += v.date().ymdText();
      }
      break;
    }
    case ValueType::Logical:
      out += v.logical() ? '1' : '0';
      break;
  }
}

// Each dot-separated part is quoted on its own, and a quote inside a part is doubled: `a.b"c`
// becomes `"a"."b""c"`. An empty name gives `""`.
std::string quoteIdent(std::string_view name) {
  std::string out;
  out.reserve(name.size() + 2);
  std::size_t start = 0;
  while (true) {
    std::size_t dot = name.find('.', start);
    std::string_view part =
        name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    out += '"';
    for (char c : part) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
    if (dot == std::string_view::npos) break;
    out += '.';
    start = dot + 1;
  }
  return out;
}

// Only names with at most one dot can be quoted. "T.a" becomes "T"."a", while "a.b.c" fails the
// check on "b.c" and, like "COUNT(*)", is passed through as written. The name is trimmed of spaces
// first.
std::string fieldExpr(std::string_view name) {
  std::string n = trim(name);
  std::size_t dot = n.find('.');
  bool identifiers = dot == std::string::npos
                         ? isPlainIdentifier(n)
                         : isPlainIdentifier(std::string_view(n).substr(0, dot)) &&
                               isPlainIdentifier(std::string_view(n).substr(dot + 1));
  return identifiers ? quoteIdent(n) : n;  // "*", "COUNT(*)", "MAX(NroLiq)": written by code
}

// Gives the next free slot. A slot that was allocated before but is past used_ is reused, keeping
// its string's capacity; the three arrays grow together only when every slot is taken, so the same
// index is always valid in all of them.
std::size_t Params::next() {
  if (used_ == text_.size()) {
    text_.emplace_back();
    integer_.push_back(0);
    kind_.push_back(Kind::Text);
  }
  return used_++;
}

// A nil value binds as SQL NULL. Any other value, numbers included, binds as its text form, so the
// column's affinity decides how it is stored.
void Params::add(const Value& v) {
  const std::size_t i = next();
  std::string& t = text_[i];
  t.clear();
  kind_[i] = v.isNil() ? Kind::Null : Kind::Text;
  if (!v.isNil()) appendTextForm(v, t);
}

namespace {

// The integer whose text appendTextForm writes for `v`, when it writes one.
bool integerForm(const Value& v, sqlite3_int64& out) {
  switch (v.type()) {
    case ValueType::Number: {
      const double n = v.number();
      if (!std::isfinite(n) || n == 0) {
        out = 0;
        return true;
      }
      if (std::fabs(n) < 9.0e15 && n == std::trunc(n)) {
        out = static_cast<sqlite3_int64>(n);
        return true;
      }
      return false;
    }
    case ValueType::Date: {
      const int ymd = v.date().ymd();
      // Dates outside eight digits have no integer form and go through add, which gives them text.
      if (ymd < 0 || ymd > 99999999) return false;
      out = ymd;
      return true;
    }
    case ValueType::Logical:
      out = v.logical() ? 1 : 0;
      return true;
    case ValueType::Nil:
    case ValueType::Text:
      break;
  }
  return false;
}

bool contains(const std::string& upperType, const char* part) {
  return upperType.find(part) != std::string::npos;
}

}  // namespace

// An integral number, a date or a logical binds as a 64-bit integer, so a numeric column stores it
// with no text conversion; 2.5 or any text value goes through add and binds as text. Zero and
// non-finite numbers bind as 0, which matches the "0" that appendTextForm writes for them.
void Params::addForNumericColumn(const Value& v) {
  sqlite3_int64 n = 0;
  if (!integerForm(v, n)) return add(v);
  const std::size_t i = next();
  integer_[i] = n;
  kind_[i] = Kind::Integer;
}

// Parameters are numbered from 1 in the order they were added. Text is bound with SQLITE_STATIC,
// which does not copy it, so this Params must stay alive and unchanged until the statement has
// finished stepping or has been rebound.
void Params::bind(sqlite3_stmt* stmt) const {
  for (std::size_t i = 0; i < used_; ++i) {
    int idx = static_cast<int>(i) + 1;
    switch (kind_[i]) {
      case Kind::Null:
        sqlite3_bind_null(stmt, idx);
        break;
      case Kind::Integer:
        sqlite3_bind_int64(stmt, idx, integer_[i]);
        break;
      case Kind::Text:
        sqlite3_bind_text(stmt, idx, text_[i].data(), static_cast<int>(text_[i].size()),
                          SQLITE_STATIC);
        break;
    }
  }
}

bool hasNumericAffinity(std::string_view declaredType) {
  // The engine's order: INT first, then the text and blob types, then everything else.
  const std::string t = upper(declaredType);
  if (contains(t, "INT")) return true;
  if (contains(t, "CHAR") || contains(t, "CLOB") || contains(t, "TEXT")) return false;
  // An empty declared type gives BLOB affinity. So "VARCHAR(10)" and "" are not numeric, "BIGINT"
  // is numeric through INT, and "DECIMAL" is numeric through the fall-through.
  if (t.empty() || contains(t, "BLOB")) return false;
  return true;  // REAL, FLOA, DOUB or NUMERIC
}

// Builds the condition with one "?" per key that is kept, in the order of the Row. With
// `skipProgramKeys`, program keys and NroReg are left out, so callers bind through `keys` rather
// than by position. With `operators`, a trailing run of =, <, > and ! becomes the operator: "Fecha
// >=" gives column Fecha and ">=". With `like`, a key with no operator uses LIKE when its value's
// text starts or ends with '%'.
std::string whereClause(const Row& where, const WhereRules& rules, std::vector<std::string>* keys,
                        std::vector<bool>* likeFlags) {
  std::string sql = " WHERE ";
  bool first = true;
  for (std::size_t i = 0; i < where.size(); ++i) {
    const auto& [key, value] = where.at(i);
    if (rules.skipProgramKeys && (isProgramKey(key) || key == kNroReg)) continue;
    std::string k = trim(key);
    std::string column = k, op = "=";
    if (rules.operators && !k.empty() && (k.back() == '=' || k.back() == '<' || k.back() == '>')) {
      std::size_t p = k.size();
      while (p > 0 && (k[p - 1] == '=' || k[p - 1] == '<' || k[p - 1] == '>' || k[p - 1] == '!'))
        --p;
      op = k.substr(p);
      column = trim(std::string_view(k).substr(0, p));
    }
    bool like = false;
    if (rules.like && column == k) {
      std::string form;
      appendTextForm(value, form);
      like = !form.empty() && (form.front() == '%' || form.back() == '%');
    }
    if (!first) sql += " AND ";
    first = false;
    sql += quoteIdent(column);
    sql += like ? " LIKE ?" : " " + op + " ?";
    if (keys) keys->push_back(key);
    if (likeFlags) likeFlags->push_back(like);
  }
  return sql;
}

// Keeps the Row's order, which later serves as the order of the columns and of their parameters.
std::vector<std::string> writableKeys(const Row& row) {
  std::vector<std::string> keys;
  keys.reserve(row.size());
  for (const auto& [key, value] : row)
    if (!isProgramKey(key) && key != kNroReg) keys.push_back(key);
  return keys;
}

// Tries position `hint` first, so rows laid out with the same keys in the same order need no
// lookup by name; when the key there differs, it looks the key up by name.
const Value& valueOf(const Row& row, const std::string& key, std::size_t hint) {
  if (hint < row.size() && row.at(hint).first == key) return row.at(hint).second;
  return row.get(key);
}

}  // namespace sqlimpl

// Unquoted and trimmed: the text " a " gives "a", and nil gives "NULL".
std::string SQLSTRINGQUERY(const Value& v) {
  std::string out;
  sqlimpl::appendTextForm(v, out);
  return out;
}

std::string SQLVALTOSTRING(const Value& v) {
  return SQLSTRINGQUERY(v);
}

// Removes one trailing ", " only; text that is shorter than two characters is returned unchanged.
std::string SQLCOMA(std::string_view text) {
  if (text.size() >= 2 && text.substr(text.size() - 2) == ", ") text.remove_suffix(2);
  return std::string(text);
}

std::string SQLCSINO(bool value) {
  return value ? "1" : "0";
}

double SQLVERSION() {
  return sqlite3_libversion_number();
}

std::string SQLVERSIONTEXTO() {
  return std::string("Motor SQL: SQLite Versión ") + sqlite3_libversion();
}

}  // namespace rd
