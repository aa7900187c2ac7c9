/*
 * Holds the program's fixed vocabularies as function-local static lists, built on first use and
 * shared by every caller, and turns codes and 1-based positions into names and back. Lookups by
 * position go through at, which gives blanks the width of a list's first entry when the position
 * falls outside, so a column keeps its width. Lookups by code first find the code's position with
 * positionIn and then read the name list at that same position. The code and name lists of a
 * vocabulary must therefore stay aligned entry by entry; the document types keep their codes in
 * docCodes so that texts and numbers can both be matched.
 */
#include "common/codetables/position_lists.h"

#include "common/helpers/justify.h"
#include "value/cp1252.h"

namespace rd {
namespace {

using Names = std::vector<std::string>;

// The width comes from utf8Length of the first entry, so an accented letter counts once. Several
// lists pad their first entry ("Soltero" to 17 characters, "Argentino" to 10) so that the blanks
// are as wide as the longest name. An empty list gives an empty text.
std::string blanksLikeFirst(const Names& list) {
  return list.empty() ? std::string() : std::string(utf8Length(list.front()), ' ');
}

// Position 0, a negative one or one past the end gives the blanks. TABMENSATIPCON has 12 help
// texts for 13 names, so MENSA_TIPCON(13) gives blanks although NOM_TIPCON(13) has a name.
std::string at(const Names& list, int position) {
  if (position < 1 || position > static_cast<int>(list.size())) return blanksLikeFirst(list);
  return list[position - 1];
}

// Linear scan with ==: the first equal entry wins and its 1-based index is returned. The result is
// 0 when no entry is equal, which at then turns into blanks.
template <class T>
int positionIn(const std::vector<T>& list, const T& code) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == code) return static_cast<int>(i) + 1;
  return 0;
}

// The document codes as two-digit texts, aligned entry by entry with TABNOMDOC: "96" is third, so
// it names "D.N.I.".
const std::vector<std::string>& docCodes() {
  static const Names codes = {"80", "86", "96", "89", "90", "94", "01", "02", "99"};
  return codes;
}

// A document code given as a number becomes two digits with a leading zero; a text stays as
// it is (a trailing blank makes it another code).
std::string docCodeText(const Value& code) {
  // For example, 1 gives "01" (R.U.C.), while the text "1" stays as it is and matches no code.
  return code.isNumber() ? RJUST(code, "0", 2) : code.text();
}

}  // namespace

const Names& TABNOMTIPCON() {
  static const Names names = {
      "Sujeto a Retenciones",
      "Salario Familiar",
      "Haberes Exentos",
      "Retenciones de Ley",
      "Retenciones en General",
      "Ap. Voluntario A.F.J.P",
      "Concepto Puente",
      "Concepto A.R.T.",
      "Redondeo",
      "Ganancias 4ta Categoría",
      "Adicional Obra Social (Aportes)",
      "Adicional Obra Social (Contribuciones)",
      "Excedente Obra Social (Aportes)",
  };
  return names;
}

const Names& TABMENSATIPCON() {
  static const Names texts = {
      "Remuneraciones y Descuentos que sufren retenc. de Ley (Ej:Sueldo, Hs.Extras.)",
      "Asig. Familiares de Vigencia Permanente (Ej:Esposa)",
      "Haberes Exentos de Descuentos (Ej:Vacaciones Proporc., Indemnización,etc)",
      "Retenciones a Todo el personal (Ej:Jubilación, Obra Social, etc.)",
      "Aplicadas solo a parte del Personal (Ej:cuotas Sindicales, cuotas de seguros..",
      "Aportes Voluntarios a las A.F.J.P. (tanto Fijos como Porcentuales)",
      "Conceptos auxiliares que ayudan a calcular otros conceptos",
      "Conceptos para las sumas fijas y porcentuales de las A.R.T.",
      "Caso Específico del Redondeo",
      "Ganancias 4ta Categoría",
      "Adicional Obra Social",
      "Excedente Obra Social",
  };
  return texts;
}

const Names& TABNOMINDREC() {
  static const Names names = {
      "Liquidación Común/Concepto Puente",
      "Vacaciones",
      "Aguinaldo",
      "Gratificaciones",
      "Común a Todos",
      "Asignación no Remunerativa",
      "Horas Extras",
      "Zona desfavorable",
      "Horas Trabajadas",
      "Adicionales",
      "Premios",
      "Conceptos No Remunerativos",
      "Maternidad",
      "Rectificación de Remuneración",
      "Licencia",
  };
  return names;
}

