#include "payroll/run/header_fill.h"

#include "common/codetables/provinces.h"
#include "common/helpers/justify.h"
#include "common/helpers/rounding.h"
#include "data/sql/sql.h"

namespace rd {

namespace {

std::string keyOf(const Value& v) {
  return v.isText() ? v.text() : plainNumber(v.number());
}

std::string trimmed(const std::string& s) {
  auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Columns that MRec and Temple share: the employee's data as of the receipt.
void sharedColumns(ReceiptHeader& h, const Row& r) {
  auto n = [&r](const char* c) { return r.get(c).number(); };
  auto t = [&r](const char* c) { return r.get(c).text(); };
  auto l = [&r](const char* c) { return r.get(c).logical(); };
  auto d = [&r](const char* c) { return r.get(c).date(); };
  h.Pago = n("Pago");
  h.Reb_Prom = n("Reb_Prom");
  h.ECivil = n("ECivil");
  h.Cat = n("Cat");
  h.Sec = n("Sec");
  h.Car = n("Car");
  h.Lug = n("Lug");
  h.Dom = t("Dom");
  h.Pcia = n("Pcia");
  h.CP = t("CP");
  h.CodObra = n("CodObra");
  h.AFJP = t("AFJP");
  h.PciaTrab = n("PciaTrab");
  h.MJ = t("MJ");
  h.CodSind = n("CodSind");
  h.Apo_Adic = n("Apo_Adic");
  h.Convenc = l("Convenc");
  h.CodCond = n("CodCond");
  h.CodAct = n("CodAct");
  h.TrabAgrop = l("TrabAgrop");
  h.PciaLoc = n("PciaLoc");
  h.CodCon = n("CodCon");
  h.AdmPubPci = l("AdmPubPci");
  h.Suc = n("Suc");
  h.AfilSind = l("AfilSind");
  h.ConSegCol = l("ConSegCol");
  h.F_Ing = d("F_Ing");
  h.F_Rec = d("F_Rec");
  h.F_Egr = d("F_Egr");
  h.Hs_Jornada = n("Hs_Jornada");
  h.CodSitu = codigoSituacion(r.get("CodSitu"));
}

}  // namespace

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

std::string ReferenceNames::nombre(const char* name, const Value& code) {
  const auto& rows = table(name);
  auto it = rows.find(code.isText() ? trimmed(code.text()) : plainNumber(code.number()));
  return it == rows.end() ? std::string() : it->second.get("Nom").text();
}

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
  h.BasicoAnt = n("BasicoAnt") != 0 ? n("BasicoAnt") : h.Basico;
}

void completeFromTemple(ReceiptHeader& h, const Row& r) {
  if (r.empty()) return;
  h.Nom = r.get("Nom").text();
  h.F_Nac = r.get("F_Nac").date();
  h.CUIL = r.get("CUIL").text();
  h.CBU = r.get("CBU").text();
  h.DiasAntig = r.get("DiasAntig").number();
  if (h.F_Ing.empty()) h.F_Ing = r.get("F_Ing").date();
  if (h.F_Rec.empty()) h.F_Rec = r.get("F_Rec").date();
  if (h.F_Egr.empty()) h.F_Egr = r.get("F_Egr").date();
  if (trimmed(h.SitRev1).empty()) h.SitRev1 = h.CodSitu;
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
  if (provincias.lLey23272(Value(h.Pcia)) || trimmed(h.CP) == "8504") h.lZonaLey23272 = true;
}

void DatosTemple(ReceiptHeader& h, const Row& r, ReferenceNames& names) {
  h.lModificado = true;
  h.Legajo = r.get("Cod").number();
  h.Nom = r.get("Nom").text();
  h.F_Nac = r.get("F_Nac").date();
  h.CUIL = r.get("CUIL").text();
  h.Basico = h.BasicoAnt = r.get("Basico").number();
  sharedColumns(h, r);
  h.CBU = r.get("CBU").text();
  h.DiasAntig = r.get("DiasAntig").number();
  fillReferences(h, names);
  if (trimmed(h.SitRev1).empty()) h.SitRev1 = h.CodSitu;
  if (trimmed(h.IniRev1).empty()) h.IniRev1 = " 1";
}

Row templeRow(double legajo) {
  WhereMap where;
  where.set("Cod", legajo);
  ResultSet rows = SQLSELECT("Temple", {}, where);
  return rows.empty() ? Row() : std::move(rows.front());
}

}  // namespace rd
