#pragma once

// The settings files read into the application object: the workstation file "ZiD.Ini"
// (oApp().ArchIni), the data root's "Parametros.Ini" and the open company's "Parametros.Ini".
// A missing file or key leaves the field as it is, so a company key that InitVariables does not
// reset keeps the previous company's value.

#include <functional>
#include <string>

namespace rd {

// Reads the workstation file (and, only when that exists, the data root's company order),
// applies the menu drawing mode and the edit colour and builds the data dictionary when it is
// empty. Run at start-up and whenever the company chooser opens.
void APPSETEOSCOMUNES();

// Loads the open company's settings (oApp().Path + "Parametros.Ini"), the workstation's novelty
// import keys and the report logo. Run at every company opening.
void SJDATOS();

// The files themselves.
std::string workstationFile();  // oApp().ArchIni
std::string dataRootFile();     // PathRaiz + ArchIniParam
std::string companyFile();      // Path + ArchIniParam

// Steps that belong to other modules, run by the loaders when installed: the menu drawing
// mode and style (main window), the window settings that take effect at once (the edit colour
// of the focused box), the data dictionary when empty, the drawn receipt layout (its defaults,
// then the company's stored changes) and the accounting fiscal-year settings.
struct SettingsHooks {
  std::function<void(bool ownerDrawn)> menuMode;
  std::function<void()> windowSettings;
  std::function<void()> buildDictionary;
  std::function<void()> receiptLayout;
  std::function<void()> accountingYear;
};
void setSettingsHooks(SettingsHooks hooks);
// Installs only the accounting fiscal-year step (the accounting module's PARAMCONEXCONTAB).
void setAccountingYearHook(std::function<void()> hook);

// The web address of a tutorial video, "" when none is set: the data root's file, section
// [Videos], under the caption of the video's entry in the "Tutoriales" menu. A window's "Video
// Tutorial" button takes the entry of its subject, or, where no entry has it, the window's
// title. Left empty by the program, so that an installation points them at videos of its own.
std::string videoAddressSetting(const std::string& caption);

// The accounting product's data root: the workstation file's [Contabilidad] Carpeta when set,
// else the payroll data root with "Zevivoz" replaced by "Vizado". SJDATOS keeps it in
// oApp().cPathContab.
std::string accountingRoot();

}  // namespace rd