const Names& TABMENSAINDREC() {
  static const Names texts = {
      "Conceptos a imprimirse en Recibo y Conceptos del Tipo Puente",
      "Recibo de Tipo Vacaciones",
      "Recibo de Tipo Aguinaldo",
      "Recibo de Gratificaciones",
      "Conceptos a imprimirse en Todos los Recibos (Ej:Jubilación, Obra Social...",
      "Asignación no Remunerativa. Usada para Decretos sobre Adicionales mensuales no "
      "remunerativos",
      "Conceptos que refieren a Horas Extras",
      "Conceptos que refieren a Zona Desfavorable",
      "Conceptos que refieren a Horas Trabajadas",
      "Adiconales que el dependiente percibe en forma habitual, regular y permanente "
      "(antigüedad, presentismo, título, participaciones en recaudación, ventas, etc.)",
      "Premios",
  };
  return texts;
}

const Names& TABNOMPERIOD() {
  static const Names names = {
      "Quincenal",
      "Mensual",
      "Primera Quincena",
      "Segunda Quincena",
      "Segunda Quincena y Mes",
      "Todas las Liquidaciones",
      "Semana",
      "Día",
      "Hora",
      "Pieza",
      "A Comisión",
  };
  return names;
}

const Names& TABMENSAPERIOD() {
  static const Names texts = {
      // A no-break space follows "liquidar".
      "Solo Jornalizados, se liquidar\u00A0 en primer y segunda quincena (Ej:Sueldo)",
      "Solo a Mensualizados (Ej:Sueldo)",
      "Ej:Premios por Producción",
      "A liquidar solo en la Segunda Quincena",
      "Ej:Asignaciones Familiares",
      "En General para Retenciones (Ej:Jubilación)",
      "Solo Conceptos para liquidar Semana",
      "Solo Conceptos para liquidar Día",
      "Solo Conceptos para liquidar Hora",
      "Solo Conceptos para liquidar Pieza",
      "Solo Conceptos para liquidar A Comisión",
  };
  return texts;
}

const Names& TABNOMCLASE() {
  static const Names names = {"Permanente", "Unica Vez"};
  return names;
}

const Names& TABMENSACLASE() {
  static const Names texts = {
      "El concepto será incluído en toda nueva liquidación",
      "Solo será liquidado en la liquidación en la cual se ingrese el concepto",
  };
  return texts;
}

// The first name is padded to 17 characters, the length of "Separado de Hecho", so NOM_ECIVIL of
// an unknown position gives 17 blanks.
const Names& TABNOMECIVIL() {
  static const Names names = {"Soltero          ", "Casado", "Viudo", "Divorciado",
                              "Separado de Hecho"};
  return names;
}

// The codes equal the positions, so a stored status can be passed straight to NOM_ECIVIL as a
// position.
const std::vector<int>& TABCODECIVIL() {
  static const std::vector<int> codes = {1, 2, 3, 4, 5};
  return codes;
}

const Names& TABNOMPAPEL() {
  static const Names names = {"1.-Imprime en papel Comun", "2.-Papel Rubricado"};
  return names;
}

std::string NOM_TIPCON(int position) {
  return at(TABNOMTIPCON(), position);
}
std::string MENSA_TIPCON(int position) {
  return at(TABMENSATIPCON(), position);
}
std::string NOM_INDREC(int position) {
  return at(TABNOMINDREC(), position);
}
std::string MENSA_INDREC(int position) {
  return at(TABMENSAINDREC(), position);
}
std::string NOM_PERIOD(int position) {
  return at(TABNOMPERIOD(), position);
}
std::string MENSA_PERIOD(int position) {
  return at(TABMENSAPERIOD(), position);
}
std::string NOM_CLASE(int position) {
  return at(TABNOMCLASE(), position);
}
std::string MENSA_CLASE(int position) {
  return at(TABMENSACLASE(), position);
}
std::string NOM_ECIVIL(int position) {
  return at(TABNOMECIVIL(), position);
}
std::string NOM_PAPEL(int position) {
  return at(TABNOMPAPEL(), position);
}

