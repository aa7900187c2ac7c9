/*
 * Backs up the whole data root, or packs and unpacks one company's folder, for the company
 * chooser. Each of the three processes first returns at once when sqlRefusedInALockWait refuses,
 * then asks the clerk to confirm and calls closeConnections. The two packing processes build their
 * entries through a DatabaseCopies, so databases go in as the engine copies them, and write the
 * zip with zipWhileWindowsPaint. Their reports come in this order: not written, incomplete,
 * damaged, or done. The folders they write to are remembered in the workstation file, and
 * removeCopiesOfKilledBackups later sweeps those folders. Unpacking goes into a folder named by
 * the CUIT, and each UnzipResult has its own message.
 */
#include "shell/companies/backups.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "core/settings/app_settings.h"
#include "core/settings/ini_values.h"
#include "data/sql/sql.h"
#include "forms/base/form_base.h"
#include "kit/files/replacing_file.h"
#include "kit/gui/gui.h"
#include "kit/ui/off_thread.h"
#include "kit/ui/ui_host.h"
#include "shell/companies/archive_writing.h"
#include "shell/companies/company_chooser.h"
#include "shell/companies/company_list.h"
#include "shell/companies/cuit.h"
#include "shell/companies/folder_swap.h"
#include "shell/companies/zip_archive.h"

#include "value/text_case.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// Both tails are lowered as ASCII before they are compared, so "Logo.JPG" matches ".Jpg". A string
// shorter than the tail is false, and an empty tail matches any string.
bool endsWithNoCase(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() &&
         asciiLower(s.substr(s.size() - tail.size())) == asciiLower(tail);
}

// Only spaces and tabs are cut, from both ends. A blank or empty string gives "", and " a b\t"
// gives "a b".
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// '/' is added only to a non-empty folder that lacks it, so an empty folder stays empty.
std::string withSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// Closes this workstation's connections before files are read as a whole.
void closeConnections() {
  // Each process calls this after the clerk confirms and before a folder or file is chosen. A
  // cancelled choice therefore still leaves the four handles reset.
  AppGral& app = oApp();
  app.odbUsu.reset();
  app.odbRaiz.reset();
  app.odbCuit.reset();
  app.odbContab.reset();
}

// The company of the chooser's selected row: its folder and the CUIT that may name files.
struct Selected {
  std::string folder;
  std::string cuit;
};
bool selectedCompany(Selected& out) {
  // The chooser's position counts from 1, with 0 meaning no row, so the table row is position - 1.
  const int position = selectedCompanyPosition();
  if (position == 0) {
    FormBase().xMsgStop("No ha seleccionado una Empresa");
    return false;
  }
  const auto& row = oApp().TablaArchivos[position - 1];
  out.folder = trim(row[kEmpCarpeta].text());
  out.cuit = trim(row[kEmpCuit].text());
  // The CUIT column is used when it has the mask. Otherwise the folder's name is used if it has
  // the mask, or else "". An empty CUIT stops the process and shows the column's trimmed text.
  if (!cuitHasMask(out.cuit)) out.cuit = cuitHasMask(out.folder) ? out.folder : "";
  if (out.cuit.empty()) {
    FormBase().xMsgStop("La C.U.I.T. de la Empresa no es válida: " + trim(row[kEmpCuit].text()));
    return false;
  }
  return true;
}

// Returns bare file names, not paths, of the regular files directly in `folder`, sorted. A folder
// that cannot be opened gives no names, because the iterator takes an error code.
std::vector<std::string> filesMatching(const fs::path& folder, const std::string& extension) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file(ec) && endsWithNoCase(e.path().filename().string(), extension))
      names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Files the backup leaves out: zip files (earlier backups), the lock files beside the settings
