/*
 * Loads settings from INI files into the application object that oApp returns. It reads three
 * files: the workstation file (ArchIni), the data-root file (PathRaiz plus ArchIniParam) and the
 * company file (Path plus ArchIniParam). readKeys drives almost every read from tables that pair a
 * key with a member pointer, so adding a setting means adding a table row. APPSETEOSCOMUNES reads
 * the workstation and data-root settings and SJDATOS the company's. Both call optional hooks, kept
 * in one function-local SettingsHooks, through which other modules add steps.
 */
#include "core/settings/app_settings.h"

#include <filesystem>
#include <variant>

#include "core/app/app_gral.h"
#include "core/settings/ini_values.h"
#include "kit/ini/ini_file.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// Empty until setSettingsHooks or setAccountingYearHook fills it; each member is tested before it
// is called, so an unset hook is skipped.
SettingsHooks& hooks() {
  static SettingsHooks h;
  return h;
}

bool exists(const std::string& file) {
  std::error_code ec;
  // A folder or an unreadable path counts as absent, since is_regular_file with an error code
  // returns false instead of throwing.
  return fs::is_regular_file(file, ec);
}

// One key of a section bound to a field of the application object.
using Field =
    std::variant<std::string AppGral::*, int AppGral::*, double AppGral::*, bool AppGral::*>;
// Binds one INI key name to the AppGral member it fills; the variant allows string, int, double
// and bool members.
struct Key {
  const char* key;
  Field field;
};

// Reads each key present in the section into its field; missing keys leave the field alone.
void readKeys(const kit::IniFile& ini, const char* section, std::initializer_list<Key> keys) {
  AppGral& app = oApp();
  for (const Key& k : keys) {
    const auto text = ini.get(section, k.key);
    // A missing key leaves the field with the value it already had, including one read from an
    // earlier file.
    if (!text) continue;
    // The visitor chooses the conversion from the member's type at compile time. Strings are taken
    // as written and bools go through iniParseLogical. Ints take the iniParseNumber result cut
    // toward zero by static_cast, and doubles take it as is.
    std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(app.*member)>;
          if constexpr (std::is_same_v<T, std::string>)
            app.*member = *text;
          else if constexpr (std::is_same_v<T, bool>)
            app.*member = iniParseLogical(*text);
          else if constexpr (std::is_same_v<T, int>)
            app.*member = static_cast<int>(iniParseNumber(*text));
          else
            app.*member = iniParseNumber(*text);
        },
        k.field);
  }
}

void readColour(const kit::IniFile& ini, const char* section, const char* key,
                std::vector<int>& field) {
  // The whole vector is replaced by the parsed list, and only when the key is present.
  if (auto text = ini.get(section, key)) field = iniParseList(*text).toNumbers();
}

