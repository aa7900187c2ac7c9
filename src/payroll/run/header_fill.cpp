/*
 * Fills a ReceiptHeader from two sources. headerFromMRec copies a stored receipt's MRec row,
 * DatosTemple copies the employee's current Temple row, and completeFromTemple adds to a loaded
 * header only what MRec does not hold. Both paths copy the columns MRec and Temple share through
 * one set of member-pointer tables, which also build kColumnasDatosTemple, so the columns queried
 * and the columns copied stay in step. ReferenceNames reads each code table on first request,
 * keyed by its Cod column, and fillReferences turns the header's codes into names and category
 * data from those cached rows.
 */
#include "payroll/run/header_fill.h"

#include "common/codetables/provinces.h"
#include "common/helpers/justify.h"
#include "data/sql/sql.h"
#include "value/rounding.h"

namespace rd {

namespace {

// Map key of a table's Cod value: text as it stands, numbers in plainNumber form. Lookups in
// categoria and nombre must build their keys the same way to find a row.
std::string keyOf(const Value& v) {
  return v.isText() ? v.text() : plainNumber(v.number());
}

// Strips spaces at both ends only, so "  ab " gives "ab". An empty string or one of spaces only
// gives an empty string.
std::string trimmed(const std::string& s) {
  auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Columns that MRec and Temple share: the employee's data as of the receipt, by type. The
// situation code is shared too, kept through codigoSituacion.
struct NumberColumn {
  const char* name;
  double ReceiptHeader::*member;
};
struct TextColumn {
  const char* name;
  std::string ReceiptHeader::*member;
};
struct LogicalColumn {
  const char* name;
  bool ReceiptHeader::*member;
};
struct DateColumn {
  const char* name;
  Date ReceiptHeader::*member;
};
using H = ReceiptHeader;
// Each array is read by both sharedColumns and withSharedColumns, so a column added here is both
// queried and copied with no other change.
constexpr NumberColumn kSharedNumbers[] = {
    {"Pago", &H::Pago},         {"Reb_Prom", &H::Reb_Prom}, {"ECivil", &H::ECivil},
    {"Cat", &H::Cat},           {"Sec", &H::Sec},           {"Car", &H::Car},
    {"Lug", &H::Lug},           {"Pcia", &H::Pcia},         {"CodObra", &H::CodObra},
    {"PciaTrab", &H::PciaTrab}, {"CodSind", &H::CodSind},   {"Apo_Adic", &H::Apo_Adic},
    {"CodCond", &H::CodCond},   {"CodAct", &H::CodAct},     {"PciaLoc", &H::PciaLoc},
    {"CodCon", &H::CodCon},     {"Suc", &H::Suc},           {"Hs_Jornada", &H::Hs_Jornada}};
constexpr TextColumn kSharedTexts[] = {
    {"Dom", &H::Dom}, {"CP", &H::CP}, {"AFJP", &H::AFJP}, {"MJ", &H::MJ}};
constexpr LogicalColumn kSharedLogicals[] = {{"Convenc", &H::Convenc},
                                             {"TrabAgrop", &H::TrabAgrop},
                                             {"AdmPubPci", &H::AdmPubPci},
                                             {"AfilSind", &H::AfilSind},
                                             {"ConSegCol", &H::ConSegCol}};
constexpr DateColumn kSharedDates[] = {
    {"F_Ing", &H::F_Ing}, {"F_Rec", &H::F_Rec}, {"F_Egr", &H::F_Egr}};
constexpr const char* kSituacion = "CodSitu";

// The situation code is not stored raw but normalized through codigoSituacion.
void sharedColumns(ReceiptHeader& h, const Row& r) {
  for (const NumberColumn& c : kSharedNumbers) h.*c.member = r.get(c.name).number();
  for (const TextColumn& c : kSharedTexts) h.*c.member = r.get(c.name).text();
  for (const LogicalColumn& c : kSharedLogicals) h.*c.member = r.get(c.name).logical();
  for (const DateColumn& c : kSharedDates) h.*c.member = r.get(c.name).date();
  h.CodSitu = codigoSituacion(r.get(kSituacion));
}

std::vector<std::string> withSharedColumns(std::vector<std::string> own) {
  for (const NumberColumn& c : kSharedNumbers) own.emplace_back(c.name);
  for (const TextColumn& c : kSharedTexts) own.emplace_back(c.name);
  for (const LogicalColumn& c : kSharedLogicals) own.emplace_back(c.name);
  for (const DateColumn& c : kSharedDates) own.emplace_back(c.name);
  own.emplace_back(kSituacion);
  return own;
}

}  // namespace

// The first call for a table runs one SQLSELECT and keeps its rows by key; later calls return the
// cached map. An empty result is cached too, so the table is not read again. With duplicate keys,
// emplace keeps the first row.
const std::map<std::string, Row>& ReferenceNames::table(const char* name) {
  auto it = tables_.find(name);
  if (it != tables_.end()) return it->second;
  auto& rows = tables_[name];
  for (Row& r : SQLSELECT(name)) rows.emplace(keyOf(r.get("Cod")), std::move(r));
  return rows;
}

const Row* ReferenceNames::categoria(double cat) {
  const auto& rows = table("TCat");
  auto it = rows.find(plainNumber(cat));
  return it == rows.end() ? nullptr : &it->second;
}

// An unknown code gives an empty name rather than failing. Text codes are trimmed before the
// lookup.
std::string ReferenceNames::nombre(const char* name, const Value& code) {
  const auto& rows = table(name);
  auto it = rows.find(code.isText() ? trimmed(code.text()) : plainNumber(code.number()));
  return it == rows.end() ? std::string() : it->second.get("Nom").text();
}

// Text codes are trimmed and numeric ones kept as numbers, then right-justified with spaces to two
// characters.
std::string codigoSituacion(const Value& code) {
  return RJUST(code.isText() ? Value(trimmed(code.text())) : Value(code.number()), " ", 2);
}

void headerFromMRec(ReceiptHeader& h, const Row& r) {
  auto n = [&r](const char* c) { return r.get(c).number(); };
  auto t = [&r](const char* c) { return r.get(c).text(); };
  auto l = [&r](const char* c) { return r.get(c).logical(); };
  h.Legajo = n("Legajo");
  h.Suj_Ret = n("Suj_Ret");
  h.Sal_Fam = n("Sal_Fam");
  h.Hab_Exe = n("Hab_Exe");
  h.Tot_Ret = n("Tot_Ret");
  h.Redond = n("Redond");
  h.Total = n("Total");
  h.Nro_Rec = n("Nro_Rec");
  h.Vaca = n("Vaca");
  h.Agui = n("Agui");
  h.TipOper = n("TipOper");
  h.Notas = t("Notas");
  h.Basico = n("Basico");
  sharedColumns(h, r);
  h.D1242Art2 = l("D1242Art2");
  h.D1242Art5 = l("D1242Art5");
  // A zero BasicoAnt counts as not stored, so the previous basic falls back to the current one.
  h.BasicoAnt = n("BasicoAnt") != 0 ? n("BasicoAnt") : h.Basico;
}

const std::vector<std::string> kColumnasCompletaTemple{"Cod",       "Nom",   "F_Nac", "CUIL", "CBU",
                                                       "DiasAntig", "F_Ing", "F_Rec", "F_Egr"};

void completeFromTemple(ReceiptHeader& h, const Row& r) {
  // An empty row, which templeRow returns when there is no employee, leaves the header untouched.
  if (r.empty()) return;
  h.Nom = r.get("Nom").text();
  h.F_Nac = r.get("F_Nac").date();
  h.CUIL = r.get("CUIL").text();
  h.CBU = r.get("CBU").text();
  h.DiasAntig = r.get("DiasAntig").number();
  // Dates read from MRec win; Temple only fills those still empty.
  if (h.F_Ing.empty()) h.F_Ing = r.get("F_Ing").date();
  if (h.F_Rec.empty()) h.F_Rec = r.get("F_Rec").date();
  if (h.F_Egr.empty()) h.F_Egr = r.get("F_Egr").date();
  if (trimmed(h.SitRev1).empty()) h.SitRev1 = h.CodSitu;
  // When no first situation is set, it defaults to the header's situation code, starting at " 1".
  if (trimmed(h.IniRev1).empty()) h.IniRev1 = " 1";
}

void fillReferences(ReceiptHeader& h, ReferenceNames& names) {
  const Row* cat = names.categoria(h.Cat);
  h.cFormulaCat = cat ? cat->get("Formula").text() : std::string();
  h.lActualizaCat = cat ? cat->get("Actualiza").logical() : false;
  h.cNomCat = cat ? cat->get("Nom").text() : std::string();
  h.cNomSec = names.nombre("TSec", h.Sec);
  h.cNomCar = names.nombre("TCar", h.Car);
  h.cNomLug = names.nombre("TLug", h.Lug);
  h.cNomObra = names.nombre("ObraSoc", h.CodObra);
  h.cNomAFJP = names.nombre("TAFJ", Value(h.AFJP));
  static const TPcia provincias;
  // The zone flag is only ever set here, never cleared, so a header already marked keeps the mark.
  if (provincias.lLey23272(Value(h.Pcia)) || trimmed(h.CP) == "8504") h.lZonaLey23272 = true;
}

const std::vector<std::string> kColumnasDatosTemple =
    withSharedColumns({"Cod", "Nom", "F_Nac", "CUIL", "Basico", "CBU", "DiasAntig"});

void DatosTemple(ReceiptHeader& h, const Row& r, ReferenceNames& names) {
  // Marks the header so the next save writes it.
  h.lModificado = true;
  h.Legajo = r.get("Cod").number();
  h.Nom = r.get("Nom").text();
  h.F_Nac = r.get("F_Nac").date();
  h.CUIL = r.get("CUIL").text();
  // Both basics take the Temple value, so a header filled from the employee carries no earlier
  // basic of its own.
  h.Basico = h.BasicoAnt = r.get("Basico").number();
  sharedColumns(h, r);
  h.CBU = r.get("CBU").text();
  h.DiasAntig = r.get("DiasAntig").number();
  // Unlike the MRec path, the names are filled at once. The shared dates are overwritten from
  // Temple rather than kept.
  fillReferences(h, names);
  if (trimmed(h.SitRev1).empty()) h.SitRev1 = h.CodSitu;
  if (trimmed(h.IniRev1).empty()) h.IniRev1 = " 1";
}

Row templeRow(double legajo) {
  WhereMap where;
  where.set("Cod", legajo);
  ResultSet rows = SQLSELECT("Temple", {}, where);
  // Only the first matching row is used.
  return rows.empty() ? Row() : std::move(rows.front());
}

}  // namespace rd
