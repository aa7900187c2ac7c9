// The program's long messages (about 150 characters and more), each in the box it is shown in,
// on the screens a clerk has: the whole text shows, so a question is read before it is answered,
// and the box with its buttons stays on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/app/app_gral.h"
#include "exports/banks/sj_bancos.h"
#include "exports/sicoss/sj02.h"
#include "forms/base/form_base.h"
#include "forms/base/forms_ui_host.h"
#include "forms/menu/permissions.h"
#include "kit/files/replacing_file.h"
#include "kit/gui/gui.h"
#include "payroll/incometax/tables/annex_iv.h"
#include "payroll/incometax/tablescreens/annex_iv_viewer.h"
#include "shell/companies/backups.h"
#include "support/window_fit.h"

namespace rd {
namespace {

// The boxes of the base form, by the window each one opens.
struct Box {
  // Name of the window the box opens, which open() uses to find and measure it.
  const char* window;
  // Calls the base form method that shows the text. The checks open() queues run while this call
  // is in progress.
  std::function<void(FormBase&, const std::string&)> show;
};
const Box kStop{"oFormMsgStop", [](FormBase& f, const std::string& t) { f.xMsgStop(t); }};
const Box kInfo{"oFormMsgInfo", [](FormBase& f, const std::string& t) { f.xMsgInfo(t); }};
// The 800x600 variants open the same windows as their plain ones, so they are found and measured
// under those names.
const Box kInfo800{"oFormMsgInfo", [](FormBase& f, const std::string& t) { f.xMsgInfo800x600(t); }};
const Box kYesNo{"oFormMsgYesNo", [](FormBase& f, const std::string& t) { f.xMsgYesNo(t); }};
const Box kYesNo800{"oFormMsgYesNo",
                    [](FormBase& f, const std::string& t) { f.xMsgYesNo800x600(t); }};

// One message to check. `where` labels its faults, `box` refers to one of the namespace-level
// constants above, which outlive every test, and `text` is the message with its parts filled in.
struct LongMessage {
  const char* where;
  const Box& box;
  std::string text;
};

// The data root, company and people the texts are filled in with.
const std::string br = "\n";
// kCompany is the root plus the CUIT folder. Messages about the company's database use kCompany +
// kCuit + ".db", and SetUp puts the same root, path and CUIT into the app, so built texts and the
// app agree.
const std::string kCuit = "30-71234567-1";
const std::string kRoot = "/home/liquidaciones/RedovorED/";
const std::string kCompany = kRoot + kCuit + "/";

// Every message of the program that reaches about 150 characters with its parts filled in, in
// the box that shows it (the boxes asked for through kit::ui() are the base form's stop,
// information and question boxes).
std::vector<LongMessage> longMessages() {
  // Filled in by the income tax lookup for this amount and date. Whatever it writes is the text
  // the box shows.
  std::string anexoIV;
  BUSCA_RG5008ANEXOIV(2500000, Date::fromYmd(2023, 3, 31), &anexoIV);
  // Five employees without C.U.I.L., each appended after a newline so the message lists one per
  // line.
  const char* const sinCuil[] = {"Legajo 12 - GONZALEZ MARIA FERNANDA", "Legajo 31 - PEREZ JUAN",
                                 "Legajo 47 - FERNANDEZ CASTRO JOSE LUIS",
                                 "Legajo 58 - DI LORENZO ANA", "Legajo 60 - RIOS EVA"};
  std::string sinCuilList, excedidos, libDig;
  for (const char* s : sinCuil) sinCuilList += br + s;
  // One employee with four amounts too large for their fields, one line each. The same list serves
  // the SICOSS and the exports messages.
  for (const char* s : {"Remuneración Total", "Remuneración Imponible 1",
                        "Remuneración Imponible 2", "Remuneración Imponible 4"})
    excedidos += br + "Legajo 7 (C.U.I.L. 20-22222222-3): " + s;
  // Three faults of two employees, one per line, appended to the digital book message.
  libDig = br + "Legajo 3 (C.U.I.L. 20222222223): no tiene fecha de pago" + br +
           "Legajo 9 (C.U.I.L. 27333333334): Importe de la Remuneración Bruta negativo (-1520.5)" +
           br + "Legajo 9 (C.U.I.L. 27333333334): Importe neto negativo (-1520.5)";
  const std::string cancelMsg =
      "La Liquidación no se tiene en cuenta para Ganancias. Si debe formar parte del cálculo de "
      "ganancias ingrese a la solapa 1.-Datos Generales y tilde: Tener en cuenta a la liquidación "
      "para el cálculo de Ganancias";
  // Shared by the damaged table message and the unopened DBF message.
  const std::string aperturaDB =
      "Por favor, cierre los aplicativos en todas las PCs de la red local." + br +
      "También cierre los módulos de Tescalo que pudieren estar abiertos en esta PC.";
  // Built anew on each call, so the test gets fresh texts for each screen size.
  return {
      {"SICOSS: los conceptos sin campos marcados", kYesNo, Sj02::AvisoRemuneracionesEnCero()},
      {"RG 5008. Anexo IV: el archivo que falta", kStop, faltaAnexoIV("RG5008AnexoIV20221101.csv")},
      {"Ganancias: el Anexo IV que falta", kStop, anexoIV},
      {"Ganancias: la liquidación fuera del cálculo", kInfo, cancelMsg},
      {"miSimplificación: la confirmación pendiente", kYesNo,
       "Luego de Importar los datos en miSimplificacion debe confirmar esta exportación con la "
       "Fecha, Nº y Nº Verificador, esta información la tomará al generar la presentación en el "
       "aplicativo miSimplificacion"},
      {"Libro de Zevivoz Digital: sin número de liquidación", kStop,
       "Las liquidaciones ingresadas no poseen N° de Liquidación Libro Ley Digital." + br + br +
           "Ingrese al menu Frecuentes - liquidaciones, Solapa 1.-Datos Generales y complete el "
           "campo N° Liquidación Libro Ley Digital"},
      {"Libro de Zevivoz Digital: datos que el diseño no admite", kStop,
       "El archivo no se graba: el diseño de AFIP no admite estos datos." + libDig},
      {"Archivo PDF sin programa que lo abra", kYesNo,
       "No se pudo abrir el archivo PDF: el escritorio no tiene un programa asociado a los "
       "archivos PDF o no pudo iniciarlo.\nEl archivo está en:\n/tmp/rdpdf-Kq3xZt/Recibos de "
       "Zevivoz 20240630 1532.pdf\n\n¿ Desea guardar una copia en otra carpeta ?"},
      {"U.A.T.R.E.: sin domicilios de explotación", kInfo,
       "Debe ingresar los Domicilios de Explotación (Archivos - Domicilios de Explotación) y "
       "luego asignarlos a los legajos: (Archivos - Empleados y Familiares, solapa 2.-Relación "
       "Laboral)"},
      {"Descomprime Empresa: la pregunta", kYesNo800,
       "Descomprime la Empresa Correspondiente al CUIT: " + kCuit + br + br +
           "A continuación deberá seleccionar el archivo .zip en el cual se encuentra la empresa" +
           br + br + br + "Nota: El archivo será protegido por contraseña." + br + br},
      {"Descomprime Empresa: hecho", kInfo800,
       "Se descomprimió la Carpeta del CUIT: " + kCuit + br + br +
           "En la siguiente ubicación:" + br + "/home/liquidaciones/Kx_EmpresaDescomprimida/" +
           kCuit + "/" + br + br + "Deberá copiarla manualmente a la carpeta: RedovorEd" + br + br +
           "***Nota: Al copiar la empresa a la carpeta RedovorEd reemplazará los datos existentes "
           "por los de la copia. Por tal motivo, tal procedimiento no se encuentra automatizado, "
           "debe ser realizado MANUALMENTE por el Usuario ***"},
      {"Descomprime Empresa: la carpeta anterior que no volvió a su lugar", kStop,
       "No se pudo descomprimir el Archivo:" + br + kRoot + "Redizad i Dadudeza " + kCuit + ".Zip" +
           br +
           "No se descomprimió nada, y la carpeta descomprimida antes no pudo volver a su lugar:" +
           br + "/home/liquidaciones/Kx_EmpresaDescomprimida/" + kCuit + "/" + br +
           "No tiene permiso de escritura en esa ubicación." + br + "Quedó con el nombre:" + br +
           kit::temporaryBeside("/home/liquidaciones/Kx_EmpresaDescomprimida/" + kCuit +
                                ".anterior")
               .string() +
           br +
           "El programa intentará ponerla de nuevo en su lugar al iniciar y al descomprimir otra "
           "vez."},
      {"Comprime Empresa: la pregunta", kYesNo800,
       "Comprime la Carpeta de la Empresa Correspondiente al CUIT: " + kCuit + br + br +
           "El Archivo Zip Generado se guardará en la carpeta seleccionada por el Usuario" + br +
           br +
           "Luego Podrá enviarse MANUALMENTE por email, a la nube, etc, para ser incorporado a "
           "otro Usario del Sistema" +
           br + br + "Nota: El archivo será protegido por contraseña." + br + br},
      {"Copia de Seguridad: la advertencia", kInfo800, TEXTOADVERTENCIA("Copia de Seguridad")},
      {"Nueva empresa: copiar de una empresa sin actualizar", kStop,
       "No es posible copiar datos desde la Empresa Seleccionada." + br + br +
           "Ingrese a la Empresa desde la cual quiere traer datos para que el sistema actualice el "
           "formato de las bases de datos"},
      {"Traer Datos: de una empresa sin actualizar", kInfo,
       "No es posible traer datos desde la Empresa Seleccionada." + br + br +
           "Ingrese a la Empresa desde la cual quiere traer datos para que el sistema actualice el "
           "formato de las bases de datos"},
      {"Nueva empresa: los datos adicionales", kStop,
       "Una vez creada la Empresa, ingrese a la misma y accesa a Adicionales - Datos de la "
       "Empresa. Esta funcionalidad no está disponible en el momento de crear nuevas Empresas"},
      {"Empresa migrada", kInfo,
       "La Empresa: " + kCuit + " se ha migrado correctamente" + br +
           "Para completar la operación el software se cerrará." + br +
           "Ingrese nuevamente y la empresa estará disponible para su uso"},
      {"Empresa creada", kInfo,
       "La Empresa: " + kCuit + " se ha creado correctamente" + br +
           "Para completar la operación el software se cerrará." + br +
           "Ingrese nuevamente y la empresa estará disponible para su uso"},
      {"Empresa creada sin algunas tablas", kStop,
       "La Empresa: " + kCuit + " se ha creado correctamente" + br +
           "No se copiaron desde la Empresa Seleccionada estas tablas (ingrese sus datos en la "
           "nueva empresa):" +
           br + "TCat: sus columnas no son las de esta versión del sistema" + br +
           "TTablas: no se pudo leer en la Empresa Seleccionada" + br +
           "Para completar la operación el software se cerrará." + br +
           "Ingrese nuevamente y la empresa estará disponible para su uso"},
      {"Empresas por migrar", kInfo800,
       "Es necesario migrar las bases de datos a SQL de alguna ó algunas empresas" + br + br +
           "Revise las solapas de empresas activas y no activas y localice el texto:" + br + br +
           "***INGRESE A LA EMPRESA PARA PROCEDER A MIGRAR LAS BASES DE DATOS***" + br + br +
           "Ingresando a esas empresas el software realizará el procedimento de migración."},
      {"Calculadora que falta", kInfo,
       "No hay una calculadora de escritorio instalada en este equipo." + br +
           "Instale una (por ejemplo gnome-calculator, kcalc o galculator) para usar esta "
           "opción."},
      {"Banco CrediCoop: la explicación", kInfo800, SjCrediCoop::kExplicacion},
      {"Banco ICBC: la explicación", kInfo800, SjICBC::kExplicacion},
      {"Banco Santander: la explicación", kInfo800, SjSantander::kExplicacion},
      {"Liquidación: las licencias del período", kYesNo,
       "Toma los datos de las licencias ingresadas en Empleados, solapa 4.-Licencias ?\n"
       "Se tomarán las licencias teniendo que la fecha de inicio esté en el mismo período que el "
       "de la fecha de referencia de la liquidación"},
      {"Liquidación que no se guardó", kInfo,
       "No se pudo guardar la liquidación: la base de datos no admite escrituras (el archivo es "
       "de solo lectura o no hay permiso para escribirlo). No se grabó ningún dato y los recibos "
       "siguen en pantalla sin guardar, como estaban liquidados. Intente nuevamente una vez "
       "resuelto ese problema."},
      {"Recibo dibujado: los valores por defecto", kYesNo,
       "¿Carga los valores por defecto para el recibo dibujado con orientación Horizontal ?" + br +
           "Si confirma, la configuración del recibo configurada por el usuario serán "
           "remplazados con los valores que asigna originalmente el software"},
      {"Liquidación: concepto de otra periodicidad", kInfo,
       "El concepto: 60-Gratificación Extraordinaria por Productividad Anual No se agregará a "
       "los recibos. La Periodicidad del mismo no coincide con el periodo a liquidar"},
      {"Licencia con un concepto que no es de licencia", kStop,
       "Debe ingresar un concepto cuyo indicador de recibo sea alguno de los de la siquiente "
       "lista:\n\n.Vacaciones\n.Maternidad\n.Licencia"},
      {"SICOSS: empleados sin C.U.I.L.", kInfo,
       "Los siguientes empleados no tienen C.U.I.L. y no se incluyen en el archivo:" + sinCuilList},
      {"SICOSS: importes que no caben", kInfo,
       "Los siguientes importes no caben en su campo y se graban con asteriscos:" + excedidos},
      {"Exportaciones: valores que no caben", kInfo,
       "Los siguientes valores no caben en su campo: los importes se graban con asteriscos y los "
       "códigos con sus primeros dígitos:" +
           excedidos},
      {"Error del motor SQL", kStop,
       "Error al grabar en la base de datos: " + br +
           "Error devuelto por el motor SQL: 19 : UNIQUE constraint failed: MRec2.NroLiq, "
           "MRec2.Legajo, MRec2.Concep" +
           br + kCompany + kCuit + ".db" + br + "Path: " + kCompany + br + "Path Raiz: " + kRoot +
           br + "CUIT: " + kCuit + br + br + "Tabla: MRec2" + br + br + "Texto en SQL: " + br +
           "INSERT INTO MRec2 (NroLiq, Legajo, Concep, Cant, ValUni, Suj_Ret, Sal_Fam, Hab_Exe, "
           "Retenc, Puente, Redond, Detalle) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"},
      {"Error del programa, con sus llamadas", kStop,
       "Error BASE/1081  Argument error: +" + br + br +
           "Llamada Desde: SJ01:LIQFORMULAS(412)\r\nLlamada Desde: SJ01:RELIQUIDA(388)\r\n"
           "Llamada Desde: SJ01:SJACCIONES(201)\r\nLlamada Desde: FORMBASE:BTN_HORIZ(77)\r\n"
           "Llamada Desde: KXACTIVATE(35)\r\nLlamada Desde: MENUBOTONES_EJECUTA(119)\r\n"},
      {"Base de datos que no se abre", kStop,
       "No se puede abrir la Base de Datos:" + br + kCompany + kCuit + ".db" + br +
           "No se pudo abrir ni crear un archivo de la base de datos." + br +
           "Verifique que la carpeta exista y que tenga permiso de escritura en ella."},
      {"Copia de seguridad de una base que no se hizo", kStop,
       "No se pudo realizar la copia de seguridad de la Base de Datos:" + br + kCompany + kCuit +
           ".db" + br + "La base de datos está dañada." + br + "La copia anterior se conserva."},
      {"Tabla dañada", kInfo,
       "La Base de Datos de la tabla: MRec2" + br + "Está dañada" + br +
           "No se graban cambios en ella." + br + aperturaDB},
      {"Migración: tabla DBF que no se abre", kInfo,
       "No es posible abrir la Base de Datos:" + br + kCompany + "TEMPLE.DBF" + br + br +
           aperturaDB},
      {"Permisos: base de usuarios dañada", kStop, std::string(kSinPermiso) + br + kUsuariosDanada},
      {"Carpeta de datos de solo lectura", kStop,
       "La carpeta de datos es de solo lectura:\n" + kRoot +
           "\nEl programa necesita guardar en ella sus bases de datos y su configuración."
           "\nIndique una carpeta en la que tenga permiso de escritura."},
  };
}

// What a box showed of its message.
struct Seen {
  // Descriptions from fitFaults of how the box fails to fit the screen; empty when it fits.
  std::vector<std::string> faults;
  // True only when the label's text height is no more than its height and it shows no scroll bar.
  bool whole = false;
};

class LongMessageTest : public ::testing::Test {
 protected:
  // Starts the GUI and saves every app field the test changes. Sounds are turned off, and the
  // root, company path and CUIT are set to the constants the messages are built with.
  void SetUp() override {
    kit::startGui();
    AppGral& app = oApp();
    // Width and height are saved here too, since the test sets them for each screen size.
    saved_ = {app.lSonidos, app.PathRaiz, app.Path, app.Cuit, app.nWidth, app.nHeight};
    app.lSonidos = false;
    app.PathRaiz = kRoot;
    app.Path = kCompany;
    app.Cuit = kCuit;
  }
  // Releases any window a failing check left open, then puts back every saved field.
  void TearDown() override {
    for (const std::string& w : kit::windowNames()) kit::release(w);
    AppGral& app = oApp();
    std::tie(app.lSonidos, app.PathRaiz, app.Path, app.Cuit, app.nWidth, app.nHeight) =
        std::tie(saved_.sounds, saved_.root, saved_.path, saved_.cuit, saved_.width, saved_.height);
  }