void readWorkstationFile(const kit::IniFile& ini) {
  AppGral& app = oApp();
  readKeys(ini, "Ultimo", {{"RazonSoc", &AppGral::TituloAplicacion}, {"Path", &AppGral::Ultimo}});
  readKeys(ini, "Botones",
           {{"Modificaciones", &AppGral::BtnModif},
            {"Bajas", &AppGral::BtnBaja},
            {"Imprime", &AppGral::BtnImprime},
            {"Orden", &AppGral::BtnOrden},
            {"Salir", &AppGral::BtnSalir},
            {"Altas", &AppGral::BtnAlta}});
  readKeys(ini, "Performance",
           {{"SinLineas", &AppGral::lNoLines}, {"SinVScroll", &AppGral::lNoVScroll}});
  readKeys(ini, "Seteos", {{"nAnchoForm", &AppGral::nWidth}, {"nAltoForm", &AppGral::nHeight}});
  // The window size is clamped to the desktop area even when its keys are missing: width 640 or
  // 2500 on a 1920-wide area becomes 1920, while 1024 stays; height uses 600 as its lower bound.
  const int areaWidth = GETDESKTOPREALWIDTH(), areaHeight = GETDESKTOPREALHEIGHT();
  if (app.nWidth < 800 || app.nWidth > areaWidth) app.nWidth = areaWidth;
  if (app.nHeight < 600 || app.nHeight > areaHeight) app.nHeight = areaHeight;
  readKeys(ini, "Seteos", {{"ColorEnEdicion", &AppGral::lColorOnGotFocus}});
  // Each component starts from the current value, so the three keys can be set independently; at()
  // requires aColorOnGotFocus to hold at least three entries and throws otherwise.
  int rgb[3] = {app.aColorOnGotFocus.at(0), app.aColorOnGotFocus.at(1), app.aColorOnGotFocus.at(2)};
  const char* names[3] = {"ColorEnEdicionR", "ColorEnEdicionG", "ColorEnEdicionB"};
  for (int i = 0; i < 3; ++i)
    if (auto t = ini.get("Seteos", names[i])) rgb[i] = static_cast<int>(iniParseNumber(*t));
  app.aColorOnGotFocus = {rgb[0], rgb[1], rgb[2]};
  readColour(ini, "Seteos", "aBkColorMsg", app.aBkColorMsg);
  // The default is cFont as it stands now; [Aplicacion] Letra is read further down, so a new font
  // there reaches cFontMensajes only on a later read.
  app.cFontMensajes = app.cFont;  // default of FontMensajes
  readKeys(ini, "Seteos",
           {{"FontSizeMensajes", &AppGral::nFontSizeMensajes},
            {"FontMensajes", &AppGral::cFontMensajes},
            {"CopiaAntesDeSalir", &AppGral::lCopiaAntesDeSalir},
            {"lCalculadora", &AppGral::lCalculadora},
            {"lCalculadoraF11", &AppGral::lCalculadoraF11},
            {"ImpFechaHora", &AppGral::lImpFechaHora},
            {"ImpNroHoja", &AppGral::lImpNroHoja},
            {"ImpNomForm", &AppGral::lImpNomForm},
            {"EstiloMenu", &AppGral::nEstiloMenu},
            {"Sonidos", &AppGral::lSonidos},
            {"RecuerdaClave", &AppGral::lRecuerdaClave},
            {"DeshacerRehacer", &AppGral::lDeshacerRehacer}});
  // The name remembered for the next login is not the logged-in user's: the settings read again
  // (each time the company chooser is shown) leave his as it is.
  if (app.n_CodUsu == 0) readKeys(ini, "Seteos", {{"Usuario", &AppGral::c_NomUsu}});
  readKeys(ini, "Informes",
           {{"LetraTitulos", &AppGral::cLstLetraTitulos},
            {"LetraCuerpo", &AppGral::cLstLetraCuerpo},
            {"Filtro", &AppGral::lFiltro},
            {"MargenSuperior", &AppGral::nMargSup},
            {"MargenIzquierdo", &AppGral::nMargIzq}});
  readKeys(ini, "Aplicacion", {{"Letra", &AppGral::cFont}, {"TamanoLetra", &AppGral::nFontSize}});
  readKeys(ini, "VistaTabular",
           {{"Letra", &AppGral::cFontBrowse},
            {"TamanoLetra", &AppGral::nFontSizeBrowse},
            {"Posicion", &AppGral::nPosBrowse},
            {"Busqueda", &AppGral::nTipoBusquedaBrowse}});
}

}  // namespace

void setSettingsHooks(SettingsHooks h) {
  hooks() = std::move(h);
}

void setAccountingYearHook(std::function<void()> hook) {
  // Replaces only this member, leaving the other hooks as they are.
  hooks().accountingYear = std::move(hook);
}

std::string accountingRoot() {
  const AppGral& app = oApp();
  if (exists(workstationFile())) {
    const auto ini = kit::IniFile::load(workstationFile());
    const std::string folder = ini.get("Contabilidad", "Carpeta", "");
    // A value of spaces only counts as unset.
    if (folder.find_first_not_of(' ') != std::string::npos) return folder;
  }
  // The accounting product keeps its data root beside ours, under its own name.
  std::string root = app.PathRaiz;
  // Replaces every "Zevivoz" in the data root by "Vizado". Advancing by 6, the length of the
  // replacement, resumes the search after the inserted text, so "/d/Zevivoz/" gives "/d/Vizado/".
  for (std::size_t at = 0; (at = root.find("Zevivoz", at)) != std::string::npos;) {
    root.replace(at, 7, "Vizado");
    at += 6;
  }
  return root;
}