// files, which only serialise writers while the program runs, the engine's journals, whose
// databases go in as the engine copies them, and the program's temporaries of writes in progress
// or cut short, of any workstation, with what their folders hold (the copies of a backup written
// into the data root). A clerk's file or folder that only looks like one goes in.
bool leftOutOfBackup(const std::string& file, const std::string& root) {
  // The tails are matched without a dot, in any case, so any name ending in "zip" is left out.
  for (const char* tail : {"zip", ".lock", "-journal", "-wal", "-shm"})
    if (endsWithNoCase(file, tail)) return true;
  // Every component of the path below the root is tested. A temporary folder therefore leaves out
  // everything beneath it.
  for (const fs::path& part : fs::path(file).lexically_relative(root))
    if (kit::isTemporary(part)) return true;
  return false;
}

// True for the program's own databases below the data root, whatever their first bytes say:
// usu.db and raiz.db in it, each company's "<CUIT>.db" in its folder, and their ".bak" copies.
bool isProgramDatabase(const std::string& file, const std::string& root) {
  // For "X/X.db.bak" below the root, the name becomes "X.db" and the folder is "X", with no
  // parent, so the result is true. "X/sub/X.db" is false. "raiz.db.bak" in the root itself is
  // true.
  const fs::path relative = fs::path(file).lexically_relative(root);
  std::string name = relative.filename().string();
  if (name.ends_with(".bak")) name.resize(name.size() - 4);
  const fs::path folder = relative.parent_path();
  if (folder.empty()) return name == "usu.db" || name == "raiz.db";
  return !folder.has_parent_path() && name == folder.string() + ".db";
}

// "una Base de Datos DAÑADA" or "<n> Bases de Datos DAÑADAS".
std::string damagedCount(std::size_t n) {
  return n == 1 ? "una Base de Datos DAÑADA" : std::to_string(n) + " Bases de Datos DAÑADAS";
}

// A file of the data root as the backup stores it: its path below the data root ("/"
// separated), so the archive unpacks into any folder as a copy of the data root.
std::string nameBelowRoot(const std::string& file, const std::string& root) {
  // A file outside the root gives a relative path starting with "..". It falls back to its own
  // path without the leading slashes, so "/a/b.txt" is stored as "a/b.txt".
  const fs::path relative = fs::path(file).lexically_relative(fs::path(root));
  const std::string name = relative.generic_string();
  if (name.empty() || name == "." || name.rfind("..", 0) == 0)
    return file.substr(file.find_first_not_of('/'));
  return name;
}

// Why a file or folder of an unpacking could not be written, as a sentence for the clerk.
std::string whyNotUnpacked(const std::error_code& error) {
  // Two errors get sentences of their own. The rest go to whyNotWritten with no failures, so an
  // empty error code gets its general sentence.
  if (error == std::errc::filename_too_long) return "El nombre es demasiado largo para ese disco.";
  if (error == std::errc::device_or_resource_busy)
    return "La carpeta está en uso o es la de otro disco conectado en ella.";
  return whyNotWritten(error, {});
}

}  // namespace

// A process whose name contains "Seguridad" skips the line asking for a backup first, since it is
// the backup.
std::string TEXTOADVERTENCIA(const std::string& process) {
  const std::string& br = oApp().Rcarro;
  std::string text = "ANTES de llevar a cabo el proceso de " + process + br;
  if (process.find("Seguridad") == std::string::npos)
    text += ". Realizar una copia de seguridad" + br;
  text += ". Cerrar todas las Aplicaciones que tenga abiertas en la PC" + br +
          ". Si está trabajando en una red, cerrar todas las Aplicaciones que tenga abiertas en "
          "todos los puestos de la red." +
          br +
          "La operación demorará  varios minutos y el progreso de la misma se mostrará  por "
          "Pantalla.";
  return text;
}

// Appends rather than replaces. The full paths of every regular file below `folder`, at any depth,
// are sorted and added after what `list` already holds. An error stops the walk and keeps what was
// found.
std::vector<std::string>& SELECCIONAEMPRESA_FILLFILES(std::vector<std::string>& list,
                                                      const std::string& folder) {
  std::error_code ec;
  std::vector<std::string> found;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) found.push_back(it->path().string());
  std::sort(found.begin(), found.end());
  list.insert(list.end(), found.begin(), found.end());
  return list;
}

