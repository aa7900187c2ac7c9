// Saves the pictures of the period window's two pages and of the receipt window with its lines,
// on a fresh company with one stored period of three employees, at the size of the screen given
// (by default the program's own guess of a work area, 1366 x 728):
//   rd_run_windows_screenshots HEADER.png RECEIPTS.png RECEIPT.png [WIDTHxHEIGHT]
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/app/app_gral.h"
#include "data/declarations/company_schema.h"
#include "data/sql/sql.h"
#include "kit/grab/grab.h"
#include "kit/gui/gui.h"
#include "kit/ui/scripted_ui.h"
#include "payroll/run/windows/sj01.h"
#include "support/sample_company.h"
#include "support/temp_dir.h"

namespace {

// Inserts one concept with period 2, class 1 and IndRec 1; `infTot` and the formula text are
// stored as given.
void concepto(double cod, const char* nom, double tipCon, const char* formula, bool infTot) {
  rd::SQLINSERT("TConce", rd::Row{{"Cod", cod},
                                  {"Nom", nom},
                                  {"TipCon", tipCon},
                                  {"Period", 2},
                                  {"Clase", 1},
                                  {"IndRec", 1},
                                  {"InfTot", infTot},
                                  {"Formula", formula}});
}

// Fills the sample company with six concepts, one category, one section and stored period 1 with
// three employees. Each employee gets a receipt, five concept lines and a situation row for "2024
// 5". Employee 12 also gets a line for concept 150 with an amount, so one receipt has six lines.
void empresa() {
  concepto(1, "Sueldo Básico", 1, "BASICO / 30 * DIASTRABMES", false);
  concepto(100, "Presentismo", 1, "TOTSUJRET * 0.0833", false);
  // The only concept inserted with `infTot` true; its line for employee 12 is added after the
  // loop.
  concepto(150, "Horas Extra 50%", 1, "IMPORTE", true);
  concepto(200, "Jubilación", 4, "TOTSUJRET * 0.11", false);
  concepto(210, "Ley 19.032", 4, "TOTSUJRET * 0.03", false);
  concepto(220, "Obra Social", 4, "TOTSUJRET * 0.03", false);
  rd::SQLINSERT("TCat", rd::Row{{"Cod", 1}, {"Nom", "Administrativo A"}});
  rd::SQLINSERT("TSec", rd::Row{{"Cod", 1}, {"Nom", "Administración"}});
  const rd::Date ref = rd::Date::fromYmd(2024, 5, 31);
  rd::SQLINSERT("MLiq", rd::Row{{"NroLiq", 1},
                                {"NroLiqLibroLey", 1},
                                {"NomLiq", "Mayo 2024"},
                                {"F_Ref", ref},
                                {"F_Pago", rd::Date::fromYmd(2024, 6, 4)},
                                {"Per_Liq", 3},
                                {"Per_Pago", "Mayo 2024"}});
  const struct {
    int cod;
    const char* nom;
    double basico;
    const char* cuil;
  } empleados[] = {{12, "Gomez Juan Carlos", 850000, "20-12345678-6"},
                   {15, "Fernandez Maria Laura", 920000, "27-23456789-4"},
                   {21, "Sosa Pedro", 780000, "20-34567890-1"}};
  // Receipt numbers follow the array order: employee 12 gets 1, 15 gets 2 and 21 gets 3.
  int recibo = 1;
  for (const auto& e : empleados) {
    rd::SQLINSERT("Temple", rd::Row{{"Cod", e.cod},
                                    {"Nom", e.nom},
                                    {"MJ", "M"},
                                    {"Basico", e.basico},
                                    {"Cat", 1},
                                    {"Sec", 1},
                                    {"CodSitu", 1},
                                    {"CUIL", e.cuil},
                                    {"F_Ing", rd::Date::fromYmd(2019, 8, 1)},
                                    {"F_Rec", rd::Date::fromYmd(2019, 8, 1)}});
    rd::SQLINSERT("MRec", rd::Row{{"NroLiq", 1},
                                  {"F_Ref", ref},
                                  {"Legajo", e.cod},
                                  {"Basico", e.basico},
                                  {"Cat", 1},
                                  {"Sec", 1},
                                  {"CodSitu", 1},
                                  {"Nro_Rec", recibo++}});
    // These lines name only the concept; no amount is stored for them.
    for (double c : {1, 100, 200, 210, 220})
      rd::SQLINSERT("MRec2", rd::Row{{"NroLiq", 1}, {"Legajo", e.cod}, {"Concep", c}});
    rd::SQLINSERT("MSitRev", rd::Row{{"Periodo", "2024 5"},
                                     {"Legajo", e.cod},
                                     {"DiasTra", 30},
                                     {"SitRev1", " 1"},
                                     {"IniRev1", " 1"}});
  }
  rd::SQLINSERT("MRec2",
                rd::Row{{"NroLiq", 1}, {"Legajo", 12}, {"Concep", 150}, {"Import", 45200}});
}

// Posts `action` with a delay of 300 to `kit::post`. Pending events are handled first, so a window
// that has just opened is drawn before `action` reads or grabs it.
void despues(std::function<void()> action) {
  kit::post(
      [action] {
        kit::processEventsTakingInput();
        action();
      },
      300);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "uso: %s DATOS.png RECIBOS.png RECIBO.png [ANCHOxALTO]\n", argv[0]);
    return 2;
  }
  // Paths are made absolute before the GUI starts and the temporary company opens, so each name
  // points at the file meant from the launching directory.
  const std::string headerPng = std::filesystem::absolute(argv[1]).string();
  const std::string receiptsPng = std::filesystem::absolute(argv[2]).string();
  const std::string receiptPng = std::filesystem::absolute(argv[3]).string();
  kit::startGui(argc, argv);
  kit::ScriptedUi ui;
  rdtest::TempDir root;
  if (!rdtest::openSampleCompany(root)) return 1;
  rd::oApp().nOrdenRec = 2;
  // Both numbers must parse: "1280x1024" sets 1280 and 1024, while "1280" scans one value and
  // exits with 2. With no fourth argument, the app's own size stays.
  if (argc > 4 && std::sscanf(argv[4], "%dx%d", &rd::oApp().nWidth, &rd::oApp().nHeight) != 2) {
    std::fprintf(stderr, "tamaño no válido: %s\n", argv[4]);
    return 2;
  }
  empresa();
  // Each grab sets one flag, and the exit code depends on all three.
  bool saved[3] = {false, false, false};
  rd::Sj01 t;
  // The callbacks are posted before `t.New(true)` and run while it shows the browse. The outer one
  // opens period 1 with MODIF. The inner one, posted before that click, runs in the period window.
  // Releasing each window lets the call that opened it return.
  despues([&] {
    despues([&] {
      const std::string win = t.cFormDatos;
      // Receipts are recalculated before the first grab, so the pictures show the evaluated
      // receipts.
      t.ReLiquidaRecibos();
      saved[0] = kit::grabWindow(win, headerPng);
      kit::setValue(win, "Tab_1", 2);
      // Lets page 2 draw before it is grabbed.
      kit::processEventsTakingInput();
      saved[1] = kit::grabWindow(win, receiptsPng);
      kit::setValue(win, "Grid_1", 1);
      // Posted before `t.Recibo()`, so it runs once the receipt window has opened; it picks row 3
      // of the lines grid and grabs the window.
      despues([&] {
        kit::setValue("Form_Recibo", "Grid_2", 3);
        kit::processEventsTakingInput();
        saved[2] = kit::grabWindow("Form_Recibo", receiptPng);
        kit::release("Form_Recibo");
      });
      t.Recibo();
      kit::release(win);
    });
    kit::setValue(t.oForm, "oBrowse", 1);
    kit::doMethod(t.oForm, "MODIF", "Click");
    // Closing the browse lets `t.New(true)` return, after which the flags are checked.
    kit::release(t.oForm);
  });
  t.New(true);
  // Returns 0 only when all three pictures were saved and 1 otherwise; usage and size errors
  // return 2 earlier.
  const bool ok = saved[0] && saved[1] && saved[2];
  if (!ok) std::fprintf(stderr, "no se pudieron guardar las imágenes\n");
  return ok ? 0 : 1;
}
