#pragma once

// Opening a company and the folder step of creating one.

#include <string>

namespace rd {

// Opens the company at `position` (1-based) of oApp().TablaArchivos for the logged-in user, who
// must have the right to it as his rights are stored now (companyRightOf): backs up and closes
// the previous company, resets the per-company settings, loads the new company's settings, checks
// its schema, finishes the journal entries left pending in the accounting database and makes it
// the working folder, the main window's caption and the workstation's company used last. False
// when it was not opened (a message said why): nothing of it is left, and the company open
// before is brought back by the chooser that ran this (keepOpenCompany). A company just migrated
// from DBF tables ends the program (programEnding()).
bool abreEmpresa(int position, bool automatic);

// May a new company folder named by `cuit` be used: creates it under the data root; an existing
// folder that holds "Arch_Act.dbf" or "Parametros.Ini" is refused ("La Empresa: ... Ya existe").
// An empty CUIT is refused. Messages go to the active window's message line, or a stop box.
bool SELECCIONAEMPRESA_ALTAEMPRESA(const std::string& cuit);

// The data of a company being created.
struct NuevaEmpresa {
  std::string cuit;  // 99-99999999-9
  std::string razonSocial;
  int tipoEmpresa = 1;  // 1 active, 2 not active, 3 sample
};
// Creates a company: checks the CUIT's mask and check digit, makes its folder, writes its
// settings file and creates its databases with every table. The company is left closed (the
// data root is the working folder again) and the company list is rebuilt. False when refused
// (the message has been shown).
bool ALTAEMPRESA(const NuevaEmpresa& empresa);

// The company open now, as the chooser finds it when it is shown: its folder (the data root when
// none is open), its CUIT and its title.
struct OpenCompany {
  std::string path;
  std::string cuit;
  std::string title;
};
OpenCompany openCompany();
// The chooser was left without opening a company: `company`, the one open when it was shown,
// stays open as it was. Its folder is the working one again, so that its settings file and its
// database are the ones read and written, and the connections closed meanwhile (a backup, an
// archive) open its file again on their next use. Its settings, when something run from the
// chooser cleared them (an opening refused, the new-company window), are read again from its
// file.
// The company is kept only for a user who may open it: one who logged in from the chooser without
// that right, or whose rights cannot be read, finds it closed, and is told. The main window's
// caption names the company open, or says that none is.
void keepOpenCompany(const OpenCompany& company);

// A user who logs in while a company is open, without the right to open it, does not work in it:
// the company is closed (its databases backed up, its settings cleared, the working folder the
// data root) and the clerk is told. So it is when his rights cannot be read, and he is told that.
// True when it was closed.
bool closeCompanyDeniedToUser();

// Does nothing in this system; run after a company is opened.
bool BUSCAVENCIMIENTOS();

}  // namespace rd