std::string archivePassword() {
  // Read from the data root's settings, section Seteos, key ClaveArchivos. The same value protects
  // packed companies and opens them again when they are unpacked.
  return iniReadText(dataRootFile(), "Seteos", "ClaveArchivos", "Hipopotamoduermeenlalaguna2096");
}

// Returns true on every path: refusal, cancellation, nothing to copy, failure and success.
bool SELECCIONAEMPRESA_RESPALDAARCHIVOS(const std::string& suffix) {
  // It closes the connections and copies every database: nothing of it may start while a
  // statement waits for another program's lock.
  if (sqlRefusedInALockWait("realizar la Copia de Seguridad", "")) return true;
  AppGral& app = oApp();
  FormBase form;
  const std::string process = "Copia de Seguridad";
  const std::string& br = app.Rcarro;
  form.xMsgInfo800x600(TEXTOADVERTENCIA(process));
  if (!form.xMsgYesNo("¿ Confirma el proceso de:" + br + process + " ?")) {
    form.xMsgStop("Proceso de: " + process + br + "Cancelado.");
    return true;
  }
  // The connections are closed before the files are listed, so the databases are not held open
  // while they are copied.
  closeConnections();
  std::vector<std::string> files;
  SELECCIONAEMPRESA_FILLFILES(files, app.PathRaiz);
  // Journals, locks, earlier zips and temporaries go first. If nothing is left, the function
  // returns without asking for a folder.
  std::erase_if(files, [&](const std::string& f) { return leftOutOfBackup(f, app.PathRaiz); });
  if (files.empty()) return true;
  const std::string start = iniReadText(workstationFile(), "General", "CopiaSeguridad", "");
  const std::string folder = kit::ui().chooseFolder(
      "Crear la Copia de Seguridad en formato zip en la siguiente ubicación", start);
  if (folder.empty()) return true;
  // The folder is remembered before the archive is written. If the program is killed during the
  // write, removeCopiesOfKilledBackups still finds this folder.
  iniWrite(workstationFile(), "General", "CopiaSeguridad", Value(folder));
  // The archive is named "<application> Kx. Copia de Seguridad (<today dmy><suffix>).Zip" in the
  // chosen folder.
  const std::string archive = withSeparator(folder) + app.NombreAplicacion +
                              " Kx. Copia de Seguridad (" + Date::today().dmy() + suffix + ").Zip";
  // Its constructor removes copies' folders that killed backups left beside the archive. The
  // entries' sources capture it, so it must outlive the write. Its destructor removes this run's
  // copies' folder when the function returns.
  DatabaseCopies copies(archive);
  std::vector<ZipEntry> entries;
  for (const std::string& f : files)
    entries.push_back(
        copies.entry(f, nameBelowRoot(f, app.PathRaiz), isProgramDatabase(f, app.PathRaiz)));
  std::vector<ZipFailure> failed;
  std::error_code error;
  // The backup is written with an empty password, unlike a packed company.
  const bool written = zipWhileWindowsPaint(process, archive, entries, "", failed, error);
  // Failures are logged whatever the result, including when the archive was not written.
  copies.logFailures();
  if (!written) {
    form.xMsgStop("No se pudo crear la Copia de Seguridad:" + br + archive + br +
                  whyNotWritten(error, failed) + earlierArchiveKept(archive));
    return true;
  }
  // Each left-out file gets its own message before the summary. Failures are reported ahead of
  // damage, which is only appended to the incomplete message.
  for (const ZipFailure& f : failed)
    form.xMsgStop("no se puede comprimir el archivo:" + br + f.file + br + whyLeftOut(f));
  const std::string damaged = damagedDatabases(copies.damaged());
  // Both reports that follow name the archive as archiveWrittenAs gives it from the two flags. The
  // final success message uses the archive's own name.
  const std::string writtenAs = archiveWrittenAs(archive, !failed.empty(), !damaged.empty());
  if (!failed.empty()) {
    form.xMsgStop("Copia de Seguridad de Archivos INCOMPLETA: no contiene " +
                  std::to_string(failed.size()) + " de los " + std::to_string(entries.size()) +
                  " archivos, que no se pudieron copiar (se informó cada uno antes)." + br +
                  "Ubicación y Nombre de la Copia INCOMPLETA:" + br + writtenAs +
                  earlierArchiveKept(archive) + damaged);
    return true;
  }
  if (!damaged.empty()) {
    form.xMsgStop("Copia de Seguridad de Archivos DAÑADA: contiene " +
                  damagedCount(copies.damaged().size()) + "." + br +
                  "Ubicación y Nombre de la Copia DAÑADA:" + br + writtenAs +
                  earlierArchiveKept(archive) + damaged);
    return true;
  }
  form.xMsgInfo("Copia de Seguridad de Archivos. Finalizada. Ubicación y Nombre del Archivo:" + br +
                archive);
  return true;
}

