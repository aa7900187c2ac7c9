#pragma once

// FormExportacionDatos: the base of every export screen.
//
// How an export declares itself:
//   1. Derive from FormExportacionDatos; give cTitulo, the preview columns (aEncabGrid,
//      aAnchoGrid, aJustifGrid) and, for each record kind of the file, a RecordLayout
//      (forms/exportframe/record_layout.h) built once.
//   2. Gather the rows (through the period selector, EligeLiquidaciones, or the screen's own
//      filter), format one record per row with the layout into an ExportText, and put the
//      preview rows into aTmp. Override LlenaGrid only when the preview is not simply aTmp. A
//      cancelled selector chose no periods: each export tells what that gives, as for periods
//      without receipts (SICOSS and the digital wage book kNoHayDatos, SICORE and the banks their
//      own "No hay ..."; the unions say that no period was chosen).
//   3. Call GrabaExportacion with the settings section that remembers the export's folder
//      (key ArchExport of the workstation settings) and the file name. It says "No hay Datos
//      para Exportar" for an empty text, asks for the folder, writes the whole file once in
//      Windows-1252, remembers the folder only after a good write, and reports a file that
//      could not be written with its path and the reason.
//   4. Show the preview with MuestraTxt, passing the path only when the file was written.
// Nothing here writes to the company database.

#include <string>
#include <vector>

#include "forms/exportframe/export_text.h"
#include "forms/listing/form_listado.h"
#include "value/value.h"

namespace rd {

// Writes `cBytes` as the whole file at `cPath`. A file that could not be written is reported to
// the user of `form` ("No se pudo grabar el archivo:", the path and the reason); false then.
bool grabaArchivoCompleto(FormBase& form, const std::string& cPath, const std::string& cBytes);

class FormExportacionDatos : public FormListado {
 public:
  FormExportacionDatos();
  ~FormExportacionDatos() override = default;

  // --- Data ----------------------------------------------------------------------------------
  // What an export without a record to write says.
  static constexpr const char* kNoHayDatos = "No hay Datos para Exportar";

  std::string cNoInformar = "*** NO INFORMAR ***";
  bool lVirtual = true;  // the preview asks LlenaGrid for its rows; exports set it false
  std::string oFormTxt = "Form_Txt";
  // aTmp (of FormListado): the exported rows, one cell per preview column.
  std::vector<std::string> aEncabGrid;
  std::vector<int> aAnchoGrid;
  std::vector<int> aJustifGrid;  // 0 left, 1 right
  // nFila, nColu (FormListado): spreadsheet cursors; nConteo: rows put in the grid.
  std::string cTextTotales = "Totales:";
  std::string cArch;  // full path of the written file
  bool lExcel = true;
  bool lImportaDatos = false;
  std::string cTextoImportaDatos = "Importar Datos";

  // --- Preview -------------------------------------------------------------------------------
  // Shows the exported rows in a modal window; returns when it is closed. `cPath` empty: the
  // file was not written and the message line says only the title.
  void MuestraTxt(const std::string& cPath, const std::string& cTitle = "Datos Exportados");
  // Puts every row of aTmp into the preview grid (as DATOATEXTO texts); nConteo counts them.
  virtual void LlenaGrid();
  // Field-by-field view of the preview row under the cursor ("Form_Txt_Datos").
  void VerDatos();
  // 1 first, 2 previous, 3 next, 4 last: moves the preview's selection and refreshes the view.
  void Navega(int nMode);
  // Copies the preview to a new workbook and opens it (2 Excel, 3 OpenOffice/LibreOffice):
  // the title row, the headers, then every line as text cells, so codes keep their zeros; a
  // line holding cTextTotales is bold.
  void ExportaAExcel(int nDestinoPlanilla);

  // The window "Datos Exportados" (640 wide, modal) with one stacked button per preview and
  // "Salir"; Esc and F10 close it. Returns when it is closed.
  void MuestraBotones(const std::string& cWin, int nHeight, std::vector<ButtonItem> aButtons);

  // Tells the user, before a file is written, the values that did not fit their field
  // ("who: field" each): amounts written as asterisks, codes cut to their leftmost digits.
  void AvisaExcedidos(const std::vector<std::string>& aExcedidos);

  // --- File ----------------------------------------------------------------------------------
  enum class Outcome { Written, Empty, Cancelled, Failed };
  struct Result {
    Outcome outcome = Outcome::Empty;
    std::string path;  // the file's path (also when it failed)
  };
  // Steps 3 to 6 of every export (see the top of this file). `lCollapse`: a doubled separator
  // in the path is made one (the folder "/" gives "/" + name).
  Result GrabaExportacion(const std::string& cSection, const std::string& cFileName,
                          const ExportText& text,
                          const std::string& cCaption = "Copiar el Archivo de Exportación",
                          bool lCollapse = true);
  // Several files of one export into one folder asked once ("Operación Cancelada" when the
  // dialog is cancelled). Every file is tried; each that cannot be written is reported with its
  // path and reason. The folder is remembered only when all were written.
  struct Archivo {
    std::string nombre;
    std::string bytes;
  };
  struct ResultadoArchivos {
    Outcome outcome = Outcome::Cancelled;  // Written (all), Failed (some) or Cancelled
    std::vector<std::string> escritos;     // paths written, in order
    std::vector<std::string> rutas;        // every path, in order
  };
  ResultadoArchivos GrabaArchivos(const std::string& cSection, const std::vector<Archivo>& aFiles,
                                  const std::string& cCaption, bool lCollapse = true);
  // Writes the text as the whole file; false after reporting why it could not be written.
  bool GuardaTxt(const std::string& cPath, const std::string& cBytes);
  // A zero-padded number of `nWidth` characters; "." becomes "," when `cSep` is ",".
  static std::string ExportaConvAString(double nValue, int nWidth, const std::string& cSep);

  // An information box with the lead line and each item on a line of its own; nothing when
  // there are no items.
  void InformaLista(const std::string& cLead, const std::vector<std::string>& aItems);

  // The window name of the preview being shown ("" when none).
  const std::string& previewWindow() const { return cPreview_; }

  // The export folder remembered in the workstation settings (key ArchExport of the section).
  static std::string carpetaRecordada(const std::string& cSection);
  static void recuerdaCarpeta(const std::string& cSection, const std::string& cFolder);
  // A file name built from company or union data, safe to put after a folder: path separators
  // and ".." become "_", control characters are dropped, so the file stays in the folder.
  static std::string nombreArchivoSeguro(const std::string& cName);
  // A CUIT or CUIL as the agency's files take it: without "-", trimmed.
  static std::string sinGuiones(const std::string& cCuit);
  // The company CUIT without "-", trimmed and made safe for a file name.
  static std::string cuitArchivo();
  // Folder + "/" + name, the folder trimmed; with `lCollapse` a doubled "/" becomes one.
  static std::string rutaArchivo(const std::string& cFolder, const std::string& cFileName,
                                 bool lCollapse);

 protected:
  // The field lines of preview row `nRow` (1-based) and the record's length without "Línea".
  std::vector<std::vector<std::string>> lineasDatos(int nRow) const;
  std::string cellText(int nRow, int nCol) const;

 private:
  void refreshDatos(int nRow);
  void setNavButtons(int nRow, int nRows);

  std::vector<std::vector<std::string>> aGrid_;   // the preview's cells as texts
  std::vector<std::vector<std::string>> aDatos_;  // the field view's lines
  std::string cPreview_;
  std::string cTituloPreview_;
};

}  // namespace rd
