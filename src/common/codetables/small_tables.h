#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/codetables/code_table.h"
#include "value/row.h"
#include "value/value.h"

namespace rd {

// Numeric-code vocabularies shown as code + "-" + name ("2-Comercial").
class CodeDashNameTable : public NumericCodeTable {
 protected:
  using NumericCodeTable::NumericCodeTable;
  std::string displayName(const CodeRow& row) const override { return codeDashName(row); }
};

// Kinds of e-mail address.
class TEmail : public CodeDashNameTable {
 public:
  TEmail();
  int nEmail(int code) const { return positionOfCode(code); }
  // The rows sorted by code, each as a row {Cod, Nom}.
  std::vector<Row> aHashEMail() const;
};

// Kinds of telephone.
class TTelefono : public CodeDashNameTable {
 public:
  TTelefono();
  int nTelefono(int code) const { return positionOfCode(code); }
};

// Family events of the simplified registration files.
class TEvento : public CodeDashNameTable {
 public:
  TEvento();
  int nEvento(int code) const { return positionOfCode(code); }
};

// Kinds of foreign identity document.
class TTipoDocExt : public CodeDashNameTable {
 public:
  TTipoDocExt();
  int nTipoDocExt(int code) const { return positionOfCode(code); }
};

// Rural activities of the UATRE union, numbered 1 to 43 in order; shown as the number in two
// digits, "-" and the name ("03-Apicultura").
class TActUATRE : public NumericCodeTable {
 public:
  TActUATRE();
  std::vector<std::string> aActUATRE() const { return aNombres(); }
  // Two-digit number + "-" + name; "" for an unknown number.
  std::string cNombre(int code) const;
  // The row position of the number, 0 when it is not in the table.
  int nActUATRE(int code) const { return positionOfCode(code); }

 protected:
  std::string displayName(const CodeRow& row) const override;
};

// Period settled by a payroll period, in alphabetical order of the names (not code order);
// shown by name alone.
class TPerLiq : public NumericCodeTable {
 public:
  TPerLiq();
  int nPerLiq(int code) const { return positionOfCode(code); }
  // The code of row `position`, or the text "" outside the rows.
  Value nCodigo(int position) const;

 protected:
  std::string displayName(const CodeRow& row) const override { return row.name; }
};

// Pay modality: a letter stored in the tables, a one-digit code for the export files, and the
// name shown alone.
class TMJ : public TextCodeTable {
 public:
  TMJ();
  int nMJ(std::string_view letter) const { return positionOf(letter); }
  // The export code of the letter as one digit; "1" when the letter is not found.
  std::string cCodigoMiSim(std::string_view letter) const;

 protected:
  std::string displayName(const CodeRow& row) const override { return row.name; }
};

}  // namespace rd