// With `support`, the question names the support address, and the .db.bak and .Htm files of the
// folder go in too.
void KX_COMPRIMEEMPRESA(bool support) {
  if (sqlRefusedInALockWait("comprimir la Empresa", "")) return;
  AppGral& app = oApp();
  FormBase form;
  Selected company;
  if (!selectedCompany(company)) return;
  const std::string& br = app.Rcarro;
  std::string question =
      "Comprime la Carpeta de la Empresa Correspondiente al CUIT: " + company.cuit + br + br +
      "El Archivo Zip Generado se guardará en la carpeta seleccionada por el "
      "Usuario" +
      br + br;
  if (support) {
    question += "Luego podrá enviarse MANUALMENTE por email a: " +
                iniReadText(dataRootFile(), "Seteos", "EmailSoporte", "");
  } else {
    question +=
        "Luego Podrá enviarse MANUALMENTE por email, a la nube, etc, para ser incorporado "
        "a otro Usario del Sistema";
  }
  question += br + br + "Nota: El archivo será protegido por contraseña." + br + br;
  if (!form.xMsgYesNo800x600(question)) {
    form.xMsgStop("Procedimiento Cancelado.");
    return;
  }
  closeConnections();
  const std::string start = iniReadText(workstationFile(), "General", "EmpresasComprimidas", "");
  const std::string folder = kit::ui().chooseFolder(
      "Copiar la Carpeta Comprimida en formato zip en la siguiente ubicación", start);
  if (folder.empty()) return;
  iniWrite(workstationFile(), "General", "EmpresasComprimidas", Value(folder));
  const std::string archive =
      withSeparator(folder) + app.NombreAplicacion + " " + company.cuit + ".Zip";
  const fs::path source = fs::path(app.PathRaiz) / company.folder;
  // Names are relative to the company folder and serve as the entry names, so the zip holds them
  // flat. The company database comes first.
  std::vector<std::string> names{company.cuit + ".db"};
  std::error_code ec;
  if (support) {
    if (fs::exists(source / (company.cuit + ".db.bak"), ec))
      names.push_back(company.cuit + ".db.bak");
    for (const auto& n : filesMatching(source, ".Htm")) names.push_back(n);
  }
  // The parameters file is listed without the existence check the .bak gets.
  names.push_back(app.ArchIniParam);
  for (const auto& n : filesMatching(source, ".Jpg")) names.push_back(n);
  for (const auto& n : filesMatching(source, ".Bmp")) names.push_back(n);
  DatabaseCopies copies(archive);
  std::vector<ZipEntry> entries;
  for (const auto& n : names)
    entries.push_back(copies.entry((source / n).string(), n,
                                   n == company.cuit + ".db" || n == company.cuit + ".db.bak"));
  std::vector<ZipFailure> failed;
  std::error_code error;
  const bool written = zipWhileWindowsPaint("Comprime Empresa " + company.cuit, archive, entries,
                                            archivePassword(), failed, error);
  copies.logFailures();
  if (!written) {
    form.xMsgStop("no se puede comprimir el archivo" + br + archive + br +
                  whyNotWritten(error, failed) + br + "No se grabó el Archivo Zip." +
                  earlierArchiveKept(archive));
    return;
  }
  const std::string damaged = damagedDatabases(copies.damaged());
  const std::string writtenAs = archiveWrittenAs(archive, !failed.empty(), !damaged.empty());
  if (!failed.empty()) {
    std::string list;
    // All failures are gathered into one message here, where the backup shows one message per
    // file.
    for (const ZipFailure& f : failed) list += br + f.file + br + whyLeftOut(f);
    form.xMsgStop("no se puede comprimir el archivo" + list + br + br +
                  "El Archivo Zip se grabó INCOMPLETO, sin " +
                  (failed.size() == 1 ? "ese archivo" : "esos archivos") + ", con el nombre:" + br +
                  writtenAs + earlierArchiveKept(archive) + damaged);
    return;
  }
  if (!damaged.empty()) {
    form.xMsgStop("El Archivo Zip se grabó con " + damagedCount(copies.damaged().size()) +
                  ", con el nombre:" + br + writtenAs + earlierArchiveKept(archive) + damaged);
    return;
  }
  form.xMsgInfo("Copia Finalizada. Ubicación y Nombre del Archivo:" + br + archive);
}

