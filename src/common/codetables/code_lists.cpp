#include "common/codetables/code_lists.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/codetables/position_lists.h"
#include "common/codetables/provinces.h"
#include "common/codetables/small_tables.h"
#include "common/codetables/validity_tables.h"
#include "common/helpers/text.h"
#include "data/dictionary/field_links.h"

namespace rd {
namespace {

template <typename Code>
std::vector<Value> valuesOf(const std::vector<Code>& codes) {
  return std::vector<Value>(codes.begin(), codes.end());
}

// A code table under its class name: its names as its combo boxes show them, and its codes.
template <typename Table>
void registerTable(std::string_view name) {
  registerComboNames(name, [] { return Table().aNombres(); });
  registerComboCodes(name, [] { return valuesOf(Table().aCodigos()); });
}

// The situations are stored as numbers; the first choice, empty, stands for none.
std::vector<Value> situationCodes() {
  std::vector<Value> codes;
  for (const std::string& code : TSitRev().aCodigos()) {
    const std::string digits = trimBlanks(code);
    codes.push_back(digits.empty() ? Value() : Value(std::stoi(digits)));
  }
  return codes;
}

}  // namespace

void registerCodeLists() {
  // Vocabularies stored as the position of the name: names only.
  registerComboNames("TABNOMTIPCON", TABNOMTIPCON);
  registerComboNames("TABNOMINDREC", TABNOMINDREC);
  registerComboNames("TABNOMPERIOD", TABNOMPERIOD);
  registerComboNames("TABNOMCLASE", TABNOMCLASE);
  registerComboNames("TABNOMECIVIL", TABNOMECIVIL);

  registerComboNames("TABNOMSEXO", TABNOMSEXO);
  registerComboCodes("TABCODSEXO", [] { return valuesOf(TABCODSEXO()); });
  registerComboNames("TABNOMNACION", TABNOMNACION);
  registerComboCodes("TABCODNACION", [] { return valuesOf(TABCODNACION()); });
  registerComboNames("TABNOMREGIMEN", TABNOMREGIMEN);
  registerComboCodes("TABCODREGIMEN", [] { return valuesOf(TABCODREGIMEN()); });
  // Document types are stored as numbers.
  registerComboNames("TABNOMDOC", TABNOMDOC);
  registerComboCodes("TABCODDOC", [] { return TABCODDOC("N"); });

  // Provinces: the employees keep the two-digit code, the work sites the jurisdiction.
  registerComboNames("TPcia", [] { return TPcia().aNombres(); });
  registerComboCodes("TPcia", [] { return TPcia().aCodigos("N"); });
  registerComboCodes("TPciaJurisd", [] { return valuesOf(TPcia().aJurisd()); });

  registerComboNames("TSitRev", [] { return TSitRev().aNombres(); });
  registerComboCodes("TSitRev", situationCodes);

  registerTable<TZonas>("TZonas");
  registerTable<TMJ>("TMJ");
  registerTable<TActividad>("TActividad");
  registerTable<TCondicion>("TCondicion");
  registerTable<TSiniestro>("TSiniestro");
  registerTable<TRebProm>("TRebProm");
  registerTable<TEmail>("TEmail");
  registerTable<TTelefono>("TTelefono");
  registerTable<TEvento>("TEvento");
  registerTable<TTipoDocExt>("TTipoDocExt");
  registerTable<TActUATRE>("TActUATRE");
  registerTable<TPerLiq>("TPerLiq");
}

}  // namespace rd
