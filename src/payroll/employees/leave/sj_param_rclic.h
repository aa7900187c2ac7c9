#pragma once

// SjParamRcLic: the layout window of the leave certificate, "Form_LicParam" ("Parametrización
// del Comprobante de Licencia"). Four pages of "Tab_1": copies and margins, the header logo, the
// employer's signature, and the grid of the 28 elements. The preview draws a sample certificate
// with what the window shows; the save writes the elements to RcLic and the settings to section
// "Licencia" of the company settings.

#include <memory>
#include <string>
#include <vector>

#include "forms/listing/form_listado.h"
#include "payroll/employees/leave/leave_drawing.h"

namespace rd {

class DrawnLayoutEditor;

class SjParamRcLic : public FormListado {
 public:
  static constexpr const char* kWindow = "Form_LicParam";
  static constexpr const char* kGrid = "Grid_Lic";

  SjParamRcLic();
  ~SjParamRcLic() override;

  // Builds and shows the window; returns when it closes.
  void New();
  void CambiaTab(int page);
  // The preview of a sample certificate with the window's values.
  void Grid_Licen_Imprime();
  // The save; with `lCierra` the window closes afterwards. False when something could not be
  // written (the window then stays open with what was typed).
  bool Parametros(bool lCierra);

  // The logo (0) and the signature (1): the image control, the stored name's base, the data
  // root's default picture, the file shown and whether it was chosen or cleared here.
  struct Picture {
    const char* prefix;
    const char* base;
    const char* defaultFile;
    std::string shown;
    bool set = false;
    bool cleared = false;
  };
  std::vector<Picture> aPictures;

  // The element editor of page 4 (while the window is open).
  DrawnLayoutEditor* editor() { return editor_.get(); }

 private:
  void pageComprobante();
  void pagePicture(int page, std::size_t index, const std::string& title);
  void selectPicture(std::size_t index);
  void clearPicture(std::size_t index);
  void enableButtons(bool on);
  LeaveSheet shownSheet() const;

  std::unique_ptr<DrawnLayoutEditor> editor_;
};

}  // namespace rd
