/*
 * Answers questions about the provinces from one fixed list of rows, built by the TPcia
 * constructor and only read afterwards. Rows are kept in jurisdiction order, 901 to 924, so a
 * position means a place in that order; the wage-book methods instead work on a copy sorted by
 * code. Lookups by code write the code as two digits (Valida does so only for numbers) and search
 * the rows linearly, as do the lookups by jurisdiction. Each gives the first match or nothing, and
 * callers turn nothing into 0, "00", two blanks or blanks as wide as the first name.
 */
#include "common/codetables/provinces.h"

#include <algorithm>

#include "common/helpers/justify.h"
#include "value/cp1252.h"

namespace rd {
namespace {

// A code given as a number or a text, written as two digits ("7" and 7 give "07").
std::string twoDigitCode(const Value& code) {
  return RJUST(code, "0", 2);
}

}  // namespace

// Codes do not follow the jurisdiction order: CHACO is sixth with code "16" and ENTRE RIOS eighth
// with "05". The third field marks the provinces that lLey23272 reports as true.
TPcia::TPcia()
    : rows_{
          {"00", 901, false, "CAPITAL FEDERAL"}, {"01", 902, false, "BUENOS AIRES"},
          {"02", 903, false, "CATAMARCA"},       {"03", 904, false, "CORDOBA"},
          {"04", 905, false, "CORRIENTES"},      {"16", 906, false, "CHACO"},
          {"17", 907, true, "CHUBUT"},           {"05", 908, false, "ENTRE RIOS"},
          {"18", 909, false, "FORMOSA"},         {"06", 910, false, "JUJUY"},
          {"21", 911, false, "LA PAMPA"},        {"08", 912, false, "LA RIOJA"},
          {"07", 913, false, "MENDOZA"},         {"19", 914, false, "MISIONES"},
          {"20", 915, true, "NEUQUEN"},          {"22", 916, true, "RIO NEGRO"},
          {"09", 917, false, "SALTA"},           {"10", 918, false, "SAN JUAN"},
          {"11", 919, false, "SAN LUIS"},        {"23", 920, true, "STA. CRUZ"},
          {"12", 921, false, "SANTA FE"},        {"13", 922, false, "SGO. DEL ESTERO"},
          {"24", 923, true, "TIERRA DEL FUEGO"}, {"14", 924, false, "TUCUMAN"},
      } {}

std::vector<Value> TPcia::aCodigos(std::string_view kind) const {
  std::vector<Value> codes;
  // With kind "N" each code goes through std::stoi, so "00" becomes 0 and "16" becomes 16.
  for (const Province& p : rows_)
    codes.push_back(kind == "N" ? Value(std::stoi(p.code)) : Value(p.code));
  return codes;
}

std::vector<std::string> TPcia::aNombres(bool addEmpty) const {
  std::vector<std::string> names;
  for (const Province& p : rows_) names.push_back(p.name);
  if (addEmpty) names.emplace_back();
  return names;
}

std::vector<int> TPcia::aJurisd() const {
  std::vector<int> out;
  for (const Province& p : rows_) out.push_back(p.jurisdiction);
  return out;
}

// Sorting the two-digit texts as strings matches numeric order because every code has exactly two
// digits. The copy is rebuilt on each call.
std::vector<TPcia::Province> TPcia::sortedByCode() const {
  std::vector<Province> sorted = rows_;
  std::sort(sorted.begin(), sorted.end(),
            [](const Province& a, const Province& b) { return a.code < b.code; });
  return sorted;
}

std::vector<std::string> TPcia::aNombresLibroLey(bool addEmpty) const {
  std::vector<std::string> names;
  for (const Province& p : sortedByCode()) names.push_back(p.code + "-" + p.name);
  if (addEmpty) names.emplace_back();
  return names;
}

// Position 6 gives "05" here, in code order, but "16" from cCodigo, which reads the jurisdiction
// order.
std::string TPcia::cCodigoLibroLey(int position) const {
  if (position < 1 || position > size()) return "00";
  return sortedByCode()[position - 1].code;
}

std::string TPcia::cCodigo(int position) const {
  if (position < 1 || position > size()) return "00";
  return rows_[position - 1].code;
}

// Only a number is padded: 7 gives 13, the place of MENDOZA's "07", while the text "7" gives 0.
int TPcia::Valida(const Value& code) const {
  const std::string text = code.isNumber() ? twoDigitCode(code) : code.text();
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].code == text) return static_cast<int>(i) + 1;
  return 0;
}

std::string TPcia::cNombre(const Value& code) const {
  const Province* p = code.isNumber() ? byCode(twoDigitCode(code)) : nullptr;
  return p ? p->name : blankName();
}

// Texts are padded too, so both 7 and "7" give 913.
int TPcia::nJurisd(const Value& code) const {
  const Province* p = byCode(twoDigitCode(code));
  return p ? p->jurisdiction : 0;
}

int TPcia::ValidaJurisd(int jurisdiction) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].jurisdiction == jurisdiction) return static_cast<int>(i) + 1;
  return 0;
}

int TPcia::nCodJurisd(int position) const {
  // A position outside 1..24 is returned as it is, so 0 gives 0 and 30 gives 30.
  if (position < 1 || position > size()) return position;
  return rows_[position - 1].jurisdiction;
}

// The name must match exactly, case and blanks included: "SANTA FE" gives 921, while "Santa Fe"
// gives 0.
int TPcia::n_CodJurisd(std::string_view name) const {
  if (name.empty()) return 0;
  for (const Province& p : rows_)
    if (p.name == name) return p.jurisdiction;
  return 0;
}

std::string TPcia::cNombreJurisd(int jurisdiction) const {
  const Province* p = byJurisdiction(jurisdiction);
  return p ? p->name : blankName();
}

std::string TPcia::cJurisdACod(int jurisdiction) const {
  const Province* p = byJurisdiction(jurisdiction);
  return p ? p->code : std::string("  ");
}

// 17 gives true (CHUBUT). An unknown code gives false because byCode finds no row.
bool TPcia::lLey23272(const Value& code) const {
  const Province* p = byCode(twoDigitCode(code));
  return p && p->patagonian;
}

const TPcia::Province* TPcia::byCode(const std::string& code) const {
  for (const Province& p : rows_)
    if (p.code == code) return &p;
  return nullptr;
}

const TPcia::Province* TPcia::byJurisdiction(int jurisdiction) const {
  for (const Province& p : rows_)
    if (p.jurisdiction == jurisdiction) return &p;
  return nullptr;
}

// Gives 15 blanks, the width of "CAPITAL FEDERAL", so a missing name keeps the column width.
std::string TPcia::blankName() const {
  return rows_.empty() ? std::string() : std::string(utf8Length(rows_.front().name), ' ');
}

}  // namespace rd
