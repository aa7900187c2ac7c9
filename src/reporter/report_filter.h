#pragma once

// The range filter of a designed report: the modal window "Filtro Selectivo para Reportes" lists
// the source's fields; a field chosen shows two bounds, and confirming turns every field with a
// bound into the conditions field >= lower and field <= upper of a where-map. The bounds travel
// as values, bound to the statement, never as SQL text.

#include <map>
#include <string>
#include <vector>

#include "data/sql/sql.h"
#include "forms/base/form_base.h"
#include "value/dicc_types.h"

namespace rd {

// Adds the conditions of one field's range: an empty bound counts as the empty value of the
// field's type, and the bounds are put in order first. Nothing is added when both are empty.
void addRangeConditions(WhereMap& where, const DiccField& field, Value lower, Value upper);

class ReportFilter : public FormBase {
 public:
  // `fields` are the source's fields; `title` the source's description.
  ReportFilter(DiccFields fields, std::string title);

  // Shows the window (its name "Form_ListSel" followed by a number unique while the program
  // runs) and gives the conditions confirmed; none when closed with "Sin Filtro" or Esc.
  WhereMap Filtro();

  const std::string& windowName() const { return cFormFiltro; }
  // The control names of a field's bounds.
  static std::string lowerName(const DiccField& f) { return "D_" + f.Campo; }
  static std::string upperName(const DiccField& f) { return "H_" + f.Campo; }

  void Filtro_Dato(int nRow);
  void Filtro_Confirma();
  void Filtro_Borra();
  bool Filtro_Chequea(int nRow) const;

 private:
  void buildBounds(const DiccField& f, int top, int left, int width);
  Value boundValue(const DiccField& f, const std::string& control) const;

  DiccFields aStruFiltro;
  std::string cTituloFiltro;
  std::string cFormFiltro;
  int shown_ = 0;
  WhereMap result_;
};

}  // namespace rd
