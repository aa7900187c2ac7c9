#pragma once

// Filling receipt headers from the stored receipt (MRec) and from the employee file (Temple),
// with the names of the codes they carry.

#include <map>
#include <string>
#include <vector>

#include "payroll/run/model/receipt_model.h"
#include "value/row.h"

namespace rd {

// Names of the reference codes of a header (category, section, position, pay place, health
// insurance, pension fund) and the category rows, each table read once and kept for the life
// of the object (one load or one reload of a period).
class ReferenceNames {
 public:
  // The TCat row of the category, or null.
  const Row* categoria(double cat);
  std::string nombre(const char* table, const Value& code);

 private:
  const std::map<std::string, Row>& table(const char* name);
  std::map<std::string, std::map<std::string, Row>> tables_;
};

// Elements of the header that come from the MRec row of a stored receipt.
void headerFromMRec(ReceiptHeader& h, const Row& mrec);

// What a loaded header takes from the employee's Temple row: name, birth date, CUIL, bank key,
// previous seniority, the dates still empty and the first situation when still empty.
void completeFromTemple(ReceiptHeader& h, const Row& temple);
// The Temple columns completeFromTemple reads, with the employee number: reading only these
// keeps the load of a large period from holding every employee's whole row.
extern const std::vector<std::string> kColumnasCompletaTemple;

// Category formula and flag (61, 62), the code names (15-18, 47, 49) and the Ley 23.272 zone.
void fillReferences(ReceiptHeader& h, ReferenceNames& names);

// Copies the employee's data into the header (Sj01:DatosTemple). Family counts stay.
void DatosTemple(ReceiptHeader& h, const Row& temple, ReferenceNames& names);
// The Temple columns DatosTemple reads, the employee number among them.
extern const std::vector<std::string> kColumnasDatosTemple;

// The Temple row of an employee, or an empty row when there is none.
Row templeRow(double legajo);

// The situation code as a header keeps it: right-aligned in two characters.
std::string codigoSituacion(const Value& code);

}  // namespace rd
