#pragma once

// FormImportacionDatos: loads rows into one dictionary table from a sheet of a user's workbook
// (.xlsx, .ods or .xls, read by the kit's spreadsheet layer; nothing in the file is ever run).
//
// The columns read are the table's dictionary entries (aDes, pointers to the dictionary's own
// entries, so the arrangement lasts until the dictionary is rebuilt): the kept entries in list
// order are the sheet's columns A, B, C ... The user may remove entries and move them, print the
// layout as a guide, choose the file, sheet and rows, check the rows read and confirm. The
// inserts run in one transaction with a savepoint per row: a refused row is skipped, the others
// kept, and the refused rows are told together at the end, by their sheet row and reason.

#include <string>
#include <vector>

#include "data/sql/sql.h"
#include "forms/base/workbook_reader.h"
#include "forms/listing/form_listado.h"
#include "kit/spreadsheet/workbook.h"
#include "value/dicc_types.h"
#include "value/value.h"

namespace rd {

class FormImportacionDatos : public FormListado {
 public:
  // Sets the window's data for the table; `Muestra` then shows it. The menu entry that opens it
  // checks the permission point of the table's own menu option first.
  void New(const std::string& cTable, const std::string& cTitle);
  void Muestra();

  std::vector<DiccField*> aDes;
  std::vector<std::vector<Value>> aDatos;
  std::string cArea;
  std::string cTituloLst;
  std::vector<std::string> aCampos;  // the kept fields of the last reading, in sheet order

  // Choices of the window (also set directly when run without it).
  std::string cArch;  // workbook path
  int nHoja = 0;      // 1-based sheet
  int nDesde = 1, nHasta = 1;

  // Column editing on the entry at `nRow` (1-based); each gives the row to select afterwards,
  // 0 after its message when it could not be done.
  int EliminaColumna(int nRow);
  int SubirColumna(int nRow);
  int BajarColumna(int nRow);
  void OrdenaCols();

  // The sheet names of the workbook (Calc documents: "1", "2", ...), or nothing after the error
  // message. `lCalc`: the OpenOffice/LibreOffice origin.
  std::vector<std::string> Hojas(const std::string& cPath, bool lCalc);
  // Reads the chosen rows into aDatos; false after its message.
  bool LeeFilas();
  // The two halves of LeeFilas, around the reading of the workbook, which the window awaits
  // while taking its events: the checks of the choices, then the rows of the workbook read.
  bool PreparaLectura();
  bool CargaFilas(const kit::WorkbookRead& read);
  // Inserts aDatos, one row at a time; the rows the database refused (their positions are
  // 0-based in aDatos: sheet row nDesde + position).
  std::vector<RefusedRow> Inserta();
  // The guide of the layout through the listing engine.
  void Reporte();

  // GUI steps. The window's workbook is read while it paints (WindowWorkbookReader): the
  // sheets, then the rows, come once it has been read.
  void LlenaHojas();
  void ConfirmaImportar();
  void MuestraDatos(const kit::WorkbookRead& read);
  void ConfirmaDatos();

 private:
  std::vector<std::string> NombresDeHojas(const kit::WorkbookRead& read, bool lCalc);
  void refreshGrid(int nSelected);
  void enableControls(bool lEnabled);
  std::vector<DiccField*> kept() const;
  bool lCalc_ = false;
  WindowWorkbookReader lectura_;
};

}  // namespace rd
