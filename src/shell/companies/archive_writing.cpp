#include "shell/companies/archive_writing.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>

#include "core/app/app_gral.h"
#include "core/app/startup.h"
#include "data/sql/sql.h"
#include "kit/files/replacing_file.h"
#include "kit/gui/gui.h"
#include "kit/ui/off_thread.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// What a file that could not be read into the archive says of itself.
std::string unreadable(const std::error_code& ec) {
  if (ec == std::errc::no_such_file_or_directory) return "El archivo ya no existe.";
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
    return "No tiene permiso para leer el archivo.";
  if (ec == std::errc::is_a_directory) return "Es una carpeta y no un archivo.";
  return ec ? "No se pudo leer el archivo: " + ec.message() + "." : "No se pudo leer el archivo.";
}

// "12,3" megabytes.
std::string megabytes(std::uint64_t bytes) {
  const std::uint64_t tenths = (bytes * 10 + (1 << 20) / 2) >> 20;
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

// How far an archive has gone, shown on the status bar of the window active when it began while
// it is written: its process, the share of the files' bytes packed (in words and, where the bar
// has one, on its progress item) and the file going in. The bar is left as it was found.
class ZipStatus {
 public:
  ZipStatus(std::string process, const std::vector<ZipEntry>& entries)
      : window_(kit::activeWindow()), process_(std::move(process)), entries_(entries) {
    std::error_code ec;
    for (const ZipEntry& e : entries) {
      const std::uintmax_t size = fs::file_size(e.file, ec);
      sizes_.push_back(ec ? 0 : size);
      total_ += sizes_.back();
    }
    if (window_.empty()) return;
    text_ = kit::getProperty(window_, "StatusBar", "Item", 1).text();
    progress_ = static_cast<int>(kit::getProperty(window_, "StatusBar", "Progress").number());
    kit::setProperty(window_, "StatusBar", "ProgressMax", 100);
  }
  ~ZipStatus() {
    if (window_.empty() || !kit::windowExists(window_)) return;
    kit::setProperty(window_, "StatusBar", "Item", text_, 1);
    kit::setProperty(window_, "StatusBar", "Progress", progress_);
  }
  ZipStatus(const ZipStatus&) = delete;
  ZipStatus& operator=(const ZipStatus&) = delete;

  // The archive's observers, and the entries with their copies watched: they run on its thread.
  ZipProgress watchers() {
    return {.before =
                [this](const std::string&) {
                  const std::lock_guard<std::mutex> held(lock_);
                  ++begun_;
                  read_ = 0;
                },
            .read =
                [this](std::uint64_t bytes) {
                  const std::lock_guard<std::mutex> held(lock_);
                  read_ = bytes;
                }};
  }
  std::vector<ZipEntry> watched() {
    std::vector<ZipEntry> entries = entries_;
    for (ZipEntry& e : entries) {
      if (!e.source) continue;
      e.source = [this, source = std::move(e.source)] {
        setCopying(true);
        ZipSource copy = source();
        setCopying(false);
        return copy;
      };
    }
    return entries;
  }

  // On the windows' thread: the status as far as the archive has gone.
  void show() {
    std::size_t begun;
    std::uint64_t read;
    bool copying;
    {
      const std::lock_guard<std::mutex> held(lock_);
      begun = begun_;
      read = read_;
      copying = copying_;
    }
    if (window_.empty() || begun == 0 || begun > entries_.size()) return;
    const std::size_t at = begun - 1;
    std::uint64_t done = std::min<std::uint64_t>(read, sizes_[at]);
    for (std::size_t k = 0; k < at; ++k) done += sizes_[k];
    const int percent = total_ == 0 ? 0 : static_cast<int>(done * 100 / total_);
    const std::string text = process_ + " en curso: " + std::to_string(percent) + " % (" +
                             megabytes(done) + " de " + megabytes(total_) + " MB). " +
                             (copying ? "Copiando la Base de Datos: " : "Comprimiendo: ") +
                             entries_[at].file;
    if (text == shown_) return;
    shown_ = text;
    kit::setProperty(window_, "StatusBar", "Item", text, 1);
    kit::setProperty(window_, "StatusBar", "Progress", percent);
  }

 private:
  void setCopying(bool on) {
    const std::lock_guard<std::mutex> held(lock_);
    copying_ = on;
  }

  const std::string window_;
  const std::string process_;
  const std::vector<ZipEntry>& entries_;
  std::vector<std::uint64_t> sizes_;
  std::uint64_t total_ = 0;
  std::string text_;
  int progress_ = 0;
  std::string shown_;

  std::mutex lock_;
  std::size_t begun_ = 0;  // entries begun: the last of them is going in
  std::uint64_t read_ = 0;
  bool copying_ = false;
};

// True when `name` is "<digits><tail>".
bool numbered(const std::string& name, std::string_view tail) {
  return name.size() > tail.size() && name.ends_with(tail) &&
         name.find_first_not_of("0123456789") == name.size() - tail.size();
}

// True when `folder` holds only what earlier versions put in their copies' folders: the copies
// "<n>.db", with the engine's journal of one being made.
bool holdsOnlyCopies(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeError;
    if (!it->is_regular_file(typeError) || it->is_symlink(typeError) ||
        (!numbered(name, ".db") && !numbered(name, ".db-journal")))
      return false;
  }
  return !ec;
}

