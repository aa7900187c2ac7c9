/*
 * Builds zip archives for spreadsheet test fixtures. writeOds puts together a content.xml string
 * that holds one table element per entry, with the caller's row XML pasted in unchanged. It then
 * passes that string, together with a mimetype part, to writeZip. writeZip creates a fresh archive
 * and writes each part deflated, in the order of the list.
 */
#include "support/zip_parts.h"

#include <minizip/zip.h>

#include <stdexcept>

namespace rdtest {

void writeZip(const std::filesystem::path& path,
              const std::vector<std::pair<std::string, std::string>>& parts) {
  // APPEND_STATUS_CREATE starts a new archive rather than adding to one; if the archive cannot be
  // opened, the function throws instead of writing nothing.
  zipFile zip = zipOpen64(path.string().c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) throw std::runtime_error("cannot create " + path.string());
  for (const auto& [name, bytes] : parts) {
    zip_fileinfo info{};
    zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                          Z_DEFAULT_COMPRESSION, 0);
    zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
    zipCloseFileInZip(zip);
  }
  // Closing the archive writes its central directory, so a reader can list the parts.
  zipClose(zip, nullptr);
}

void writeOds(const std::filesystem::path& path,
              const std::vector<std::pair<std::string, std::string>>& tables) {
  std::string content =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
      "<office:document-content "
      "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
      "xmlns:of=\"urn:oasis:names:tc:opendocument:xmlns:of:1.2\" office:version=\"1.2\">"
      "<office:body><office:spreadsheet>";
  // The table name goes into an attribute as given, so callers must pass names without quotes or
  // ampersands.
  for (const auto& [name, rows] : tables)
    content += "<table:table table:name=\"" + name + "\">" + rows + "</table:table>";
  content += "</office:spreadsheet></office:body></office:document-content>";
  writeZip(path, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                  {"content.xml", content}});
}

}  // namespace rdtest
