/*
 * Builds the income-tax withholding and withheld-person files for chosen payroll periods. New runs
 * the period selector and calls Prepara, warns about values that did not fit, writes both files,
 * then offers one button per file that calls Muestra. Prepara loads concepts, employees and
 * localities into maps once, then walks each period's receipts and their lines to total the
 * withheld tax and the taxable base per receipt. The preview rows and file paths that New and
 * Prepara fill are what Muestra later shows, so Muestra needs both to have run.
 */
#include "exports/sicore/sj_sicore.h"

#include <cstdio>
#include <unordered_map>

#include "common/helpers/convert.h"
#include "common/helpers/justify.h"
#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "exports/sicore/sicore_records.h"
#include "kit/ui/ui_host.h"
#include "reports/selector/sj_selector.h"
#include "value/rounding.h"

namespace rd {
namespace {

constexpr int kImpuestoGanancias = 10;  // concept type and income-tax heading of the tax itself

// The cast truncates toward zero, so a stored code of 12.9 becomes 12; the results serve as int
// map keys.
int asInt(const Value& v) {
  return static_cast<int>(v.number());
}

// An empty date yields an empty text, which fills the ten-character date fields. Otherwise, day 5
// of month 3 gives "05/03/" followed by the four-digit year, ten characters in all.
std::string ddmmyyyy(Date d) {
  if (d.empty()) return {};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day(), d.month(), d.year());
  return buf;
}

std::vector<Value> asValues(std::vector<std::string> fields) {
  std::vector<Value> out;
  out.reserve(fields.size());
  for (std::string& f : fields) out.push_back(std::move(f));
  return out;
}

}  // namespace

SjSiCoRe::SjSiCoRe() {
  cTitulo = "SiCoRe: Exportación de Retenciones de Ganancias 4ta Categoría";
  lVirtual = false;
}

std::string SjSiCoRe::NombreRetenciones() {
  return "RetencionesGanancias" + cuitArchivo() + ".txt";
}

std::string SjSiCoRe::NombreSujetos() {
  return "SujetosRetenidos" + cuitArchivo() + ".txt";
}

// The status text in slot 1 is shown only while the data are prepared. An empty retentions text
// ends the run before any file is written.
void SjSiCoRe::New() {
  kit::ui().setStatusText(1, "Preparando datos. Espere por favor...");
  // A cancelled selector chose no periods, and so no withholdings.
  const auto chosen = EligeLiquidaciones(Sj::Options{});
  Prepara(chosen ? chosen->numeros : std::vector<double>{});
  kit::ui().setStatusText(1, "");
  if (cRetenc.empty()) {
    xMsgInfo("No hay Retenciones de Ganancias en las Liquidaciones Seleccionadas");
    return;
  }
  AvisaExcedidos(aExcedidos);
  const ResultadoArchivos result = GrabaArchivos(
      "SiCoRe", {{NombreRetenciones(), cRetenc.bytes()}, {NombreSujetos(), cSujetos.bytes()}},
      "Copiar el Archivo de exportación a S.I.Ap. - SiCoRe en la siguiente ubicación:");
  // The paths are read in the order the two name and content pairs were passed: retentions first,
  // then subjects.
  if (result.outcome != Outcome::Written) return;
  cArchRetenc = result.rutas[0];
  cArchSujetos = result.rutas[1];
  MuestraBotones(
      "FormMostrar", 200,
      {{"Retenc", "Retenciones: " + cArchRetenc, [this] { Muestra("Retenc"); }, ""},
       {"Sujetos", "Sujetos Retenidos: " + cArchSujetos, [this] { Muestra("Sujetos"); }, ""}});
}

