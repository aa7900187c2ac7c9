// Saves the pictures of the employee window's first page and of the company parameters' drawn
// receipt page, on a fresh company:
//   rd_employees_screenshots EMPLOYEE.png PARAMETERS.png
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/app/app_gral.h"
#include "data/declarations/company_schema.h"
#include "data/sql/sql.h"
#include "kit/grab/grab.h"
#include "kit/gui/gui.h"
#include "kit/ui/scripted_ui.h"
#include "payroll/employees/temple.h"
#include "shell/params/sj_param.h"
#include "support/sample_company.h"
#include "support/temp_dir.h"

int main(int argc, char** argv) {
  // Needs both output paths. The exit code is 2 on wrong usage, 1 when the sample company does not
  // open or either picture is not saved, and 0 when both are saved.
  if (argc < 3) {
    std::fprintf(stderr, "uso: %s EMPLEADO.png PARAMETROS.png\n", argv[0]);
    return 2;
  }
  // Both paths are made absolute at once, against the directory the program was started in, before
  // the GUI or the company is set up.
  const std::string employeePng = std::filesystem::absolute(argv[1]).string();
  const std::string paramsPng = std::filesystem::absolute(argv[2]).string();
  kit::startGui(argc, argv);
  kit::ScriptedUi ui;
  rdtest::TempDir root;
  if (!rdtest::openSampleCompany(root)) return 1;
  // These rows are what the employee window reads: branch 1's address and activity, and employee
  // 12, whose data window is the one pictured.
  rd::SQLINSERT("DomExp", rd::Row{{"Suc", 1}, {"Dom", "Planta"}});
  rd::SQLINSERT("ActDom", rd::Row{{"Suc", 1}, {"CodActDom", 11111}});
  rd::SQLINSERT("Temple", rd::Row{{"Cod", 12},
                                  {"Nom", "Gomez Juan Carlos"},
                                  {"Dom", "Libertad 1234"},
                                  {"CUIL", "20-12345678-6"},
                                  {"NroDoc", "12345678"},
                                  {"Sexo", "M"},
                                  {"F_Nac", rd::Date::fromYmd(1981, 1, 20)}});
  bool employeeSaved = false, paramsSaved = false;
  rd::Temple t;
  // Queued before t.New(true), it runs 300 ms later inside that call. The inner step is posted
  // before the MODIF click, because the click returns only after the data window is released; that
  // step grabs the window once it is drawn.
  kit::post(
      [&] {
        kit::processEventsTakingInput();
        kit::post(
            [&] {
              kit::processEventsTakingInput();
              employeeSaved = kit::grabWindow(t.cFormDatos, employeePng);
              kit::release(t.cFormDatos);
            },
            300);
        kit::setValue(t.oForm, "oBrowse", 1);
        kit::doMethod(t.oForm, "MODIF", "Click");
        // Releasing the browse lets t.New(true) return, so the parameters window is opened only
        // after the employee picture is taken.
        kit::release(t.oForm);
      },
      300);
  t.New(true);
  rd::SjParam p;
  kit::post(
      [&] {
        kit::processEventsTakingInput();
        // Switches to page 3 and lets events run, so the grab shows that page drawn rather than
        // the page the window opened on.
        kit::setValue(rd::SjParam::kWindow, "Tab_1", 3);
        kit::processEventsTakingInput();
        paramsSaved = kit::grabWindow(rd::SjParam::kWindow, paramsPng);
        kit::release(rd::SjParam::kWindow);
      },
      300);
  p.New(false, 3);
  // Only a false grab result counts as failure; the message goes to stderr and the exit code is 1.
  if (!employeeSaved || !paramsSaved) std::fprintf(stderr, "no se pudieron guardar las imágenes\n");
  return employeeSaved && paramsSaved ? 0 : 1;
}