  // Opens the message in its box and looks at the box before closing it.
  Seen open(const LongMessage& m, rdtest::ScreenSize screen) {
    Seen seen;
    const std::string win = m.box.window;
    // Queued before show() is called, because show() does not return while the box is up. The step
    // first processes pending events so the box is laid out, then measures it against `screen`,
    // then releases it, which lets show() return.
    kit::post([&] {
      kit::processEventsTakingInput();
      seen.faults = rdtest::fitFaults(win, screen);
      seen.whole = kit::getProperty(win, "L_Mensaje", "TextHeight").number() <=
                       kit::getProperty(win, "L_Mensaje", "Height").number() &&
                   !kit::getProperty(win, "L_Mensaje", "ScrollBar").logical();
      kit::release(win);
    });
    // A fresh base form for each message, whose box method shows it.
    FormBase f;
    m.box.show(f, m.text);
    return seen;
  }

  FormsUiHost ownBoxes_;
  // The app fields changed by SetUp and the test, restored by TearDown.
  struct {
    bool sounds;
    std::string root, path, cuit;
    int width, height;
  } saved_{};
};

// Each message is opened at 1366x768 and at 1024x768, with the app's width and height set to that
// screen first. Every fault is collected with its screen and label, so one failure reports them
// all.
TEST_F(LongMessageTest, EveryLongMessageShowsWholeOnTheClerksScreens) {
  std::vector<std::string> faults;
  for (const rdtest::ScreenSize screen : {rdtest::ScreenSize{1366, 768}, {1024, 768}}) {
    oApp().nWidth = screen.width;
    oApp().nHeight = screen.height;
    const std::string at = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    for (const LongMessage& m : longMessages()) {
      const Seen seen = open(m, screen);
      for (const std::string& f : seen.faults) faults.push_back(at + " " + m.where + ": " + f);
      if (!seen.whole) faults.push_back(at + " " + m.where + ": the text does not show whole");
    }
  }
  // listed() joins the collected faults into the failure text.
  EXPECT_TRUE(faults.empty()) << rdtest::listed(faults);
}

}  // namespace
}  // namespace rd
