/*
 * Reads and writes the contract model in the company folder, converting between the file's
 * Windows-1252 bytes and UTF-8 text; a write fills a kit::ReplacingFile's temporary file and
 * commits only after every byte is written and flushed.
 */
#include "payroll/employees/contract/contract_model.h"

#include <fstream>
#include <iterator>

#include "core/app/app_gral.h"
#include "kit/files/replacing_file.h"
#include "value/cp1252.h"

namespace rd {

std::string contractModelName(const std::string& stored) {
  // Both separators count, whatever the platform the value was stored on.
  const size_t cut = stored.find_last_of("/\\");
  std::string name = cut == std::string::npos ? stored : stored.substr(cut + 1);
  // A value ending in a separator, such as "Modelos/", leaves an empty name and falls back to the
  // default too.
  if (name.empty() || name == "." || name == "..") name = "Contrato.Txt";
  return name;
}

std::string contractModelPath(const std::string& stored) {
  return oApp().Path + contractModelName(stored);
}

std::string readContractModel(const std::string& stored) {
  std::ifstream in(contractModelPath(stored), std::ios::binary);
  if (!in) return {};
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return cp1252ToUtf8(raw);
}

bool writeContractModel(const std::string& stored, const std::string& text) {
  kit::ReplacingFile model(contractModelPath(stored));
  {
    std::ofstream out(model.temporary(), std::ios::binary | std::ios::trunc);
    const std::string bytes = utf8ToCp1252(text);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) ||
        !out.flush())
      return false;
  }
  // The block above has closed the stream, so the temporary file is whole before the commit.
  return model.commit(true);
}

}  // namespace rd
