/*
 * Formats the text copy of the wage book. Every field is padded to a fixed width with LJUST or
 * RJUST, fields are separated by "|", and each line ends in CR LF. Amounts kept in cents go
 * through fromCents and are pictured with CPICCEROS, or with CPICSINCEROS where a grand total
 * drops zeros. bookLineRows pairs the concept lines into two columns. bookPrintedTotals builds the
 * printed page's totals line from the same BookTotals, so both totals lines read from the same
 * five fields.
 */
#include "reports/wagebook/book_text.h"

#include <algorithm>

#include "common/helpers/justify.h"
#include "common/helpers/pictures.h"
#include "forms/exportframe/form_exportacion_datos.h"
#include "value/rounding.h"

namespace rd {
namespace {

const std::string kLineEnd = kBookCrLf;
constexpr const char* kSep = "|";

// Turns an integer number of cents into an amount and formats it with the CPICCEROS picture.
std::string cents(std::int64_t value) {
  return CPICCEROS(fromCents(value));
}

// Pads with blanks on the left to the given width.
std::string right(const std::string& text, int width) {
  return RJUST(Value(text), " ", width);
}

// Pads with blanks on the right to the given width.
std::string left(const std::string& text, int width) {
  return LJUST(Value(text), " ", width);
}

// Cut to `width` characters without padding.
std::string cut(const std::string& text, int width) {
  return LJUST(Value(text), "", width);
}

}  // namespace

// Adds the five fields one by one. The net is summed, not recomputed, so it equals subject +
// exempt - deductions only when every added part does.
void BookTotals::add(const BookTotals& other) {
  subject += other.subject;
  exempt += other.exempt;
  deductions += other.deductions;
  net += other.net;
  noRem += other.noRem;
}

std::vector<std::vector<std::size_t>> bookLineRows(std::size_t nLines) {
  // Five lines give a half of 3 and the rows {0, 3}, {1, 4}, {2}. Zero lines give no rows.
  const std::size_t half = (nLines + 1) / 2;
  std::vector<std::vector<std::size_t>> rows;
  for (std::size_t i = 0; i < half; ++i) {
    rows.push_back({i});
    if (i + half < nLines) rows.back().push_back(i + half);
  }
  return rows;
}

std::string bookTextPage(std::optional<int> folio, std::optional<int> tomo,
                         const std::string& title, const std::vector<std::string>& periodLines,
                         const BookCompany& company) {
  std::string out;
  // Folio and tomo lines appear only when given. Without them, the page starts with the three
  // empty lines that come before the title.
  if (folio) out += "Folio: " + std::to_string(*folio) + kLineEnd;
  if (tomo) out += "Tomo: " + std::to_string(*tomo) + kLineEnd;
  out += kLineEnd + kLineEnd + kLineEnd + title + kLineEnd + kLineEnd;
  for (const std::string& line : periodLines) out += line + kLineEnd;
  out += "Razón Social: " + company.name + kLineEnd;
  out += "Dirección: " + company.address + kLineEnd;
  out +=
      "CUIT: " + company.cuit + " Actividad: " + company.activity + kLineEnd + kLineEnd + kLineEnd;
  out +=
      "Leg.Apellido y Nombres                                               F.Ing   Categoría    "
      "    Lugar Trabajo" +
      kLineEnd;
  out += "Cargo                     F.Egreso          Básico Modalidad Contratación " + kLineEnd;
  out +=
      "AFJP/Reparto              Modalidad       F.Nac.   Estado Civil    Domicilio              "
      "                                      Pcia                 CUIL          Tipo Doc        Nº "
      "Documento" +
      kLineEnd;
  return out;
}

// The exempt column shows exempt less noRem, because exempt includes the non-remunerative results
// that get their own column. With grand set, only the deductions drop zeros.
std::string bookTextTotals(const BookTotals& t, bool grand) {
  return "Remuneración Sujeta a Retenciones: " + right(cents(t.subject), 15) +
         "  Haberes Exentos: " + right(cents(t.exempt - t.noRem), 15) +
         "  No Remunerativo: " + RJUST(Value(cents(t.noRem)), "", 15) +
         "  Retenciones y Descuentos: " +
         right(grand ? CPICSINCEROS(fromCents(t.deductions)) : cents(t.deductions), 15) +
         "  Neto: " + right(cents(t.net), 15);
}

std::vector<std::string> bookTextIdentification(const BookEmployee& e) {
  // The dates are written as stored, without padding. The category is cut to 25 characters and the
  // province of work to 20, so those fields may be shorter than their headers.
  return {RJUST(Value(e.legajo), " ", 6) + "-" + left(e.name, 60) + kSep + e.entry + kSep +
              cut(e.category, 25) + kSep + cut(e.provinceOfWork, 20) + kLineEnd,
          left(e.position, 25) + kSep + e.exit + kSep + right(e.basic, 15) + kSep +
              left(e.modality, 60) + kLineEnd,
          left(e.pension, 25) + kSep + left(e.payModality, 15) + kSep + e.birth + kSep +
              e.nationality + kSep + left(e.civilStatus, 15) + kSep + left(e.address, 60) + kSep +
              left(e.province, 20) + kSep + left(e.cuil, 13) + kSep + left(e.docType, 15) + kSep +
              right(e.docNumber, 13) + kLineEnd};
}

std::string bookTextConceptHeader() {
  return kLineEnd +
         " Cod Concepto                         Unidades         Importe  Cod Concepto          "
         "               Unidades         Importe" +
         kLineEnd;
}

// Each line in a row takes 4 + 25 + 15 + 15 characters plus four separators, and a trailing
// separator follows it. A second index appends the right-hand line on the same text line.
std::string bookTextConceptRow(const BookEmployee& e, const std::vector<std::size_t>& row) {
  std::string out;
  for (std::size_t i : row) {
    const BookLine& l = e.lines[i];
    out += RJUST(Value(l.code), " ", 4) + kSep + left(l.name, 25) + kSep +
           right(CPICCEROS(l.units), 15) + kSep + right(CPICCEROS(l.amount), 15) + kSep;
  }
  return out + kLineEnd;
}

std::string bookTextFamily(const BookFamily& f, bool first) {
  std::string out;
  // Only the first family member brings the blank line and the family header.
  if (first) {
    out += kLineEnd +
           "Nombre Familiar                                               Doc   NºDocumento   "
           "F. Nac.  Parentesco" +
           kLineEnd;
  }
  return out + f.name + kSep + f.docType + kSep + f.docNumber + kSep + f.birth + kSep + f.kinship +
         kLineEnd;
}

std::string bookTextEnd(const BookTotals& grand) {
  // Ends without a line break, so the copy's last text is the net.
  return "TOTALES:" + kLineEnd + bookTextTotals(grand, true);
}

// The fields are unpadded. Unlike bookTextTotals, grand drops zeros from the net rather than from
// the deductions.
std::string bookPrintedTotals(const BookTotals& t, bool grand) {
  return "Sujeto a Retenciones: " + cents(t.subject) +
         "  Haberes Exentos: " + cents(t.exempt - t.noRem) +
         "  No Remunerativo: " + cents(t.noRem) +
         "  Retenciones y Descuentos: " + cents(t.deductions) +
         "  Neto: " + (grand ? CPICSINCEROS(fromCents(t.net)) : cents(t.net));
}

// The CUIT's "-" are removed first, and the result then goes through the export sanitiser.
std::string bookTextFileName(const std::string& cuit) {
  return "Libro Ley CUIT " +
         FormExportacionDatos::nombreArchivoSeguro(FormExportacionDatos::sinGuiones(cuit)) + ".txt";
}

}  // namespace rd
