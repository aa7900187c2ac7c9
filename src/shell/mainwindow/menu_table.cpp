// The program's menu: every option, in the order the user sees it, with its permission point.
#include <utility>

#include "shell/mainwindow/menu_table.h"

namespace rd {
namespace {

// Builds a runnable option. id is what runMenuOption dispatches on and what runAsMenuOption
// matches, and point is the permission point, empty when not given. The caption and id are copied
// into the item before the lambda moves them in, so the order of these lines matters. Each item's
// action holds its own copies and still works after the item is copied out of the menu.
MenuItem option(std::string caption, std::string id, std::string point = "") {
  MenuItem item;
  item.kind = MenuKind::Option;
  item.caption = caption;
  item.point = std::move(point);
  item.option = id;
  item.action = [id = std::move(id), caption = std::move(caption)] { runMenuOption(id, caption); };
  return item;
}

// An option over the open company's tables or its settings file: with none open it says so and
// does not run.
MenuItem ofCompany(MenuItem item) {
  item.needsCompany = true;
  return item;
}
// Flags only Option items, so the headers and separators in the list stay without the flag.
std::vector<MenuItem> allOfCompany(std::vector<MenuItem> items) {
  for (MenuItem& item : items)
    if (item.kind == MenuKind::Option) item.needsCompany = true;
  return items;
}

// A video option has no permission point. It always dispatches to the "Video" opener, with its
// caption telling the opener which video to open.
MenuItem video(std::string caption) {
  MenuItem item;
  item.kind = MenuKind::Option;
  item.caption = caption;
  item.option = "Video";
  item.action = [caption = std::move(caption)] { runMenuOption("Video", caption); };
  return item;
}

// Non-runnable rows: their kind is not Option, so runChecked never runs them. A header starts an
// indented block.
MenuItem header(std::string caption) {
  return {std::move(caption), MenuKind::Group, {}, {}};
}
// An EndGroup row ends any indented block, so the options after it keep their captions as written.
MenuItem endGroup() {
  return {"", MenuKind::EndGroup, {}, {}};
}
// A separator also ends an indented block, like EndGroup.
MenuItem separator() {
  return {"", MenuKind::Separator, {}, {}};
}

// Indents the captions of the options that follow a header, up to the end of its block.
std::vector<MenuItem> indented(std::vector<MenuItem> items) {
  // Traced: header, A, B, separator, C becomes header, indent+A, indent+B, separator, C. A second
  // header simply restarts the block, and options before any header are left unchanged.
  bool inBlock = false;
  for (MenuItem& item : items) {
    if (item.kind == MenuKind::Group) {
      inBlock = true;
    } else if (item.kind != MenuKind::Option) {
      inBlock = false;
    } else if (inBlock) {
      item.caption = kMenuIndent + item.caption;
    }
  }
  return items;
}

const char* const kLibroLey4 = "Libro Ley. Pcia Bs As. Hojas móviles. Ministerio de Trabajo";
const char* const kLibroLey3 = "Hojas del Libro Ley para rubricar";
const char* const kLibroLey2 = "Hoja modelo del Libro Ley";
const char* const kAfipDigital = "AFIP: Libro de Zevivoz Ley N° 20.744. Art. 52 - Digital";

// The whole group needs an open company. Indentation touches only the two export options after the
// header, since the list never ends that block.
MenuGroup frecuentes() {
  return {"Frecuentes",
          allOfCompany(indented({
              option("Liquidaciones", "Sj01", "Sj01"),
              option("Empleados y Familiares", "Temple", "Temple"),
              option("Conceptos y Formulas", "SjConce", "SjConce"),
              option("Libro Ley", "Sj04:1", "Sj04_01"),
              option(kLibroLey4, "Sj04:4", "Sj04_04"),
              option(kLibroLey3, "Sj04:3", "Sj04_03"),
              option(kLibroLey2, "Sj04:2", "Sj04_02"),
              option("SIAP SI.C.O.S.S. Generación de Archivo de Exportación de Datos", "Sj02:1",
                     "Sj02_01"),
              option("'Su Declaración' on-line. Generación de Archivo de Exportación de Datos",
                     "Sj02:2", "Sj02_02"),
              header(kAfipDigital),
              option("Exportar Datos de los Conceptos", "SjConAfip", "SjConAfip"),
              option("Exportar Datos de las Liquidaciones", "SjLibDig", "SjLibDig"),
          }))};
}

MenuGroup archivos() {
  // The users and the cities are the data root's; the rest, the company's.
  return {"Archivos",
          {
              option("Usuarios", "Usuarios"),
              ofCompany(option("Empleados y Familiares", "Temple")),
              ofCompany(option("Conceptos y Formulas", "SjConce", "SjConce")),
              ofCompany(option("Categorías", "TCat", "TCat")),
              ofCompany(option("Cargos", "TCar", "TCar")),
              ofCompany(option("Lugares de Pago", "TLug", "Tlug")),
              ofCompany(option("Códigos de Egreso", "TEgr", "TEgr")),
              ofCompany(option("Secciones", "TSec", "TSec")),
              ofCompany(option("Sindicatos", "TSin", "TSin")),
              ofCompany(option("Convenios", "TCon", "TCon")),
              ofCompany(option("Domicilios de Explotación", "TDomExp", "TDomExp")),
              ofCompany(option("Tablas de Valores por Escalas", "TTablas", "TTablas")),
              ofCompany(option("Modelo de Contrato", "Contrato", "Contrato")),
              option("Localidades", "TLocali", "TLocali"),
              ofCompany(option("Forma de Pago", "TFormaPago", "TFormaPago")),
          }};
}

// Read-only pick lists over code tables: no permission points.
MenuGroup pickLists(std::string caption, const std::string& idPrefix,
                    std::vector<std::string> captions) {
  // Each id is the prefix plus the caption, e.g. "TablaFija:" + "Provincias" gives
  // "TablaFija:Provincias". These items get no permission point and no company flag.
  MenuGroup group{std::move(caption), {}};
  for (std::string& c : captions) group.items.push_back(option(c, idPrefix + c));
  return group;
}

MenuGroup tablasFijas() {
  return pickLists("Tablas Fijas", "TablaFija:",
                   {"Parentescos", "Tipos de Documentos", "Estado Civil", "Provincias",
                    "Actividad (UATRE)", "AFIP: Conceptos"});
}

MenuGroup tablasGcias() {
  MenuGroup group{
      "Tablas Gcias",
      {
          option("Ganancias: Tramos de Escalas. Artículo 90 L.I.G.", "TGcias", "TGcias"),
          option("Ganancias. Porcentaje de Disminución de las Deducciones del Art.23. "
                 "(Fuera de uso a partir de 2010)",
                 "TDismi", "TDismi"),
          option("Ganancias. Deducciones Personales. Art. 23 L.I.G.", "TDeducGcias", "TDeducGcias"),
      }};
  // Each row adds one option, and all of them share the permission point RG5008AnexoIV. The
  // caption takes the suffix and the id names the file, e.g. the second row gives the id
  // "RG5008AnexoIV:RG5008AnexoIV20210901.csv".
  const std::pair<const char*, const char*> kAnexos[] = {
      {"", "RG5008AnexoIV.csv"},
      {". A partir del 01-09-2021", "RG5008AnexoIV20210901.csv"},
      {". A partir del 01-01-2022", "RG5008AnexoIV20220101.csv"},
      {". A partir del 01-06-2022", "RG5008AnexoIV20220601.csv"},
      {". A partir del 01-11-2022", "RG5008AnexoIV20221101.csv"},
  };
  for (const auto& [suffix, file] : kAnexos) {
    group.items.push_back(option(std::string("RG 5008. Anexo IV. Deducción Adicional") + suffix,
                                 std::string("RG5008AnexoIV:") + file, "RG5008AnexoIV"));
  }
  return group;
}

MenuGroup tablasSicoss() {
  return pickLists("Tablas SICOSS", "TablaSicoss:",
                   {"Códigos de Actividad Desempeñada (RG 3992)", "Códigos de Condición",
                    "Localidades Geográficas", "Modalidad de Contratación", "Obras Sociales",
                    "Códigos de Siniestrados", "Situación de Revista", "Zonas Geográficas",
                    "Tipos de Empleador", "Regímenes"});
}

MenuGroup tablasMiSimp() {
  MenuGroup group{
      "Tablas MiSimp",
      {
          option("Actividades (Formulario 150 y 454)", "TActiv", "TActiv"),
          option("Nivel de Estudios", "TEstud", "TEstud"),
          option("Puesto Desempeñado", "TPuesto", "TPuesto"),
          option("Países", "TPaises", "TPaises"),
          option("Tipo de Documento Vínculo Familiar", "TTipoDocVinculo", "TTipoDocVinculo"),
      }};
  // These four are pick lists with ids prefixed "TablaMiSimp:" and no permission point, unlike the
  // five options above.
  for (const char* c : {"Tipo de Email", "Tipo de Teléfono", "Tipo de Evento",
                        "Tipo de Documento en el Exterior"}) {
    group.items.push_back(option(c, std::string("TablaMiSimp:") + c));
  }
  return group;
}

MenuGroup reportes() {
  // Every option needs an open company. The list is not indented because it has no header.
  return {"Reportes",
          allOfCompany({
              option("Libro Ley", "Sj04:1"),
              option(kLibroLey4, "Sj04:4", "Sj04_04"),
              option(kLibroLey3, "Sj04:3", "Sj04_03"),
              option(kLibroLey2, "Sj04:2", "Sj04_02"),
              option("Resumen de Conceptos Liquidados", "Sj05", "Sj05"),
              option("Totales por Legajo y Concepto", "Sj07", "Sj07"),
              option("Detalle por Mes, Legajo y Concepto", "RSj16", "RSj16"),
              option("Certificación de Servicios y Remuneraciones", "Sj08", "Sj08"),
              option("Total de Asignaciones Familiares por Empleado", "Sj09", "Sj09"),
              option("Promedio del Total Sujeto a Retenciones por Fecha", "Sj10", "Sj10"),
              option("Listado de Personal", "Sj12", "Sj12"),
              option("Listado de Altas y Bajas de Personal", "Sj14", "Sj14"),
              option("Planilla para el Banco. Pagos por Cajero Automático", "Sj15", "Sj15"),
              option("Analítico por Legajo y Concepto", "RSj18", "RSj18"),
              option("Licencias por Legajo y Concepto", "RSj19", "RSj19"),
              option("Totales por Sección y Lugar de Pago", "RSj20", "RSj20"),
              option("Analítico por Legajo y Concepto. Tabulado por Tipo de Concepto", "RSj21",
                     "RSj21"),
          })};
}

// Spreadsheet import of master tables: the id names the table (the window's title is the
// caption unless the import module says otherwise). The income-tax tables are the data root's.
MenuGroup importar() {
  // company says whether importing the table needs an open company; the three income-tax tables do
  // not.
  const struct {
    const char* caption;
    const char* table;
    bool company;
  } kTables[] = {
      {"Empleados", "Temple", true},
      {"Familiares", "TFamil", true},
      {"Períodos Trabajados Anteriormente", "Antig", true},
      {"Categorías", "TCat", true},
      {"Cargos", "TCar", true},
      {"Lugares de Pago", "TLug", true},
      {"Códigos de Egresos", "TEgr", true},
      {"Secciones", "TSec", true},
      {"Sindicatos", "TSin", true},
      {"Convenios", "TCon", true},
      {"Domicilios de Explotación", "DomExp", true},
      {"Ganancias: Tramos de Escalas", "Gcias2", false},
      {"Ganancias: Porcentaje de Disminución de las Deducciones del Art.23", "Dismi", false},
      {"Ganancias: Deducciones acumuladas", "Deduc", false},
  };
  MenuGroup group{"Importar", {}};
  for (const auto& t : kTables) {
    // The id is "Importar:" plus the table name, e.g. "Importar:TFamil". No permission point is
    // given.
    MenuItem item = option(t.caption, std::string("Importar:") + t.table);
    group.items.push_back(t.company ? ofCompany(std::move(item)) : std::move(item));
  }
  return group;
}

MenuGroup exportar() {
  // The separators end the header's block, so only the two options right after the header are
  // indented. Every option needs an open company.
  return {"Exportar",
          allOfCompany(indented({
              option("SIAP SI.C.O.S.S (Versión 42). Generación de Archivo de Exportación de Datos",
                     "Sj02:1", "Sj02_01"),
              option("'Su Declaración' on-line. Generación de Archivo de Exportación de Datos. "
                     "(Formato Versión 42)",
                     "Sj02:2", "Sj02_02"),
              separator(),
              header(kAfipDigital),
              option("Exportar Datos de los Conceptos", "SjConAfip", "SjConAfip"),
              option("Exportar Datos de las Liquidaciones", "SjLibDig", "SjLibDig"),
              separator(),
              option("miSimplificación: Generación de los Archivos de Exportación de Datos", "Sj11",
                     "Sj11"),
              option("SiCoRe: Exportación de Retenciones de Ganancias 4ta Categoría", "SjSiCoRe",
                     "SjSiCoRe"),
              option("U.O.C.R.A. Declaración Jurada de Cuotas Sindicales", "SjUOCRA", "SjUOCRA"),
              option("U.A.T.R.E. Generación de Boletas de Depósito Cuota Sindical, Cuota Solidaria "
                     "y Fondo Gastos de Sepelio",
                     "SjUATRE", "SjUATRE"),
              option("RENATEA. Generación de Archivo CSV para importarlo en el aplicativo "
                     "RENATEA-Cupones",
                     "SjRENATEA", "SjRENATEA"),
              option("Sindicato Choferes: Generación de Archivo txt para importarla en la "
                     "Declaración Jurada de Obligaciones Sindicales Choferes",
                     "SjChoferes", "SjChoferes"),
              option("UOM. Archivo de texto para generación de las boletas", "SjUOM", "SjUOM"),
              option("Banco CrediCoop: Generación del/los Archivos Txt para el Pago de Haberes",
                     "SjCrediCoop", "SjCrediCoop"),
              option("Banco Santander: Generación del Archivo Txt para el Pago de Haberes. Formato "
                     "PIRYP",
                     "SjSantander", "SjSantander"),
              option("Banco ICBC: Generación del Archivo Txt Pago a Empleados", "SjICBC", "SjICBC"),
          }))};
}

// The first three options need an open company. Selecciona Otra Empresa carries no flag, so it can
// run with no company open, and it dispatches to the SelEmp opener.
MenuGroup empresa() {
  return {"Empresa",
          {
              ofCompany(option("Datos de la Empresa", "SjParam", "SjParam")),
              ofCompany(option("Parametrización del Comprobante de Licencia", "SjParamRcLic",
                               "SjParamRcLic")),
              ofCompany(option("Conexión con Contabilidad", "SjContabilidad", "SjContabilidad")),
              option("Selecciona Otra Empresa", "SelEmp"),
          }};
}

MenuGroup tutoriales() {
  // This ¿Como Empezar? has no permission point, unlike the one ayudaGroup can add.
  std::vector<MenuItem> items = {
      option("¿Como Empezar?", "ComoEmpezar"),
      separator(),
      header("Videos (Videos Tutoriales en YouTube)"),
  };
  for (const char* c :
       {"Ejemplo de como crear una Empresa", "Ejemplo de carga de Tablas y Legajos",
        "Ejemplo de crear/modificar un Concepto y sus Formulas",
        "Ejemplo de carga de una Liquidación e Impresión de Recibos",
        "Ejemplo de Impresión del Libro Ley",
        "Ejemplo de Exportar al SICOSS y a sudeclaracion on-line",
        "Ejemplo de Exportar a: AFIP Libro de Zevivoz Digital",
        "Como Crear un concepto para Liquidar el Decreto 561/2019", "Concepto Zevivoz",
        "Horas Normales", "Aguinaldo", "Retención Ganancias 4ta Categoría", "Redondeo",
        "Concepto con un Importe Fijo",
        "Concepto Antiguedad utilizando Tabla de Valores por Escala",
        "Funciones ImporteConcepto y SumaImporteConceptos",
        "Funciones Si, ExisteConcepto y CantidadConcepto"}) {
    items.push_back(video(c));
  }
  // The group ends with an EndGroup row after the last video, and completeMenu later appends the
  // common videos after it.
  items.push_back(endGroup());
  return {"Tutoriales", indented(std::move(items))};
}

}  // namespace

// The groups in display order, built fresh on each call. Herramientas and Ayuda are not included
// here; completeMenu appends them.
std::vector<MenuGroup> menuGroups() {
  return {frecuentes(), archivos(), tablasFijas(), tablasGcias(), tablasSicoss(), tablasMiSimp(),
          reportes(),   importar(), exportar(),    empresa(),     tutoriales()};
}

// A header followed by the common videos, already indented, for completeMenu to append to
// Tutoriales.
std::vector<MenuItem> commonVideoItems() {
  std::vector<MenuItem> items = {
      header("Videos Comunes a Todos los Módulos (Videos Tutoriales en YouTube)")};
  for (const char* c :
       {"Ejemplo de Configuración de Usuarios", "Ejemplo de como generar consultas SQL",
        "Ejemplo del Generador de Reportes",
        "Organización de Empresas en solapas: Activas, No Activas, Empresas de "
        "Ejemplo",
        "Ejemplo de una Búsqueda", "Ejemplo de Selección en el Ingreso de Datos",
        "Ejemplo de como traer datos desde otra empresa",
        "Ejemplo de cómo Seleccionar, Catalogar empresas"}) {
    items.push_back(video(c));
  }
  return indented(std::move(items));
}

// Calculadora and Calendario have no permission point and dispatch to the default openers the main
// window registers.
MenuGroup herramientasGroup() {
  return {"Herramientas",
          {
              option("Configuración General", "ConfigGral", "ConfigGral"),
              ofCompany(option("Configuración Empresa", "ConfigEmpr", "ConfigEmpr")),
              ofCompany(option("Verifica Estructura de las Bases de Datos", "SqlVerifStruct",
                               "SqlVerifStruct")),
              option("Calculadora", "Calculadora"),
              option("Calendario", "Calendario"),
              // The queries and the reports are kept at the data root; they read the company's
              // tables.
              ofCompany(option("Consultas SQL", "TSql", "TSql")),
              ofCompany(option("Generador de Reportes", "TReporter", "TReporter")),
              option("Cambio de Usuario", "Acceso", "Acceso"),
          }};
}

// Acerca de always comes first, and ¿Como Empezar? follows only when requested. Each entry in the
// table below uses its id as its permission point too.
MenuGroup ayudaGroup(bool withComoEmpezar) {
  MenuGroup group{"Ayuda", {option("Acerca de", "AcercaDe")}};
  if (withComoEmpezar)
    group.items.push_back(option("¿Como Empezar?", "ComoEmpezar", "ComoEmpezar"));
  const std::pair<const char*, const char*> kItems[] = {
      {"Manual del Aplicativo", "ManualSoftware"},
      {"Utilidades y características comunes a todos los Aplicativos", "ManualUtilidades"},
      {"Registro de Errores del Aplicativo", "RegistroErrores"},
      {"Registro de Errores Global", "ErroresGlobal"},
      {"Registro de Errores del Motor de Bases de Datos", "RegistroErroresSQL"},
      {"Registro de Errores Global del Motor de Bases de Datos", "RegistroErroresSQLGlobal"},
      {"Registro de Cambios Introducidos al Aplicativo por Fecha", "Cambios"},
      {"Registro de Cambios Comunes a todos los Aplicativos por Fecha", "CambiosComunes"},
  };
  for (const auto& [caption, point] : kItems) group.items.push_back(option(caption, point, point));
  return group;
}

void completeMenu(std::vector<MenuGroup>& groups, bool withComoEmpezar) {
  for (MenuGroup& g : groups) {
    // Only the first group captioned exactly "Tutoriales" gets the common videos; when there is no
    // such group they are not added anywhere.
    if (g.caption != "Tutoriales") continue;
    for (MenuItem& item : commonVideoItems()) g.items.push_back(std::move(item));
    break;
  }
  // Herramientas and Ayuda are appended last on every call, so each call adds another copy of
  // both.
  groups.push_back(herramientasGroup());
  groups.push_back(ayudaGroup(withComoEmpezar));
}

}  // namespace rd
