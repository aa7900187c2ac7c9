#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rd {

// What a row of the options grid is: an option that runs something, the header that starts a
// titled block of options ("GRUPO"), the end of such a block ("FIN GRUPO") or a blank row.
enum class MenuKind { Option, Group, EndGroup, Separator };

// One row of a menu group. An option carries its action (it returns when the option's window
// is closed) and, optionally, its permission point; without one the caption is the point.
struct MenuItem {
  std::string caption;
  MenuKind kind = MenuKind::Separator;
  std::function<void()> action;
  std::string point;
  // The id of the window opener the action runs (registerMenuOption); "" for other rows.
  std::string option;
  // The option reads or writes the open company: its tables or its settings file. With no
  // company open it does not run (companyReadyFor).
  bool needsCompany = false;

  // The permission point of an option: element 3 trimmed, else the trimmed caption.
  std::string permissionPoint() const;
};

struct MenuGroup {
  std::string caption;
  std::vector<MenuItem> items;
};

// Window openers, registered by option id by the modules that own each window. The menu table
// names every option by its id; an option whose module has not registered its opener yet says
// in an information box that it is not available. Ids (menu_table.cpp): the permission point of
// the window ("Sj01", "Temple", "TCat", "TSql", "ConfigGral", ...); "Sj04:1" to "Sj04:4" for the
// wage-book modes and "Sj02:1", "Sj02:2" for the SICOSS forms; "TablaFija:", "TablaSicoss:" and
// "TablaMiSimp:" followed by the caption for the pick lists; "RG5008AnexoIV:" + the CSV file;
// "Importar:" + the table; "Usuarios", "SelEmp", "Acceso", "AcercaDe", "Calculadora",
// "Calendario", "ComoEmpezar", the help points of "Ayuda", and "Video" for every video entry.
using MenuOpener = std::function<void(const std::string& caption)>;
void registerMenuOption(const std::string& id, MenuOpener open);
bool hasMenuOption(const std::string& id);
// Runs the opener of `id` with the option's caption (trimmed), or shows that it is not
// available yet. Registering an empty opener removes one.
void runMenuOption(const std::string& id, const std::string& caption);
// Text of the information box of an option without a window yet.
std::string notAvailableText(const std::string& caption);

// Whether the option may run as things stand: one that needs a company runs only while one is
// open (companyIsOpen); otherwise a stop box says so, naming the option
// (companyNeededText), and the answer is false.
bool companyReadyFor(const MenuItem& item);
std::string companyNeededText(const std::string& caption);

// Tutorial videos: their web addresses are settings (videoAddressSetting), by the caption of the
// video entry; a provider installed here answers instead (tests). Without an address the entry
// says so.
void setVideoAddressProvider(std::function<std::string(const std::string& caption)> provider);
std::string videoAddress(const std::string& caption);

// Blank indent of the captions of items that follow a "GRUPO" header.
inline constexpr const char* kMenuIndent = "      ";

}  // namespace rd
