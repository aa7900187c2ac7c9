#pragma once

// SjSindicato: what the union declarations share. Each export gathers its rows (`Informe`, usable
// without windows once its choices are set), builds the file text with the record writer, then
// `Graba` asks for the folder, writes the file and shows the preview.
//
// Values too long for their field keep the file's rule (leftmost digits, asterisks), and each
// one is listed for the user, with the employee and the field, before the file is written.
// In "," and ";" separated files every text field has its separator replaced by a blank.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "forms/exportframe/export_text.h"
#include "forms/exportframe/form_exportacion_datos.h"
#include "value/date.h"
#include "value/row.h"

namespace rd {

class SjSindicato : public FormExportacionDatos {
 public:
  std::vector<double> aPeriodos;        // chosen period numbers (UOCRA, UATRE, drivers)
  std::vector<std::string> aEncabs;     // number + "-" + name of each chosen period
  std::vector<std::string> aExcedidos;  // "Legajo N (CUIL): field" of values cut or starred
  ExportText cTexto;                    // the file text

  // The sum of a receipt line's columns: Suj_Ret + Sal_Fam + Hab_Exe + Retenc + Puente + Redond,
  // in cents.
  static std::int64_t importeLinea(const Row& line);
  // A stored amount in cents.
  static std::int64_t toCentsOf(const Value& amount);
  // The text without any `gone` character, trimmed.
  static std::string sin(const std::string& text, char gone);
  // Every `separator` of the text replaced by a blank.
  static std::string separadorEnBlanco(std::string text, char separator);
  // The four digits of a postcode: those of a CPA ("B1878ABC" -> 1878), else the leading number
  // ("6634" -> 6634); 0 when there are none.
  static int codigoPostal(const std::string& cp);
  // dd/mm/yyyy; "" for the empty date.
  static std::string fechaBarras(const Date& date);
  // An amount with a decimal point and two decimals, no fill ("1234.50", "-3.00").
  static std::string importeTexto(std::int64_t centavos);
  // A number right-aligned in `width` with `fill`; a longer value keeps its leftmost
  // characters and is noted in aExcedidos for the employee and field.
  std::string ajusta(const std::string& digits, int width, char fill, int legajo,
                     const std::string& cuil, const std::string& field);

 protected:
  explicit SjSindicato(std::string cSection) : cSection_(std::move(cSection)) { lVirtual = false; }

  // The period selector (multi-period, no cap boxes); fills aPeriodos and aEncabs. False, after
  // "No ha seleccionado Liquidacion(es) a Informar", when none was chosen.
  bool EligePeriodos();
  // The periods' receipt lines whose employee exists, in period order; the employees by number.
  std::unordered_map<int, Row> Empleados() const;
  // Lists aExcedidos, writes the file and shows the preview.
  void Graba(const std::string& cFileName);

  std::string cSection_;  // workstation settings section of the remembered folder
};

}  // namespace rd