std::string videoAddressSetting(const std::string& caption) {
  // Gives "" when the data-root file or the key is missing.
  if (!exists(dataRootFile())) return "";
  return kit::IniFile::load(dataRootFile()).get("Videos", caption, "");
}

std::string workstationFile() {
  return oApp().ArchIni;
}
std::string dataRootFile() {
  // No separator is added here, so this relies on PathRaiz ending in '/', as PathInicial makes it.
  return oApp().PathRaiz + oApp().ArchIniParam;
}
std::string companyFile() {
  std::string path = oApp().Path;
  // Unlike dataRootFile, a missing trailing '/' on Path is supplied.
  if (!path.empty() && path.back() != '/') path += '/';
  return path + oApp().ArchIniParam;
}

void APPSETEOSCOMUNES() {
  AppGral& app = oApp();
  if (exists(workstationFile())) {
    readWorkstationFile(kit::IniFile::load(workstationFile()));
    // The company order from the data-root file is read only when the workstation file exists too.
    if (exists(dataRootFile())) {
      readKeys(kit::IniFile::load(dataRootFile()), "Seteos",
               {{"OrdenEmpresas", &AppGral::nOrdenEmpresas}});
    }
  }
  // menuMode receives true only when nEstiloMenu is 2 or more.
  if (hooks().menuMode) hooks().menuMode(app.nEstiloMenu > 1);
  if (hooks().windowSettings) hooks().windowSettings();
  // lLlenandoDicc is true for the whole dictionary build and false again after it; the build runs
  // only while aActual is empty.
  app.lLlenandoDicc = true;
  if (app.aActual.empty() && hooks().buildDictionary) hooks().buildDictionary();
  app.lLlenandoDicc = false;
}

