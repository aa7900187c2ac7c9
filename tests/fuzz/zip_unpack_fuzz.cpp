// libFuzzer harness of the unpacking of company archives. The input's first byte chooses the form:
// with its low bit set the rest is the archive itself (seed it with archives the program wrote);
// otherwise the rest, split at zero bytes, is pairs of an entry's name and its contents, written
// into a well-formed archive by the program's own writer (encrypted when the second bit is set),
// so that every mutation reaches the entries instead of failing the container's checks first. A
// name that starts with "L" and two bytes is that many bytes long (up to 65,535, the most a header
// declares), cycling the bytes after them: names past the longest path come often.
//
// Each unpacking goes over an earlier folder. Besides the sanitizers' faults, the harness aborts
// when an unpacking that failed did not leave that folder as it was, or left a temporary beside
// it. It works in a folder of its own under the system's temporary folder, which it leaves there;
// TMPDIR=/dev/shm spares the disk its writes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/read_input.h"
#include "shell/companies/zip_archive.h"

namespace {

namespace fs = std::filesystem;

const fs::path& workFolder() {
  static const fs::path folder = [] {
    const fs::path f = fs::temp_directory_path() / ("rd-fuzz-unzip-" + std::to_string(::getpid()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The name a part stands for: "L" and a two-byte length cycles the rest to that length.
std::string entryName(const std::string& part) {
  if (part.size() < 3 || part[0] != 'L') return part;
  const std::size_t length =
      (static_cast<unsigned char>(part[1]) << 8) | static_cast<unsigned char>(part[2]);
  const std::string cycle = part.size() > 3 ? part.substr(3) : "n";
  std::string name;
  name.reserve(length);
  while (name.size() < length) name += cycle[name.size() % cycle.size()];
  return name;
}

// Writes the archive the parts describe with the program's writer; false when it wrote none.
bool writeArchive(const fs::path& archive, const std::vector<std::string>& parts,
                  const std::string& password) {
  std::vector<rd::ZipEntry> entries;
  for (std::size_t k = 0; k + 1 < parts.size(); k += 2) {
    const fs::path contents = workFolder() / ("parte" + std::to_string(k / 2));
    writeFile(contents, parts[k + 1]);
    entries.push_back({contents.string(), entryName(parts[k])});
  }
  return rd::zipCreate(archive.string(), entries, password, {}, nullptr);
}

constexpr const char* kEarlier = "la de antes";

// The earlier folder holds its one file, as it was laid.
bool asLaid(const fs::path& folder) {
  std::ifstream in(folder / "antes", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::error_code ec;
  return bytes == kEarlier &&
         std::distance(fs::directory_iterator(folder, ec), fs::directory_iterator()) == 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const fs::path archive = workFolder() / "empresa.zip";
  const fs::path target = workFolder() / "destino";
  std::error_code ec;
  fs::remove_all(target, ec);
  fs::remove(archive, ec);
  fs::create_directories(target, ec);
  writeFile(target / "antes", kEarlier);
  const std::string password = (data[0] & 2) ? "clave" : "";
  if (data[0] & 1) {
    writeFile(archive, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  } else {
    if (!writeArchive(archive, rdfuzz::partsAtZeros(data + 1, size - 1), password)) return 0;
  }
  rd::zipEntryNames(archive.string());
  std::string entry;
  const rd::UnzipResult result =
      rd::unzipAll(archive.string(), target.string() + "/", password, &entry);
  if (result != rd::UnzipResult::Ok && !asLaid(target)) std::abort();
  for (const auto& e : fs::directory_iterator(workFolder()))
    if (e.path().extension() == ".tmp") std::abort();
  return 0;
}
