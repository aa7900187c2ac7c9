/*
 * Builds and keeps the single application object and its helpers. The object is built on the first
 * oApp() call, and its constructor reads the desktop size from a replaceable provider at that
 * moment, so a provider installed later leaves nWidth and nHeight as they were. InitVariables
 * resets the per-company fields and closes the four connections before a company is opened, and
 * ends by emptying the scale-table caches through OlvidaTablasSJ. The version, mask and folder
 * helpers only format fields set elsewhere, and LogoRep checks the cLogoRep that LogoRepIni may
 * have loaded.
 */
#include "core/app/app_gral.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "kit/ini/ini_file.h"

namespace rd {
namespace {

// The provider lives in a function-local static so it exists even when the first query comes from
// another static's constructor, such as the AppGral that oApp() builds.
std::function<std::pair<int, int>()>& workAreaProvider() {
  static std::function<std::pair<int, int>()> provider;
  return provider;
}

std::pair<int, int> workArea() {
  auto& p = workAreaProvider();
  // With no provider installed, every call returns the fallback 1366 x 728.
  return p ? p() : std::pair<int, int>{1366, 728};
}

std::string upper(std::string s) {
  // The cast keeps bytes above 127, such as those of accented letters, out of the negative range
  // that std::toupper does not accept.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// An empty folder stays empty: "/" would name the filesystem root.
std::string withTrailingSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

AppGral::AppGral() {
  nWidth = GETDESKTOPREALWIDTH();
  nHeight = GETDESKTOPREALHEIGHT();
  // Only a desktop narrower than 800 or shorter than 600 lowers these caps. With the fallback 1366
  // x 728 they stay 800 and 600.
  if (nWidth <= 800) nWidth800 = nWidth;
  if (nHeight <= 600) nHeight600 = nHeight;
  // Rcarro already holds its line break here, because member initializers run before the
  // constructor body.
  cTextErrorAperturaDB =
      "Por favor, cierre los aplicativos en todas las PCs de la red local." + Rcarro +
      "También cierre los módulos de Tescalo que pudieren estar abiertos en esta PC.";
}

std::string AppGral::cVersion() const {
  char buf[32];
  // With nVersion 1.0 this gives "1.00", and the insert below turns it into "1.0.0".
  std::snprintf(buf, sizeof buf, "%.2f", nVersion);  // the picture "999.99", trimmed
  std::string text = buf;
  // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
  text.insert(text.size() - 1, ".");
#pragma GCC diagnostic pop
  // A release of 0 or less adds nothing.
  if (nRelease > 0) text += ". Release " + std::to_string(nRelease);
  return text;
}

std::string AppGral::MaskAnali(const std::string& account) const {
  std::string out;
  std::size_t next = 0;
  // Each non-dot mask character consumes one account character and adds nothing once the account
  // runs out, but dots are still copied. So "999.99" and "12" give "12.", and account characters
  // beyond the mask's digits are dropped: "999" and "12345" give "123".
  for (char m : cMaskAnali) {
    if (m == '.') {
      out += '.';
    } else if (next < account.size()) {
      out += account[next++];
    }
  }
  return out;
}

std::string AppGral::MaskAnali(double account) const {
  char buf[64];
  // Fixed notation with no precision gives the shortest text that reads back as the same value, so
  // 12345.0 becomes "12345". A fractional value keeps its own ".", which then fills a mask
  // position like any digit.
  auto r = std::to_chars(buf, buf + sizeof buf, account, std::chars_format::fixed);
  return MaskAnali(std::string(buf, r.ptr));
}

std::string AppGral::cDir(const std::string& key) const {
  std::string k = upper(key);
  if (k == "PATH") return withTrailingSeparator(Path);
  if (k == "PATHRAIZ") return withTrailingSeparator(PathRaiz);
  if (k == "PATHCONTAB") return withTrailingSeparator(cPathContab);
  // Any other key is returned upper-cased as the folder itself, so "datos" gives "DATOS/".
  return withTrailingSeparator(k);
}

void AppGral::InitVariables() {
  // The three captions are rebuilt from cMsgEspere, so a change to that suffix made before this
  // call is picked up.
  cMsgCargando = "Cargando Datos" + cMsgEspere;
  cMsgActualizando = "Actualizando las Bases de Datos" + cMsgEspere;
  cMsgGeneraReporte = "Generando el Reporte" + cMsgEspere;

  for (std::string* s : {&RazonSoc,
                         &Cuit,
                         &cDomic1,
                         &cDomic2,
                         &cTe,
                         &cActividad,
                         &cNroIIBB,
                         &cEmpresa,
                         &cEjercicio,
                         &cPathContab,
                         &cArchivoAsiento,
                         &cLogoRep,
                         &c_LogoRep,
                         &cAct,
                         &cSj_FondoRecibo,
                         &cSj_LogoEncab,
                         &cSj_LogoCuerpo,
                         &cSj_FirmaRecibo,
                         &cArchivoNovedSJ,
                         &cCtoSJ,
                         &cEMail,
                         &cWeb,
                         &cSj_NroCaja})
    s->clear();
  dF_Per = Date();
  hF_Per = Date();
  for (bool* b : {&lAsientos, &lAsientosResumen, &lCerrado, &lSigueNumeracion, &lContribReducidas,
                  &lDeshacerRehacer})
    *b = false;
  for (bool* b : {&lCCosto, &lOrdenaAsiento, &lCCostoCMovAsiento, &lSj_RebProm, &lSqlBackUp,
                  &lSj_Basico, &lSj_Ley20744, &lSj_Razon_Soc, &lSj_Domic2, &lSj_NroCaja, &lSj_Cuit,
                  &lSj_Ley27430, &lSj_Ley27430_Vaca})
    *b = true;
  for (int* n : {&nLogoRepX, &nRecibo, &nNroEjercicio, &nMargSup_Husares4121, &nMargIzq_Husares4121,
                 &nMargSup_Husares4122, &nMargIzq_Husares4122, &nSj_Ex_Caja, &nSj_FondoX,
                 &nSj_FondoY, &nColUnidadSJ, &nColValUniSJ, &nColImporteSJ})
    *n = 0;
  for (int* n : {&nTipoEmpresa, &nTipEmp, &nOrientacion, &nUbicacionFolio, &nUbicacionFolio2,
                 &nOrdenRec, &nSj_Orientacion, &nCopSj_Pre, &nHojaNovedSJ, &nColLegajoSJ})
    *n = 1;

  // The values from here down repeat the member defaults, so a company opened after another starts
  // from the same layout as a fresh run.
  cMaskAnali = "999999";
  nLogoRepY = 20, nLogoRepW = 16, nLogoRepH = 16;
  cTitLibroLey = "Registro Único De Personal Ley 24.467 (Artículos 84 Y 87)";
  // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
  R_ColorRecuadro = "0", G_ColorRecuadro = "0", B_ColorRecuadro = "255";
#pragma GCC diagnostic pop
  nCopSJ_Win = 2;
  nSj_MargSup = 5, nSj_MargIzq = 10, nSj_MargDer = 3;
  nSj_FondoW = 260, nSj_FondoH = 221;
  nSj_LogoEncabX = 1, nSj_LogoEncabY = 1, nSj_LogoEncabW = 7, nSj_LogoEncabH = 7;
  nSj_LogoCuerpoX = 75, nSj_LogoCuerpoY = 20, nSj_LogoCuerpoW = 150, nSj_LogoCuerpoH = 80;
  nSj_FirmaX = 199, nSj_FirmaY = 100, nSj_FirmaW = 80, nSj_FirmaH = 9;
  cDescripAsientoSJ = "Por los Zevivoz del Período";
  nCtoSJCop = 2, nCtoSJw = 135, nCtoSJh = 300, nCtoOrient = 2;

  // reset closes each connection and finalizes its cached statements. While a lock wait is in
  // progress on this thread, it instead reports the refusal and leaves that connection open.
  for (DbHandle* h : {&odbUsu, &odbRaiz, &odbCuit, &odbContab}) h->reset();
  for (std::string* s : {&cArchdbUsu, &cArchdbRaiz, &cArchdbCuit, &cArchdbContab}) s->clear();
  lModifdbUsu = lModifdbRaiz = lModifdbCuit = lModifdbContab = false;

  // This runs last so the previous company's scale tables are dropped and nCambiosTablasSJ moves
  // on, which tells readers to load them again.
  OlvidaTablasSJ();
}

void AppGral::OlvidaTablasSJ() {
  aSJ_Tablas.clear();
  aSJ_MovTab.clear();
  // The count grows on every call, even when both lists were already empty, so a reader that kept
  // the previous count sees each emptying.
  ++nCambiosTablasSJ;
}

void AppGral::LogoRepIni() {
  const std::string file = Path + ArchIniParam;
  std::error_code ec;
  // The error_code overload reports a missing or unreadable file as false instead of throwing. In
  // that case every logo field keeps its value.
  if (!std::filesystem::is_regular_file(file, ec)) return;
  cLogoRep = kit::iniReadString(file, "Reportes", "cLogoRep", cLogoRep);
  for (auto [key, field] :
       {std::pair{"nLogoRepX", &nLogoRepX}, std::pair{"nLogoRepY", &nLogoRepY},
        std::pair{"nLogoRepW", &nLogoRepW}, std::pair{"nLogoRepH", &nLogoRepH}}) {
    // The field's current value, as text, is the default, so a missing key yields the same number.
    // strtol then keeps the leading number: "25mm" gives 25, and text with no leading digits gives
    // 0.
    const std::string text = kit::iniReadString(file, "Reportes", key, std::to_string(*field));
    *field = static_cast<int>(std::strtol(text.c_str(), nullptr, 10));  // the leading number
  }
}

void AppGral::LogoRep() {
  std::error_code ec;
  // An empty cLogoRep gives "" without touching the disk. Otherwise Path + cLogoRep must be a
  // regular file, so a missing file or a folder also gives "".
  c_LogoRep = (!cLogoRep.empty() && std::filesystem::is_regular_file(Path + cLogoRep, ec))
                  ? Path + cLogoRep
                  : "";
}

AppGral& oApp() {
  // The object is built on the first call, once per run. C++ runs this initialization only once
  // even when threads race on that first call.
  static AppGral app;
  return app;
}

int GETDESKTOPREALWIDTH() {
  return workArea().first;
}
int GETDESKTOPREALHEIGHT() {
  return workArea().second;
}
void setDesktopWorkAreaProvider(std::function<std::pair<int, int>()> provider) {
  // This affects later calls only. The application object's nWidth and nHeight keep what its
  // constructor read.
  workAreaProvider() = std::move(provider);
}

std::string GUIKITVERSION() {
  return "";
}

}  // namespace rd