void SJDATOS() {
  AppGral& app = oApp();
  // Path itself gains the trailing '/', so later users of app.Path see it too.
  if (!app.Path.empty() && app.Path.back() != '/') app.Path += '/';
  // Without a company file every company field keeps its previous value; only the Novedades keys
  // and the steps after them still run.
  if (exists(companyFile())) {
    const auto ini = kit::IniFile::load(companyFile());
    readKeys(ini, "General",
             {{"RazonSoc", &AppGral::RazonSoc},
              {"Cuit", &AppGral::Cuit},
              {"DomicilioFiscal", &AppGral::cDomic1},
              {"DomicilioRecibos", &AppGral::cDomic2},
              {"Actividad", &AppGral::cAct},
              {"TipoEmpresa", &AppGral::nTipEmp},
              {"NroCaja", &AppGral::cSj_NroCaja},
              {"ExCaja", &AppGral::nSj_Ex_Caja},
              {"ContribucionesReducidas", &AppGral::lContribReducidas},
              {"TituloLibroLey", &AppGral::cTitLibroLey},
              {"UbicacionFolio", &AppGral::nUbicacionFolio},
              {"UbicacionFolio2", &AppGral::nUbicacionFolio2},
              {"SigueNumeracion", &AppGral::lSigueNumeracion},
              {"NroRecibo", &AppGral::nRecibo},
              {"OrdenRecibos", &AppGral::nOrdenRec},
              {"MejRem_IncVac", &AppGral::lSj_MejRem_IncVac},
              {"Sj_Ley27430", &AppGral::lSj_Ley27430},
              {"Sj_Ley27430_Vaca", &AppGral::lSj_Ley27430_Vaca},
              {"nTipoEmpresa", &AppGral::nTipoEmpresa},
              {"lDomExplotacion", &AppGral::lSjDomExplotacion}});
    readKeys(ini, "Recibo Win32",
             {{"Margen Superior", &AppGral::nSj_MargSup},
              {"Margen Izquierdo", &AppGral::nSj_MargIzq},
              {"Margen Derecho", &AppGral::nSj_MargDer},
              {"Separacion", &AppGral::nSj_RcSep},
              {"PtosRec", &AppGral::nSj_PtosRec},
              {"ImprimeRazon_Soc", &AppGral::lSj_Razon_Soc},
              {"ImprimeDomic2", &AppGral::lSj_Domic2},
              {"ImprimeNroCaja", &AppGral::lSj_NroCaja},
              {"ImprimeCuit", &AppGral::lSj_Cuit},
              {"ImprimeRebProm", &AppGral::lSj_RebProm},
              {"ImprimeBasico", &AppGral::lSj_Basico},
              {"ImprimeLey20744", &AppGral::lSj_Ley20744},
              {"ImprimeF_Rec", &AppGral::lSj_F_Rec},
              {"ImprimeObraSoc", &AppGral::lSj_ObraSoc},
              {"ImprimeAFJP", &AppGral::lSj_AFJP},
              {"ImprimeCBU", &AppGral::lSj_CBU}});
    readKeys(ini, "Recibo",
             {{"CopiasAImprimir", &AppGral::nCopSj_Pre},
              {"Letra", &AppGral::cFontSj_Pre},
              {"Orientacion", &AppGral::nOrientacionSJ_Pre},
              {"DosRecibosxHoja", &AppGral::lDosRecxHojaSJ_Pre},
              {"IzqPrimero", &AppGral::nIzqPrimeroSj_Pre},
              {"IzqSegundo", &AppGral::nIzqSegundoSj_Pre},
              {"EntreLinea", &AppGral::nEntreLineaSj_Pre}});
    readKeys(ini, "Recibo Win32",
             {{"CopiasAImprimir", &AppGral::nCopSJ_Win},
              {"R_ColorRecuadro", &AppGral::R_ColorRecuadro},
              {"G_ColorRecuadro", &AppGral::G_ColorRecuadro},
              {"B_ColorRecuadro", &AppGral::B_ColorRecuadro},
              {"Orientacion", &AppGral::nOrientacion},
              {"Tamano Letra PreImpreso", &AppGral::nSizePreImpreso},
              {"EntreLinea", &AppGral::nSj_EntreLinea}});
    readKeys(ini, "Contabilidad", {{"Asientos", &AppGral::lAsientos}});
    // Empresa and Ejercicio are read only when postings are on, and cleared otherwise.
    if (app.lAsientos) {
      readKeys(ini, "Contabilidad",
               {{"Empresa", &AppGral::cEmpresa}, {"Ejercicio", &AppGral::cEjercicio}});
    } else {
      app.cEmpresa.clear();
      app.cEjercicio.clear();
    }
    auto blank = [](const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; };
    // Postings are turned off when both names are blank: Asientos true with Empresa "   " and
    // Ejercicio "" ends with lAsientos false, while cEmpresa keeps its spaces.
    if (blank(app.cEmpresa) && blank(app.cEjercicio)) app.lAsientos = false;
    readKeys(ini, "Contabilidad", {{"Descrip", &AppGral::cDescripAsientoSJ}});
    readKeys(ini, "Contrato",
             {{"CtoSJ", &AppGral::cCtoSJ},
              {"Copias", &AppGral::nCtoSJCop},
              {"Ancho", &AppGral::nCtoSJw},
              {"Alto", &AppGral::nCtoSJh},
              {"Orientacion", &AppGral::nCtoOrient}});
    readKeys(
        ini, "Recibo Win32",
        {{"FondoX", &AppGral::nSj_FondoX},           {"FondoY", &AppGral::nSj_FondoY},
         {"FondoW", &AppGral::nSj_FondoW},           {"FondoH", &AppGral::nSj_FondoH},
         {"FondoRecibo", &AppGral::cSj_FondoRecibo}, {"LogoEncabX", &AppGral::nSj_LogoEncabX},
         {"LogoEncabY", &AppGral::nSj_LogoEncabY},   {"LogoEncabW", &AppGral::nSj_LogoEncabW},
         {"LogoEncabH", &AppGral::nSj_LogoEncabH},   {"LogoEnc", &AppGral::cSj_LogoEncab},
         {"LogoCuerpoX", &AppGral::nSj_LogoCuerpoX}, {"LogoCuerpoY", &AppGral::nSj_LogoCuerpoY},
         {"LogoCuerpoW", &AppGral::nSj_LogoCuerpoW}, {"LogoCuerpoH", &AppGral::nSj_LogoCuerpoH},
         {"LogoCue", &AppGral::cSj_LogoCuerpo},      {"FirmaX", &AppGral::nSj_FirmaX},
         {"FirmaY", &AppGral::nSj_FirmaY},           {"FirmaW", &AppGral::nSj_FirmaW},
         {"FirmaH", &AppGral::nSj_FirmaH},           {"FirmaRecibo", &AppGral::cSj_FirmaRecibo}});
    readKeys(ini, "SICOSS",
             {{"RemImp1", &AppGral::nSjRemImp1},
              {"RemImp4", &AppGral::nSjRemImp4},
              {"RemImp5", &AppGral::nSjRemImp5},
              {"RemImp9", &AppGral::nSjRemImp9},
              {"SjLey27430", &AppGral::nSjBaseImponibleMinimaLey27430}});
    // The drawn receipt: its default layout, then the stored changes of [Recibo Win32]
    // FormatoRecibo (the receipt-layout module).
    if (hooks().receiptLayout) hooks().receiptLayout();
    readKeys(ini, "Licencia",
             {{"CopiasAImprimir", &AppGral::nSJCopiasLicencia},
              {"Margen Superior", &AppGral::nSj_MargSupLic},
              {"Margen Izquierdo", &AppGral::nSj_MargIzqLic},
              {"Margen Derecho", &AppGral::nSj_MargDerLic},
              {"LogoEncabX", &AppGral::nSj_LogoEncabLicX},
              {"LogoEncabY", &AppGral::nSj_LogoEncabLicY},
              {"LogoEncabW", &AppGral::nSj_LogoEncabLicW},
              {"LogoEncabH", &AppGral::nSj_LogoEncabLicH},
              {"LogoEnc", &AppGral::cSj_LogoEncabLic},
              {"FirmaX", &AppGral::nSj_FirmaLicX},
              {"FirmaY", &AppGral::nSj_FirmaLicY},
              {"FirmaW", &AppGral::nSj_FirmaLicW},
              {"FirmaH", &AppGral::nSj_FirmaLicH},
              {"FirmaRecibo", &AppGral::cSj_FirmaLic}});
    readKeys(
        ini, "Husares4121",
        {{"MargSup", &AppGral::nMargSup_Husares4121}, {"MargIzq", &AppGral::nMargIzq_Husares4121}});
    readKeys(
        ini, "Husares4122",
        {{"MargSup", &AppGral::nMargSup_Husares4122}, {"MargIzq", &AppGral::nMargIzq_Husares4122}});
  }
  if (exists(workstationFile())) {
    // These columns come from the workstation file, not the company file, so they do not change
    // with the company.
    readKeys(kit::IniFile::load(workstationFile()), "Novedades",
             {{"Archivo", &AppGral::cArchivoNovedSJ},
              {"Hoja", &AppGral::nHojaNovedSJ},
              {"ColLegajo", &AppGral::nColLegajoSJ},
              {"ColUnidad", &AppGral::nColUnidadSJ},
              {"ColValUni", &AppGral::nColValUniSJ},
              {"ColImporte", &AppGral::nColImporteSJ}});
  }
  app.LogoRepIni();
  app.LogoRep();
  // Without continuous numbering, the receipt number read above is reset to 0.
  if (!app.lSigueNumeracion) app.nRecibo = 0;
  app.cPathContab = accountingRoot();
  // The accounting-year hook runs last, after cPathContab is set.
  if (hooks().accountingYear) hooks().accountingYear();
}

}  // namespace rd
