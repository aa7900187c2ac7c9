#pragma once

// The pad-and-cut writer of fixed-width export records.
//
// An export declares each of its record kinds once, as a RecordLayout: the record's length and
// its fields in order, each with the column it starts at, its width and its form. The layout
// checks itself when built (the fields follow each other without gaps and end at the record's
// length), and every record it formats is checked against that length again, so a field that
// comes out too long or too short is caught before anything reaches a file.
//
//   const RecordLayout kLayout("Registro", 20, {
//       codeField("Código", 1, 4),                         // 12 -> "0012"
//       textField("Nombre", 5, 8),                         // "Peña" -> "Peña    "
//       amountField("Importe", 13, 8, "@E 99999.99"),      // 4.35 -> "00004,35"
//   });
//   FormattedRecord r = kLayout.format({12, "Peña", 4.35});
//   // r.text is UTF-8; widths count characters, so "ñ" is one column (one byte once the file
//   // is converted to Windows-1252 by ExportText).
//
// Field forms:
//   Text   - cut to the leftmost `width` characters, trimmed, padded on the right (LJUST).
//   Code   - the value's text (numbers in plain notation) cut to the leftmost `width`
//            characters, trimmed, padded on the left with the fill, "0" by default (RJUST).
//            A cut is reported, so the user can be told before the file is written.
//   Amount - a number picture with a decimal comma and no thousands separator ("@E 9999.99"),
//            rounded half away from zero; its leading blanks become the fill ("0"); a negative
//            value keeps its minus sign after the zeros ("0000-5,00"). A value too large for
//            the picture fills the field with "*" and is reported as an overflow.
//   Cents  - whole cents of the amount rounded to two decimals (4.35 -> 435, never 434),
//            right-aligned with "0"; a negative amount is "-" and its absolute value in one
//            position less. Too many digits fill the field with "*" (an overflow).

#include <string>
#include <vector>

#include "value/value.h"

namespace rd {

enum class FieldForm { Text, Code, Amount, Cents };

struct FieldSpec {
  std::string header;  // preview column heading; names the field in overflow reports
  int from = 1;        // first column, 1-based
  int width = 1;
  FieldForm form = FieldForm::Text;
  std::string fill = " ";
  int integerDigits = 0;  // Amount: digits before the comma
  int decimals = 0;       // Amount: digits after it
};

FieldSpec textField(std::string header, int from, int width, std::string fill = " ");
FieldSpec codeField(std::string header, int from, int width, std::string fill = "0");
// `picture` as "@E 999999999.99": nines before and after the point. With the fill " " the
// picture is right-aligned with blanks and a negative value has its sign before the digits.
FieldSpec amountField(std::string header, int from, int width, const std::string& picture,
                      std::string fill = "0");
FieldSpec centsField(std::string header, int from, int width);

// The text of one field; `overflow` (optional) is set when an amount did not fit.
std::string formatField(const FieldSpec& field, const Value& value, bool* overflow = nullptr);

struct FormattedRecord {
  std::string text;                     // UTF-8, exactly the layout's length in characters
  std::vector<std::string> fields;      // each field's text, in layout order
  std::vector<std::string> overflowed;  // headers of the amount fields that did not fit
  std::vector<std::string> cut;         // headers of the code fields cut to their width
  bool lengthOk = true;                 // false: some field broke the layout's length
};

class RecordLayout {
 public:
  // Throws std::logic_error when the fields leave a gap, overlap or do not end at `length`:
  // a layout is part of the program, so that is a fault to catch in its tests.
  RecordLayout(std::string name, int length, std::vector<FieldSpec> fields);

  const std::string& name() const { return name_; }
  int length() const { return length_; }
  const std::vector<FieldSpec>& fields() const { return fields_; }
  std::vector<std::string> headers() const;

  // One value per field, in order (a missing value counts as nil).
  FormattedRecord format(const std::vector<Value>& values) const;

 private:
  std::string name_;
  int length_;
  std::vector<FieldSpec> fields_;
};

}  // namespace rd