const Names& TABCODSEXO() {
  static const Names codes = {"M", "F"};
  return codes;
}
const Names& TABNOMSEXO() {
  static const Names names = {"Masculino", "Femenino"};
  return names;
}
// Exact, case-sensitive match: "M" gives 1, while "m" or "M " gives 0.
int VALIDASEXO(const std::string& code) {
  return positionIn(TABCODSEXO(), code);
}
// An out-of-range position comes back as a numeric Value, so the result is a text code only for
// positions 1 and 2.
Value BUSCACODSEXO(int position) {
  const int n = static_cast<int>(TABCODSEXO().size());
  return position >= 1 && position <= n ? Value(TABCODSEXO()[position - 1]) : Value(position);
}
// An unknown code reaches at as position 0 and gives 9 blanks, the width of "Masculino".
std::string NOM_SEXO(const std::string& code) {
  return at(TABNOMSEXO(), VALIDASEXO(code));
}

const Names& TABCODNACION() {
  static const Names codes = {"A", "E"};
  return codes;
}
const Names& TABNOMNACION() {
  static const Names names = {"Argentino ", "Extranjero"};
  return names;
}
int VALIDANACION(const std::string& code) {
  return positionIn(TABCODNACION(), code);
}
Value BUSCACODNACION(int position) {
  const int n = static_cast<int>(TABCODNACION().size());
  return position >= 1 && position <= n ? Value(TABCODNACION()[position - 1]) : Value(position);
}
std::string NOM_NACION(const std::string& code) {
  return at(TABNOMNACION(), VALIDANACION(code));
}

const std::vector<int>& TABCODREGIMEN() {
  static const std::vector<int> codes = {0, 1};
  return codes;
}
const Names& TABNOMREGIMEN() {
  static const Names names = {"Capitalización", "Reparto"};
  return names;
}
// Code 0 gives 1 and code 1 gives 2. Any other code, say 7, is returned as it is, so the result is
// a position only for known codes.
int VALIDAREGIMEN(int code) {
  const int position = positionIn(TABCODREGIMEN(), code);
  return position ? position : code;
}
// The inverse mapping: position 1 gives 0 (Capitalización) and 2 gives 1 (Reparto); other
// positions pass through unchanged.
int BUSCAREGIMEN(int position) {
  const int n = static_cast<int>(TABCODREGIMEN().size());
  return position >= 1 && position <= n ? TABCODREGIMEN()[position - 1] : position;
}
// Unlike VALIDAREGIMEN, an unknown code becomes position 0 here. It therefore yields blanks the
// width of "Capitalización" rather than the name at the code's own position.
std::string NOM_REGIMEN(int code) {
  return at(TABNOMREGIMEN(), positionIn(TABCODREGIMEN(), code));
}

// Kind "N" turns each text into a number with std::stoi, so "01" becomes 1 and "80" becomes 80.
// Any other kind keeps the two-digit texts.
std::vector<Value> TABCODDOC(const std::string& kind) {
  std::vector<Value> codes;
  for (const std::string& c : docCodes())
    codes.push_back(kind == "N" ? Value(std::stoi(c)) : Value(c));
  return codes;
}

const Names& TABNOMDOC() {
  static const Names names = {"C.U.I.T.",       "C.U.I.L.",  "D.N.I.", "Libreta de Enrolamiento",
                              "Libreta Cívica", "Pasaporte", "R.U.C.", "Exportación",
                              "Sin Identificar"};
  return names;
}

// Numbers are padded before the search, so 96 and "96" both give 3. The text "1" is not padded and
// gives 0.
int VALIDATIPODOC(const Value& code) {
  return positionIn(docCodes(), docCodeText(code));
}

// Position 0 or any position past 9 gives an empty text rather than blanks.
std::string BUSCACODDOC(int position) {
  const int n = static_cast<int>(docCodes().size());
  return position >= 1 && position <= n ? docCodes()[position - 1] : std::string();
}

// An unknown code gives 8 question marks, the length of "C.U.I.T.", instead of the blanks that the
// other name lookups give.
std::string NOM_TIPODOC(const Value& code) {
  const int position = VALIDATIPODOC(code);
  if (position > 0) return TABNOMDOC()[position - 1];
  return std::string(utf8Length(TABNOMDOC().front()), '?');
}

// A text counts as holding no code when it contains only blanks and zeros, so "00" and " 0" become
// 96 while "01" is kept. Only a nil, a numeric zero or such a text is replaced.
Value storedDocType(const Value& code) {
  const bool none = code.isNil() || (code.isNumber() && code.number() == 0) ||
                    (code.isText() && code.text().find_first_not_of(" 0") == std::string::npos);
  return none ? Value(96) : code;
}

}  // namespace rd