// True for the name mkdtemp gave the copies' folders of earlier versions in the system's
// temporary folder: "redovored-copias-" and six letters or digits.
bool earlierTemporaryCopiesName(const std::string& name) {
  constexpr std::string_view kPrefix = "redovored-copias-";
  if (name.size() != kPrefix.size() + 6 || !name.starts_with(kPrefix)) return false;
  for (char c : name.substr(kPrefix.size()))
    if (!(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) return false;
  return true;
}

// Removes the copies' folders of killed backups beside the archives of `folder`.
void removeCopiesBeside(const fs::path& folder) {
  kit::removeStaleTemporaries(folder / kCopiesFolder, holdsOnlyCopies);
}

}  // namespace

DatabaseCopies::DatabaseCopies(const std::string& archive)
    : place_(fs::path(archive).parent_path().string()) {
  removeCopiesBeside(place_);
}

DatabaseCopies::~DatabaseCopies() {
  std::error_code ec;
  if (!folder_.empty()) fs::remove_all(folder_, ec);
}

ZipEntry DatabaseCopies::entry(const std::string& file, const std::string& name, bool database) {
  ZipEntry e{file, name, {}};
  std::error_code ec;
  if ((database && fs::is_regular_file(file, ec)) || sqlIsDatabaseFile(file))
    e.source = [this, file] { return copy(file); };
  return e;
}

ZipSource DatabaseCopies::copy(const std::string& file) {
  std::error_code ec;
  if (!last_.empty()) fs::remove(last_, ec);
  last_.clear();
  const std::string where = "No se pudo copiar la Base de Datos en la carpeta " + place_ + ": ";
  if (folder_.empty()) {
    const fs::path folder = kit::temporaryBeside(fs::path(place_) / kCopiesFolder);
    // A folder under this process's number was left by a killed one that had the same number.
    fs::remove_all(folder, ec);
    if (!fs::create_directory(folder, ec) && !ec) ec = std::make_error_code(std::errc::file_exists);
    if (ec) return {.why = where + folderErrorText(ec)};
    folder_ = folder.string();
  }
  const std::string copy = folder_ + "/" + std::to_string(++made_) + ".db";
  std::string message;
  int code = sqlCopyDatabase(file, copy, &message);
  // The online backup copies the pages as they are: the damage inside one shows in the check.
  if (code == 0 && (code = sqlQuickCheck(copy, &message)) != 0) kit::removeTemporary(copy);
  if (code == 0) return {.file = last_ = copy};
  failures_.push_back({file, code, message});
  if (sqlFailureIsDamage(code)) {
    damaged_.push_back(file);
    return {.file = file, .damaged = true};
  }
  return {.why = where + sqlFailureCause(code) + "."};
}

void DatabaseCopies::logFailures() const {
  for (const Failure& f : failures_) sqlLogCopyFailure(f.file, f.code, f.message);
}

void removeCopiesLeftBehind(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders)
    if (!folder.empty()) removeCopiesBeside(folder);
  // Earlier versions copied into the system's temporary folder, under names without the process
  // nor the workstation: such a folder, holding only copies, is taken as left behind once
  // nothing in it has changed for as long as what they left beside archives.
  std::error_code ec;
  const fs::path temporary = fs::temp_directory_path(ec);
  if (ec) return;
  for (fs::directory_iterator it(temporary, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    if (!earlierTemporaryCopiesName(it->path().filename().string()) || it->is_symlink(entryError) ||
        !it->is_directory(entryError) || !holdsOnlyCopies(it->path()) ||
        !kit::unchangedFor(it->path(), kit::kEarlierLeftoverAge))
      continue;
    fs::remove_all(it->path(), entryError);
  }
}

bool zipWhileWindowsPaint(const std::string& process, const std::string& archive,
                          const std::vector<ZipEntry>& entries, const std::string& password,
                          std::vector<ZipFailure>& failed, std::error_code& error) {
  ZipStatus status(process, entries);
  const std::vector<ZipEntry> watched = status.watched();
  const ZipProgress progress = status.watchers();
  return kit::whileWindowsPaint(
      [&] { return zipCreate(archive, watched, password, progress, &failed, &error); },
      [&] { status.show(); });
}

std::string whyLeftOut(const ZipFailure& failure) {
  return failure.why.empty() ? unreadable(failure.error) : failure.why;
}

std::string whyNotWritten(const std::error_code& ec, const std::vector<ZipFailure>& failed) {
  for (const ZipFailure& f : failed)
    if (f.changed)
      return "El archivo " + f.file +
             " cambió mientras se comprimía (otro programa lo estaba modificando). Vuelva a "
             "intentarlo.";
  if (!ec) return "No se pudo escribir en esa ubicación.";
  if (ec == std::errc::file_too_large)
    return "El archivo supera el tamaño máximo que admite ese disco (por ejemplo, 4 GB en un "
           "pendrive con formato FAT32).";
  return folderErrorText(ec);
}

std::string earlierArchiveKept(const std::string& archive) {
  std::error_code ec;
  if (!fs::exists(archive, ec)) return "";
  const std::string& br = oApp().Rcarro;
  return br +
         "El archivo anterior de igual nombre no se reemplazó y se conserva sin cambios:" + br +
         archive;
}

std::string damagedDatabases(const std::vector<std::string>& files) {
  if (files.empty()) return "";
  const std::string& br = oApp().Rcarro;
  std::string text =
      br + (files.size() == 1
                ? "Atención: esta Base de Datos está dañada (el motor SQL no la puede leer "
                  "entera); se guardó tal como está en el disco, para que pueda repararse:"
                : "Atención: estas Bases de Datos están dañadas (el motor SQL no las puede leer "
                  "enteras); se guardaron tal como están en el disco, para que puedan repararse:");
  for (const std::string& f : files) text += br + f;
  return text;
}

}  // namespace rd
