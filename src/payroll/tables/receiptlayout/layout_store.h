#pragma once

// Where the drawn-receipt layout comes from and goes to: the company's changes in table RcDib,
// and the legacy list "FormatoRecibo" of the company settings. The leave certificate keeps its
// elements the same way in table RcLic.

#include <string>

#include "payroll/tables/receiptlayout/print_element.h"
#include "value/row.h"

namespace rd {

// Replaces fields 3 to 14 of the element of each row's tag with the row's `Fuente`, `Color`,
// `Negrita`, `Cursiva`, `Subraya`, `Imprime`, `Fila`, `Colu`, `Tama`, `Alin`, `Texto`, `Texto2`.
// Rows whose tag the layout lacks are ignored. (RcDib and RcLic rows alike.)
void applyRcDibRows(PrintLayout& layout, const ResultSet& rows);

// Overlays every RcDib row of the open company on the application object's `aSjRecibo`.
void CARGARCDIB();

// The RcDib row of an element (fields 3 to 14 and its tag).
Row rcDibRow(const PrintElement& e);

// Writes the elements (every one, or only those marked changed) to `table` (RcDib or RcLic),
// each updated where its tag has a row and inserted otherwise, in one transaction on the company
// database; false (everything rolled back) when a write failed.
bool writeLayoutRows(const std::string& table, const PrintLayout& layout, bool onlyChanged);

// Writes every element marked changed to RcDib (updated where its tag has a row, inserted
// otherwise) in one transaction on the company database; then the layout, unmarked, becomes the
// application object's `aSjRecibo`. False (nothing taken) when the writing failed.
bool saveChangedElements(PrintLayout& layout);

// The legacy layout list: its k-th entry (a list) replaces, in the k-th element, the print flag,
// row, column, size, alignment and text with its first to sixth items, each only when present
// and of the same type. Entries that are not lists, or beyond the layout, are ignored; a text that
// is not a well-formed list changes nothing.
void applyFormatoRecibo(PrintLayout& layout, const std::string& stored);

// What opening a company does to the drawn layout: the portrait default, then the legacy list
// of section "Recibo Win32", key "FormatoRecibo", of the company settings.
void loadReceiptLayoutFromSettings();

}  // namespace rd
