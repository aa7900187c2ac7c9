#pragma once

#include <string>
#include <vector>

#include "value/value.h"

// The program's own small vocabularies. Where a vocabulary has no code list, the value stored in
// the tables is the 1-based position of the name in its list: never reorder these lists.
namespace rd {

// Concept type (TConce.TipCon and the receipt lines): names and the help texts shown under the
// combo box. Help lists may be shorter than the name lists.
const std::vector<std::string>& TABNOMTIPCON();
const std::vector<std::string>& TABMENSATIPCON();
// Receipt indicator (TConce.IndRec).
const std::vector<std::string>& TABNOMINDREC();
const std::vector<std::string>& TABMENSAINDREC();
// Periodicity (TConce.Period).
const std::vector<std::string>& TABNOMPERIOD();
const std::vector<std::string>& TABMENSAPERIOD();
// Concept class (TConce.Clase).
const std::vector<std::string>& TABNOMCLASE();
const std::vector<std::string>& TABMENSACLASE();
// Marital status (Temple.ECivil, MRec.ECivil); its codes are the positions 1 to 5.
const std::vector<std::string>& TABNOMECIVIL();
const std::vector<int>& TABCODECIVIL();
// Paper of the wage book.
const std::vector<std::string>& TABNOMPAPEL();

// The name or help text at a 1-based position; outside the list, blanks as long as the list's
// first entry.
std::string NOM_TIPCON(int position);
std::string MENSA_TIPCON(int position);
std::string NOM_INDREC(int position);
std::string MENSA_INDREC(int position);
std::string NOM_PERIOD(int position);
std::string MENSA_PERIOD(int position);
std::string NOM_CLASE(int position);
std::string MENSA_CLASE(int position);
std::string NOM_ECIVIL(int position);
std::string NOM_PAPEL(int position);

// Sex: codes "M", "F".
const std::vector<std::string>& TABCODSEXO();
const std::vector<std::string>& TABNOMSEXO();
// Position of the code, 0 when absent.
int VALIDASEXO(const std::string& code);
// The code at a position; a position outside the list is given back unchanged.
Value BUSCACODSEXO(int position);
// The name of a code; blanks as long as the first name when absent.
std::string NOM_SEXO(const std::string& code);

// Nationality: codes "A", "E".
const std::vector<std::string>& TABCODNACION();
const std::vector<std::string>& TABNOMNACION();
int VALIDANACION(const std::string& code);
Value BUSCACODNACION(int position);
std::string NOM_NACION(const std::string& code);

// Pension regime: codes 0, 1.
const std::vector<int>& TABCODREGIMEN();
const std::vector<std::string>& TABNOMREGIMEN();
// Position of the code; the code itself when absent.
int VALIDAREGIMEN(int code);
// The code at a position; a position outside the list is given back unchanged.
int BUSCAREGIMEN(int position);
std::string NOM_REGIMEN(int code);

// Identity document types (stored as numbers in Temple.TipDoc and TFamil.TipoDoc).
// The codes as two-digit texts; with kind "N", as numbers.
std::vector<Value> TABCODDOC(const std::string& kind = "");
const std::vector<std::string>& TABNOMDOC();
// Position of the code (a number is written as two digits with a leading zero); 0 when absent.
int VALIDATIPODOC(const Value& code);
// The code text at a position; "" outside the list.
std::string BUSCACODDOC(int position);
// The name of the code (number or two-digit text); when absent, as many "?" as the first name
// has characters.
std::string NOM_TIPODOC(const Value& code);
// The document type a stored code stands for: a row that holds none (0, nil or "") has the
// default type, 96 (D.N.I.); any other code is given back unchanged.
Value storedDocType(const Value& code);

}  // namespace rd