// All outputs are reset first, so a second run does not add to the first. An empty period list
// leaves them empty, which New reports as having no withholdings.
void SjSiCoRe::Prepara(const std::vector<double>& aPeriodos) {
  aRetenc.clear();
  aSujetos.clear();
  personas_.clear();
  cRetenc = ExportText();
  cSujetos = ExportText();
  aExcedidos.clear();
  nTotRet = 0;
  nConteo = 0;
  if (aPeriodos.empty()) return;

  struct Concepto {
    int tipo = 0;
    int gcias = 0;
  };
  std::unordered_map<int, Concepto> concepts;
  // A repeated Cod overwrites the earlier concept. The emplace calls below keep the first employee
  // or locality instead.
  for (const Row& r : SQLSELECT("TConce", {"Cod", "TipCon", "Gcias"})) {
    concepts[asInt(r.get("Cod"))] = {asInt(r.get("TipCon")), asInt(r.get("Gcias"))};
  }
  std::unordered_map<int, Row> employees;
  for (Row& r : SQLSELECT("Temple", {"Cod", "CUIL", "Nom", "Dom", "CodCiud", "CP", "Pcia"})) {
    employees.emplace(asInt(r.get("Cod")), std::move(r));
  }
  std::unordered_map<double, std::string> cities;
  for (const Row& r : SQLSELECT("Locali", {"Cod", "Nom"})) {
    cities.emplace(r.get("Cod").number(), trimBlanks(r.get("Nom").text()));
  }

  for (double nroLiq : aPeriodos) {
    // A period with no MLiq row gives an empty date, and every receipt of that period is then
    // skipped.
    const ResultSet period = SQLSELECT("MLiq", {"F_Pago"}, {{"NroLiq", nroLiq}});
    const ResultSet receipts =
        SQLSELECT("MRec", {"Legajo", "Nro_Rec", "Total"}, {{"NroLiq", nroLiq}});
    // Lines are grouped by Legajo so that each receipt scans only its own employee's lines.
    std::unordered_map<int, std::vector<Row>> linesOf;
    for (Row& l : SQLSELECT(
             "MRec2", {"Legajo", "Concep", "Suj_Ret", "Sal_Fam", "Hab_Exe", "Retenc", "Redond"},
             {{"NroLiq", nroLiq}})) {
      linesOf[asInt(l.get("Legajo"))].push_back(std::move(l));
    }
    const std::string fecha =
        period.empty() ? std::string() : ddmmyyyy(period[0].get("F_Pago").date());
    for (const Row& receipt : receipts) {
      kit::ui().processEvents();
      const int legajo = asInt(receipt.get("Legajo"));
      double withheld = 0, base = 0;
      // A line is skipped if its concept is unknown. A tax concept with a nonzero Retenc adds to
      // withheld. Any other line whose concept heading is not 10 adds its five amounts to the base
      // under headings 1 and 9, and subtracts them under headings 2 to 8. For example, 1000 under
      // heading 1 and 200 under heading 3 give a base of 800, rounded to 2 decimals at each step.
      for (const Row& line : linesOf[legajo]) {
        auto c = concepts.find(asInt(line.get("Concep")));
        if (c == concepts.end()) continue;
        const double retenc = line.get("Retenc").number();
        if (c->second.tipo == kImpuestoGanancias && retenc != 0) {
          withheld = roundHalfAway(withheld + retenc, 2);
        } else if (c->second.gcias != kImpuestoGanancias) {
          const double amount = line.get("Suj_Ret").number() + line.get("Sal_Fam").number() +
                                line.get("Hab_Exe").number() + retenc + line.get("Redond").number();
          const int g = c->second.gcias;
          if (g == 1 || g == 9) base = roundHalfAway(base + amount, 2);
          if (g >= 2 && g <= 8) base = roundHalfAway(base - amount, 2);
        }
      }
      // A negative total is kept as a refund and gets comprobante code "08" instead of "07".
      if (withheld == 0 || period.empty()) continue;

      // If the Legajo is not in Temple, these fields stay empty and the province stays "00", the
      // width of the Provincia field. Such receipts then all share the empty CUIL in personas_.
      std::string cuil, name, address, city, postcode, province = "00";
      if (auto e = employees.find(legajo); e != employees.end()) {
        const Row& emp = e->second;
        cuil = sinGuiones(emp.get("CUIL").text());
        name = LIMPIATEXTOMEMO(emp.get("Nom").text());
        address = LIMPIATEXTOMEMO(emp.get("Dom").text());
        if (auto c = cities.find(emp.get("CodCiud").number()); c != cities.end()) city = c->second;
        postcode = trimBlanks(emp.get("CP").text());
        province = RJUST(emp.get("Pcia"), "0", 2);
      }
      // The receipt number fills both the comprobante number and the original certificate number.
      const Value number = receipt.get("Nro_Rec").number();
      FormattedRecord r = retencionLayout().format({withheld > 0 ? "07" : "08",
                                                    fecha,
                                                    number,
                                                    receipt.get("Total").number(),
                                                    "0787",
                                                    "160",
                                                    "1",
                                                    base,
                                                    fecha,
                                                    "01",
                                                    "0",
                                                    withheld,
                                                    "000,00",
                                                    fecha,
                                                    "86",
                                                    cuil,
                                                    number,
                                                    std::string(),
                                                    std::string(),
                                                    std::string(),
                                                    std::string()});
      // Overflowed and cut fields are both reported with the employee's Legajo, so AvisaExcedidos
      // can name it.
      const std::string who = "Legajo " + std::to_string(legajo) + ": ";
      for (const auto* list : {&r.overflowed, &r.cut})
        for (const std::string& field : *list) aExcedidos.push_back(who + field);
      cRetenc.addRecord(r.text);
      aRetenc.push_back(asValues(std::move(r.fields)));
      nTotRet = roundHalfAway(nTotRet + withheld, 2);
      ++nConteo;
      // insert reports true only the first time a CUIL is seen, so each person gets one subject
      // record across all the chosen periods.
      if (personas_.insert(cuil).second) {
        FormattedRecord p =
            sujetoLayout().format({cuil, name, address, city, province, postcode, "86"});
        cSujetos.addRecord(p.text);
        aSujetos.push_back(asValues(std::move(p.fields)));
      }
    }
  }
  // The totals row goes only to the preview, not to the file text. It is blank except for the
  // label in the first column and the total in column 11, formatted with that field's picture. A
  // zero total, such as withholdings offset by refunds, adds no totals row.
  if (nTotRet != 0) {
    std::vector<Value> totals(retencionLayout().fields().size(), std::string());
    totals[0] = "Total:";
    totals[11] = formatField(retencionLayout().fields()[11], nTotRet);
    aRetenc.push_back(std::move(totals));
  }
}

// Swaps in the chosen layout's headings, gives each column a width of 150, and copies that file's
// preview rows into aTmp before showing the file at the path New stored.
void SjSiCoRe::Muestra(const std::string& cCual) {
  const bool retenc = cCual == "Retenc";
  const RecordLayout& layout = retenc ? retencionLayout() : sujetoLayout();
  aEncabGrid = layout.headers();
  aAnchoGrid.assign(aEncabGrid.size(), 150);
  aJustifGrid.assign(aEncabGrid.size(), 0);
  aTmp = retenc ? aRetenc : aSujetos;
  MuestraTxt(retenc ? cArchRetenc : cArchSujetos);
}

}  // namespace rd