// Both remembered folders are passed, even when they are "". removeCopiesLeftBehind skips empty
// ones and also sweeps the system's temporary folder.
void removeCopiesOfKilledBackups() {
  const std::string file = workstationFile();
  removeCopiesLeftBehind({iniReadText(file, "General", "CopiaSeguridad", ""),
                          iniReadText(file, "General", "EmpresasComprimidas", "")});
}

// The folder that holds the companies' unpacked folders.
fs::path unpackedCompanies() {
  // HOME is used only when it is an absolute path. Otherwise the base is the system's temporary
  // folder.
  const char* home = std::getenv("HOME");
  const fs::path base = home && *home == '/' ? fs::path(home) : fs::temp_directory_path();
  return base / "Kx_EmpresaDescomprimida";
}

// Ends in '/', as unzipAll receives it as the target folder.
std::string unpackFolder(const std::string& cuit) {
  return (unpackedCompanies() / cuit).string() + "/";
}

// Folders that an interrupted unpacking set aside under this base are put back. The LeftAside
// message promises this at start and at the next unpacking.
void putBackUnpackedCompanies() {
  putBackEverySetAside(unpackedCompanies());
}

void KX_DESCOMPRIMEEMPRESA() {
  if (sqlRefusedInALockWait("descomprimir la Empresa", "")) return;
  AppGral& app = oApp();
  FormBase form;
  Selected company;
  if (!selectedCompany(company)) return;
  const std::string& br = app.Rcarro;
  if (!form.xMsgYesNo800x600(
          "Descomprime la Empresa Correspondiente al CUIT: " + company.cuit + br + br +
          "A continuación deberá seleccionar el archivo .zip en el cual se "
          "encuentra la empresa" +
          br + br + br + "Nota: El archivo será protegido por contraseña." + br + br)) {
    form.xMsgStop("Procedimiento Cancelado.");
    return;
  }
  closeConnections();
  const std::string file = kit::ui().chooseOpenFile(
      "Seleccione La Empresa Comprimida", app.PathRaiz, {{"Archivo en Formato Zip", "*.Zip"}});
  if (file.empty()) return;
  // The CUIT only has to appear somewhere in the chosen path, a folder name included.
  if (file.find(company.cuit) == std::string::npos) {
    form.xMsgStop("El Archivo no Corresponde a la Empresa: " + company.cuit);
    return;
  }
  const std::string target = unpackFolder(company.cuit);
  std::string entry;
  const std::string nothing = "No se descomprimió nada.";
  const std::string kept = " La carpeta quedó como estaba.";
  const std::string password = archivePassword();
  std::error_code error;
  // The company database's name is passed so that an archive lacking it is reported as Lacking.
  const std::string database = company.cuit + ".db";
  // `entry` and `error` are filled by unzipAll for the messages, and what `entry` holds depends on
  // the result. For NameTooLong it holds a length, for FolderRefused a folder, and for LeftAside
  // the name the earlier folder was left under.
  const UnzipResult unpacked = kit::whileWindowsPaint(
      [&] { return unzipAll(file, target, password, &entry, &error, database); });
  switch (unpacked) {
    case UnzipResult::Ok:
      break;
    case UnzipResult::UnsafeEntry:
      form.xMsgStop(
          "El Archivo contiene rutas fuera de la carpeta de destino y no se descomprimió:" + br +
          file);
      return;
    case UnzipResult::WrongPassword:
      form.xMsgStop(
          "No se pudo descomprimir el Archivo: la contraseña no es válida o el archivo "
          "está dañado." +
          br + file + br + nothing);
      return;
    case UnzipResult::Unreadable:
      form.xMsgStop("No se pudo leer el Archivo:" + br + file + br + nothing);
      return;
    case UnzipResult::TooLarge:
      // The byte limit is shown in whole megabytes by shifting out 20 bits, so any part of a
      // megabyte is dropped.
      form.xMsgStop("El Archivo declara un contenido mayor que el permitido (" +
                    std::to_string(kMaxUnpackedEntries) + " archivos, " +
                    std::to_string(kMaxUnpackedBytes >> 20) + " MB) y no se descomprimió:" + br +
                    file);
      return;
    case UnzipResult::EntryTooLarge:
      form.xMsgStop("El Archivo está dañado: " + entry + " contiene más datos que los declarados." +
                    br + file + br + nothing);
      return;
    case UnzipResult::NameTooLong:
      form.xMsgStop("El Archivo no es válido: uno de los nombres de archivo que contiene tiene " +
                    entry + " caracteres (se admiten hasta " + std::to_string(kMaxEntryName) +
                    ")." + br + file + br + nothing);
      return;
    case UnzipResult::Damaged:
      form.xMsgStop("El Archivo está dañado: los datos de " + entry +
                    " no están donde indica su índice o se superponen con los de otro archivo." +
                    br + file + br + nothing + kept);
      return;
    case UnzipResult::Lacking:
      form.xMsgStop("El Archivo no contiene la base de datos de la Empresa (" + database +
                    "):" + br + file + br + nothing + kept);
      return;
    case UnzipResult::NoSpace:
      form.xMsgStop("No hay espacio suficiente en el disco para descomprimir el Archivo en:" + br +
                    target + br + nothing);
      return;
    case UnzipResult::WriteFailed:
      form.xMsgStop("No se pudo descomprimir el archivo " + entry + " en la carpeta:" + br +
                    target + br + whyNotUnpacked(error) + br + nothing + kept);
      return;
    case UnzipResult::FolderRefused:
      form.xMsgStop("No se pudo escribir en la carpeta:" + br + entry + br + whyNotUnpacked(error) +
                    br + nothing + kept);
      return;
    case UnzipResult::LeftAside:
      form.xMsgStop("No se pudo descomprimir el Archivo:" + br + file + br +
                    "No se descomprimió nada, y la carpeta descomprimida antes no pudo volver a su "
                    "lugar:" +
                    br + target + br + whyNotUnpacked(error) + br + "Quedó con el nombre:" + br +
                    entry + br +
                    "El programa intentará ponerla de nuevo en su lugar al iniciar y al "
                    "descomprimir otra vez.");
      return;
  }
  // The unpacked folder is not moved into place. The clerk is told to copy it by hand, because
  // doing so replaces the existing data.
  const std::string product = "RedovorEd";
  form.xMsgInfo800x600(
      "Se descomprimió la Carpeta del CUIT: " + company.cuit + br + br +
      "En la siguiente ubicación:" + br + target + br + br +
      "Deberá copiarla manualmente a la carpeta: " + product + br + br +
      "***Nota: Al copiar la empresa a la carpeta " + product +
      " reemplazará los datos existentes por los de la copia. Por tal motivo, tal procedimiento no "
      "se encuentra automatizado, debe ser realizado MANUALMENTE por el Usuario ***");
}

}  // namespace rd
