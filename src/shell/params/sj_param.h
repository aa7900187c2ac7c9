#pragma once

// SjParam: the window "Datos de la Empresa y Parámetros" ("Form_SjParam"). It edits the open
// company's identity and payroll parameters, the print settings of the pre-printed and the drawn
// receipt, the receipt pictures and the two receipt layouts, in six pages of "Tab_1"; and it
// creates a new company, optionally copying the definition tables of another company the user
// may open. The settings are kept in the application object and in the company's settings file.

#include <memory>
#include <string>
#include <vector>

#include "forms/abml/form_abml.h"

namespace rd {

class PagePrinter;
class PrePrintedPositionsEditor;
class DrawnLayoutEditor;

class SjParam : public FormABML {
 public:
  static constexpr const char* kWindow = "Form_SjParam";
  // The tutorial video of the window ("Video Tutorial"), by its entry in the tutorials menu.
  static constexpr const char* kVideoCaption = "Ejemplo de como crear una Empresa";

  SjParam();
  ~SjParam() override;

  // Builds and shows the window; returns when it closes. `firstPage` 1 to 6.
  void New(bool lCrea, int firstPage = 1, bool lFromReceipts = false);
  // The save; false when it was refused or failed (the window then stays open).
  bool Parametros(bool lCrea, bool lCierra = true);
  // F9: saves (after asking) and shows the sample receipt in the preview, in the pre-printed
  // layout from page 2 and in the drawn one from any other page.
  void VistaPreviaRecibo(bool lCrea);
  // The printer object of the preview: the default printer with page thumbnails; false (and
  // "Impresión Cancelada!") when there is none.
  bool SjParam_InicioListado(PagePrinter& prn);
  void CambiaTab(int page);

  // One receipt picture: its image control, the base of its stored name, its default file in
  // the data root, and whether it was set or cleared in this window.
  struct Picture {
    const char* image;
    const char* base;
    const char* defaultFile;
    std::string shown;
    bool set = true;
    bool cleared = false;
  };
  std::vector<Picture> aPictures;
  std::vector<std::string> aTab1, aTab2;  // other companies: folders, and folder + name
  bool lSj01 = false;
  bool lCreating = false;
  int nColor = 0;  // the receipt frame's colour (kit::rgb)

 private:
  void pageEmpresa();
  void pagePreImpreso();
  void pageDibujado();
  void pagePictures(int page, const std::vector<int>& pictures);
  void selectPicture(int index);
  void clearPicture(int index);
  void enableAll(bool on);

  std::unique_ptr<PrePrintedPositionsEditor> positions_;
  std::unique_ptr<DrawnLayoutEditor> drawn_;
};

// A picture name as stored in the company settings is a bare file name of the company folder;
// anything else (a folder part, "..") is not taken.
bool isBarePictureName(const std::string& name);

}  // namespace rd
