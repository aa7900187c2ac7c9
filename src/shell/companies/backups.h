#pragma once

// The zip backup of the whole data root and the password-protected archive of one company.

#include <string>
#include <vector>

namespace rd {

// The warning shown before a long process.
std::string TEXTOADVERTENCIA(const std::string& process);

// Zip backup of every file below the data root (zip files and lock files left out), each stored
// under its path below the data root, into a folder the user chooses:
// "<NombreAplicacion> Kx. Copia de Seguridad (dd-mm-yyyy<suffix>).Zip" (with " INCOMPLETA" before
// ".Zip" when a file could not go in, the earlier backup then kept). Asks first; closes the
// connections. True.
bool SELECCIONAEMPRESA_RESPALDAARCHIVOS(const std::string& suffix = "");

// Every file below `folder`, recursively, appended to `list`.
std::vector<std::string>& SELECCIONAEMPRESA_FILLFILES(std::vector<std::string>& list,
                                                      const std::string& folder);

// Removes the copies of the databases that killed backups and archives left beside them, in the
// folders last chosen for them.
void removeCopiesOfKilledBackups();

// The password of company archives: the data root's setting [Seteos] ClaveArchivos, by default
// the one every installation has used, so that archives from other installations still open.
std::string archivePassword();

// Archive of the company selected in the chooser (its database, settings and pictures; for
// technical support also its backup copy and error logs), encrypted with the archive password;
// written under an INCOMPLETA name, the earlier archive kept, when a file could not go in.
void KX_COMPRIMEEMPRESA(bool support = false);
// Unpacks an archive of the selected company into "Kx_EmpresaDescomprimida/<CUIT>" in the
// user's home folder (unzipAll), refusing entries that would land outside it, archives that
// declare more than a company holds and archives without the company's database. The folder then
// holds the archive's files and nothing of a company unpacked there before; a failure names the
// file or folder and why, and leaves the folder as it was, or says where the earlier one stays
// when it could not be put back.
void KX_DESCOMPRIMEEMPRESA();

// The folder an archive of the company is unpacked into.
std::string unpackFolder(const std::string& cuit);

// Puts back at its name every unpacked company folder that an unpacking killed midway left aside
// (folder_swap.h).
void putBackUnpackedCompanies();

}  // namespace rd
