#pragma once

// The additional-deduction tables of annex IV (RG 5008/2021): CSV files of the data root, one
// per period of validity, each a list of pairs {gross salary bound, additional deduction}.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "value/date.h"

namespace rd {

using ParesAnexoIV = std::vector<std::pair<double, double>>;

// The text of one value cleaned for conversion: digits kept, each "," turned into "." (the
// decimal comma), everything else (thousands points, blanks, line breaks, signs) dropped.
std::string LIMPIARG5008ANEXOIV(std::string_view text);

// The pairs of a file of the data root. The file is split only at ";" (a line break is not a
// separator), each piece cleaned and converted (an empty piece is 0), and the numbers taken two
// by two; a number left alone at the end is dropped. A missing or unreadable file gives none,
// with `readable` (when given) set to false.
ParesAnexoIV RG5008ANEXOIV(const std::string& fileName, bool* readable = nullptr);
// The pairs of a text in the same format.
ParesAnexoIV paresAnexoIV(std::string_view text);

// The five files, in order of validity.
std::vector<std::string> archivosRG5008AnexoIV();
// The file that applies at a payment date.
std::string archivoRG5008AnexoIV(Date fPago);
// The payments a file applies to, as the messages say it: "los pagos desde el 01-06-2022 hasta
// el 31-10-2022" ("" for another name).
std::string vigenciaRG5008AnexoIV(const std::string& file);

// The additional deduction for a gross amount at a payment date: after the last pair whose
// bound is not above the amount comes the pair that gives it; below every bound the first
// pair, at or above the last bound the last pair. A missing file or one without a complete
// pair gives 0 and, in `message` (when given), the reason in Spanish.
double BUSCA_RG5008ANEXOIV(double gross, Date fPago, std::string* message = nullptr);
// The same lookup on pairs already read (0 when there are none).
double deduccionAnexoIV(const ParesAnexoIV& pares, double gross);

}  // namespace rd
