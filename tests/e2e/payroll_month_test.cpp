// A payroll month taken whole through the windows, as a new user takes it, from an empty data
// root: the first login, a company created and opened, a category and the concepts of a small
// payroll, three employees, the January 2024 period chosen, edited, evaluated and saved, its
// receipts printed and its SICOSS file written, the period reopened, February from the history,
// and the exit with the backup; a later start finds everything. Every amount is worked out by
// hand below and checked where the user sees it and where it is stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/codetables/validity_tables.h"
#include "common/helpers/text.h"
#include "data/sql/sql.h"
#include "e2e/program_walk.h"
#include "e2e/screen_check.h"
#include "exports/export_records.h"
#include "forms/menu/menu.h"
#include "kit/grab/grab.h"
#include "kit/grab/screen_view.h"
#include "kit/gui/gui.h"
#include "payroll/run/model/concept_data.h"
#include "payroll/run/period_load.h"
#include "payroll/run/receipt_store.h"
#include "payroll/run/windows/module.h"
#include "payroll/run/windows/sj01.h"
#include "print/fake_print_system.h"
#include "print/pdf_test_support.h"
#include "print/preview/preview_window.h"
#include "reports/receipts/receipt_printing.h"
#include "shell/companies/company_chooser.h"
#include "shell/exit/exit_dialog.h"
#include "shell/exit/help_windows.h"
#include "shell/login/acceso.h"
#include "shell/mainwindow/main_window.h"
#include "shell/params/sj_param.h"
#include "value/rounding.h"

namespace rd {
namespace {

namespace fs = std::filesystem;
using kit::MsgAnswer;

constexpr const char* kCuit = "30-71234567-1";
constexpr const char* kCompany = "Panadería La Espiga SRL";
constexpr const char* kPassword = "Harina.2024";

struct DropDownSeen {
  std::optional<std::string> first;  // the first item of the drop-down seen open
  bool waiting = true;
};

// While `seen` waits, looks for a drop-down open on the screen and closes it, keeping its first
// item. A drop-down runs its own loop until it closes: it is read from inside that loop.
void lookAtDropDown(std::shared_ptr<DropDownSeen> seen) {
  kit::post(
      [seen] {
        if (!seen->waiting) return;
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
          seen->first =
              menu->actions().empty() ? "" : menu->actions().front()->text().toStdString();
          menu->close();
          return;
        }
        lookAtDropDown(seen);
      },
      20);
}

class PayrollMonthTest : public ProgramWalkTest {
 protected:
  void SetUp() override {
    ProgramWalkTest::SetUp();
    // The periods window as the menu opens it, kept at hand for the steps that the receipt
    // pages of the period window will take over (lines entered, receipts printed).
    registerMenuOption("Sj01", [this](const std::string&) {
      Sj01 t;
      period = &t;
      t.New(true);
      period = nullptr;
    });
    answers.answerWhen("¿¿¿ Guarda Las Modificaciones Realizadas a La Liquidacion ???",
                       MsgAnswer::Yes);
    answers.answerWhen("¿ Confirma el proceso de: Copia de Seguridad ?", MsgAnswer::Yes);
  }
  void TearDown() override {
    registerPayrollRunWindows();
    ProgramWalkTest::TearDown();
  }
  void beforeMainWindow() override { installPreviewWindow(); }

  // The login as the user who chose `password`, then the tutorials list closed.
  void logIn(const std::string& password) {
    script.then(kLoginWindow, [password](const std::string&) {
      kit::setValue(kLoginWindow, "Nom", "S");
      kit::setValue(kLoginWindow, "Clave", password);
      kit::sendKey(kLoginWindow, "Confirma", "Enter");
    });
    script.then(kTutorialsWindow,
                [](const std::string&) { kit::sendKey(kTutorialsWindow, "Salir", "Enter"); });
  }
  // The company of the chooser's only row opened.
  void openCompany() {
    script.then(kChooserWindow, [](const std::string&) {
      kit::setValue(kChooserWindow, "Grid_1", 1);
      kit::sendKey(kChooserWindow, "Grid_1", "Enter");
    });
  }
  // Leaves from the main window through the exit dialog, with or without the backup.
  void leave(bool backup) {
    script.then(kMainWindow,
                [](const std::string&) { kit::sendKey(kMainWindow, "Grid_1", "Esc"); });
    script.then(kExitWindow, [backup](const std::string&) {
      kit::setValue(kExitWindow, "CKB_Copia", backup);
      kit::sendKey(kExitWindow, "Salir", "Enter");
    });
  }

  // Chooses a group and an option of the main window's menu, then Enter, as the user does.
  void menu(const std::string& group, const std::string& option) {
    script.then(kMainWindow, [group, option](const std::string&) {
      if (!runMainMenuOption(group, option))
        ADD_FAILURE() << "no menu option " << group << " / " << option;
    });
  }
  // A new row of a table screen: "ALTA" in its browse, `fill` in the data window, F10.
  void addRow(const std::string& browse, const std::string& data,
              std::function<void(const std::string&)> fill, const std::string& box = "Nom") {
    script.then(browse, [](const std::string& w) { kit::doMethod(w, "ALTA", "Click"); });
    script.then(data, [fill, box](const std::string& w) {
      fill(w);
      kit::sendKey(w, box, "F10");
    });
  }

  // A new monthly period from the periods browse: its description (also the payment period),
  // reference and payment dates; F3 chooses every employee offered, whose names go to `offered`.
  void newPeriod(const std::string& name, Date fRef, Date fPago,
                 std::vector<std::string>& offered) {
    menu("Frecuentes", "Liquidaciones");
    script.then("Form_Sj01", [](const std::string& w) { kit::doMethod(w, "ALTA", "Click"); });
    script.then("Form_Sj01_Child", [name, fRef, fPago](const std::string& w) {
      kit::setValue(w, "NomLiq", name);
      kit::setValue(w, "F_Ref", fRef);
      kit::setValue(w, "F_Pago", fPago);
      kit::setValue(w, "Per_Pago", name);
      kit::sendKey(w, "NomLiq", "F3");
    });
    script.then("Form_Sel", [](const std::string& w) { kit::sendKey(w, "Confirma", "Enter"); });
    script.then("Form_SelEmple", [this, &offered](const std::string& w) {
      for (const Row& r : period->aIzquierda) offered.push_back(r.get("Nom").text());
      kit::sendKey(w, "Grid_1", "F2");
      kit::sendKey(w, "Grid_2", "F10");
    });
  }

  // One receipt edited in the receipt window: opened from the receipts page, the days worked
  // typed, each line added through the line dialog (code, and the amount when given), then
  // confirmed.
  void editReceipt(int row, double days, const std::vector<std::pair<double, double>>& lines,
                   const std::string& pictureName = "") {
    script.then("Form_Sj01_Child", [row](const std::string& w) {
      kit::setValue(w, "Tab_1", 2);
      kit::setValue(w, "Grid_1", row);
      kit::sendKey(w, "Grid_1", "Enter");
    });
    script.then("Form_Recibo", [days](const std::string& w) { kit::setValue(w, "DiasTra", days); });
    for (const auto& [concep, importe] : lines) {
      script.then("Form_Recibo", [](const std::string& w) { kit::doMethod(w, "Altas", "Click"); });
      script.then("Form_3", [concep, importe](const std::string& w) {
        kit::setFocus(w, "Concep");
        kit::setValue(w, "Concep", concep);
        kit::sendKey(w, "Concep", "Tab");
        if (importe != 0) kit::setValue(w, "Importe", importe);
        kit::sendKey(w, "Importe", "F10");
        if (kit::windowExists(w)) {
          ADD_FAILURE() << "line " << concep << ": " << kit::getValue(w, "L_Mensajes").text();
          kit::release(w);
        }
      });
    }
    script.then("Form_Recibo", [this, pictureName](const std::string& w) {
      receiptPeriods.push_back(kit::getValue(w, "L_PeriodoDePago").text());
      if (!pictureName.empty()) grab(w, pictureName);
      kit::sendKey(w, "Grid_2", "F10");
    });
  }

  // The first item of the drop-down that Alt and `number` open when typed on the display's
  // keyboard, the drop-down closed again; "" when none opens.
  static std::string dropDownOnScreen(char number) {
    auto seen = std::make_shared<DropDownSeen>();
    lookAtDropDown(seen);
    rdtest::keyOnScreen(std::string("alt+") + number);
    rdtest::waitUntil([&] { return seen->first.has_value(); });
    seen->waiting = false;
    return seen->first.value_or("");
  }

  // With RD_E2E_PICTURES set to a folder, the walk saves the pictures of the README there.
  static std::string picture(const std::string& name) {
    const char* folder = std::getenv("RD_E2E_PICTURES");
    return folder && *folder ? (fs::path(folder) / name).string() : std::string();
  }
  static void grab(const std::string& window, const std::string& name) {
    const std::string file = picture(name);
    if (file.empty()) return;
    kit::processEventsTakingInput();
    EXPECT_TRUE(kit::grabWindow(window, file)) << file;
  }

  Sj01* period = nullptr;
  std::vector<std::string> receiptPeriods;  // the payment period each receipt window showed
  rdtest::AnsweringUi answers;
  rdtest::FakePrintSystem printers;
};

// The payroll of January 2024, worked out by hand. Category 1 pays 720,000.00 a month.
//   1 Sueldo Básico      BASICO * DIASTRABMES / 30 * IIF(HSJORNADA > 0, HSJORNADA / 8, 1)
//   2 Antigüedad         IMPORTECONCEPTO(1) * 0.01 * ANTIGUEDAD   (years at 31-12-2024)
//   3 Presentismo        TOTSUJRET * 0.0833                        (of basic and seniority)
//  60 Gratificación      IMPORTE                                   (once, typed in the receipt)
//  50 Suma no remun.     25000 * DIASTRABMES / 30
// 101 Jubilación         TOTSUJRET * 0.11
// 102 Ley 19.032         TOTSUJRET * 0.03
// 103 Obra Social        TOTSUJRET * 0.03
// 999 Redondeo           up to the next whole peso
struct ExpectedLine {
  double concep;
  double amount;
};
struct ExpectedReceipt {
  double legajo;
  const char* nom;
  const char* cuil;
  double dias;
  std::vector<ExpectedLine> lines;
  double remunerative, exempt, withholdings, net;
};

// 1 Gómez: 5 years, full time, a spouse and a child.
//   720000.00 + 7200000*0.05 = 36000.00; 756000.00 * 0.0833 = 62974.80; remunerative 818974.80
//   11 % 90087.228 -> 90087.23; 3 % 24569.244 -> 24569.24 (twice)
//   818974.80 + 25000.00 - 139225.71 = 704749.09; rounding 0.91; net 704750.00
// 2 Pérez: 2 years, part time (4 of 8 hours): basic 360000.00, seniority 7200.00,
//   367200.00 * 0.0833 = 30587.76; remunerative 397787.76; 43756.6536 -> 43756.65;
//   11933.6328 -> 11933.63 (twice); 397787.76 + 25000.00 - 67623.91 = 355163.85; rounding 0.15
// 3 Rodríguez: 1 year, left on 15-01-2024: 15 days and a bonus of 50000.00 typed in January.
//   basic 360000.00, seniority 3600.00, 363600.00 * 0.0833 = 30287.88; remunerative 443887.88;
//   non-remunerative 12500.00; 48827.6668 -> 48827.67; 13316.6364 -> 13316.64 (twice);
//   443887.88 + 12500.00 - 75460.95 = 380926.93; rounding 0.07
const std::vector<ExpectedReceipt> kJanuary = {
    {1,
     "Gómez Juan Carlos",
     "20-25123456-7",
     30,
     {{1, 720000.00},
      {2, 36000.00},
      {3, 62974.80},
      {50, 25000.00},
      {101, 90087.23},
      {102, 24569.24},
      {103, 24569.24},
      {999, 0.91}},
     818974.80,
     25000.00,
     139225.71,
     704750.00},
    {2,
     "Pérez María Laura",
     "27-30987654-2",
     30,
     {{1, 360000.00},
      {2, 7200.00},
      {3, 30587.76},
      {50, 25000.00},
      {101, 43756.65},
      {102, 11933.63},
      {103, 11933.63},
      {999, 0.15}},
     397787.76,
     25000.00,
     67623.91,
     355164.00},
    {3,
     "Rodríguez Carlos Alberto",
     "20-28456789-8",
     15,
     {{1, 360000.00},
      {2, 3600.00},
      {3, 30287.88},
      {60, 50000.00},
      {50, 12500.00},
      {101, 48827.67},
      {102, 13316.64},
      {103, 13316.64},
      {999, 0.07}},
     443887.88,
     12500.00,
     75460.95,
     380927.00},
};

// The concepts as typed in the concepts screen: code, name, type (position in the list), class
// (1 permanent, 2 once), formula, receipt indicator. Each gets the SICOSS flags of its type and
// indicator from "Valores por Defecto".
struct ConceptInput {
  double cod;
  const char* nom;
  int tipCon;
  int clase;
  const char* formula;
  int indRec = 5;           // receipt indicator: 5 "Común a Todos", 12 non-remunerative
  bool asksAmount = false;  // the receipt asks for its amount
};
const ConceptInput kConcepts[] = {
    {1, "Sueldo Básico", 1, 1, "BASICO * DIASTRABMES / 30 * IIF(HSJORNADA > 0, HSJORNADA / 8, 1)"},
    {2, "Antigüedad", 1, 1, "IMPORTECONCEPTO(1) * 0.01 * ANTIGUEDAD"},
    {3, "Presentismo", 1, 1, "TOTSUJRET * 0.0833"},
    {60, "Gratificación", 1, 2, "IMPORTE", 5, true},
    {50, "Suma no Remunerativa", 3, 1, "25000 * DIASTRABMES / 30", 12},
    {101, "Jubilación", 4, 1, "TOTSUJRET * 0.11"},
    {102, "Ley 19.032", 4, 1, "TOTSUJRET * 0.03"},
    {103, "Obra Social", 4, 1, "TOTSUJRET * 0.03"},
    {999, "Redondeo", 9, 1, "IIF(INT(TOTREC) = TOTREC, 0, INT(TOTREC) + 1 - TOTREC)"},
};

std::string pdfText(const std::string& file) {
  const auto r = rdtest::runCommand("pdftotext -layout '" + file + "' -");
  EXPECT_EQ(r.status, 0) << r.output;
  return r.output;
}

int rebPromPosition(int code) {
  const auto codes = TRebProm().aCodigos();
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (codes[i] == code) return static_cast<int>(i) + 1;
  return 0;
}

// Types a text into a box and leaves it, so that the box's own check runs.
void type(const std::string& w, const std::string& box, const Value& v) {
  kit::setFocus(w, box);
  kit::setValue(w, box, v);
  kit::sendKey(w, box, "Tab");
}

// The amount of each concept line of an employee, from the open period in memory.
std::map<double, double> linesInMemory(PayrollRunState& st, double legajo) {
  std::map<double, double> out;
  for (const auto& l : st.aTmpRec())
    if (l->Legajo == legajo && l->nBaja == 0)
      out[l->Concep] = l->Suj_Ret + l->Sal_Fam + l->Hab_Exe + l->Retenc + l->Redond + l->Puente;
  return out;
}

// F10 in the period window: the period saved, the window closes; a save refused says why.
void saveAndLeave(const std::string& w) {
  kit::sendKey(w, "NomLiq", "F10");
  if (kit::windowExists(w)) ADD_FAILURE() << "not saved: " << kit::getValue(w, "L_Mensajes").text();
}

// An amount as the windows and the receipts show it: "704.750,00".
std::string shown(double amount) {
  const long long cents = std::llround(amount * 100);
  std::string whole = std::to_string(cents / 100);
  // g++ 12 false positive inside std::string, where it inlines a copy of characters.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Warray-bounds"
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, ".");
#pragma GCC diagnostic pop
  const int rest = static_cast<int>(cents % 100);
  return whole + "," + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::map<double, double> expectedLines(const ExpectedReceipt& r) {
  std::map<double, double> out;
  for (const ExpectedLine& l : r.lines) out[l.concep] = l.amount;
  return out;
}

TEST_F(PayrollMonthTest, FromAnEmptyDataRootToADeclaredMonth) {
  const std::string output = dir.str() + "salida/";
  fs::create_directories(output + "recibos");
  fs::create_directories(dir.str() + "copias");

  // 1. First start: the first-run supervisor must choose a password; no company exists yet, so
  // the chooser's "Nueva Empresa" opens the company parameters in their creation mode.
  // On a real display the user and the passwords are typed on its keyboard.
  firstLogIn(kPassword);
  int companiesAtFirst = -1;
  script.then(kChooserWindow, [&](const std::string&) {
    companiesAtFirst = static_cast<int>(oApp().TablaArchivos.size());
    kit::doMethod(kChooserWindow, "AltaEmp", "Click");
  });
  // 2. The company's data typed and saved; the program closes after a creation.
  script.then(SjParam::kWindow, [](const std::string& w) {
    kit::setValue(w, "Razon_Soc", kCompany);
    kit::setValue(w, "Cuit", kCuit);
    kit::setValue(w, "Domic1", "Av. San Martín 1234, Rosario");
    kit::setValue(w, "Domic2", "Av. San Martín 1234, Rosario");
    kit::setValue(w, "Act", "Elaboración de productos de panadería");
    kit::setValue(w, "CKB_SigueNumeracion", true);
    kit::sendKey(w, "Confirma", "Enter");
  });
  ASSERT_TRUE(runProgram());
  EXPECT_EQ(companiesAtFirst, 0);
  EXPECT_NE(answers.textsSince(0).find("La Empresa: " + std::string(kCuit) +
                                       " se ha creado correctamente"),
            std::string::npos)
      << answers.textsSince(0);
  ASSERT_TRUE(fs::exists(dataRoot() + kCuit + "/" + kCuit + ".db"));

  // Second start: the new company opened from the chooser, its name in the caption.
  logIn(kPassword);
  openCompany();
  std::string caption;
  script.then(kMainWindow, [&](const std::string&) {
    caption = kit::getWindowProperty(kMainWindow, "Caption").text();
  });

  // 3. The category and the concepts, each formula checked before it is saved.
  menu("Archivos", "Categorías");
  addRow("Form_TCat", "Form_Tcat_Child", [](const std::string& w) {
    kit::setValue(w, "Nom", "Oficial Panadero");
    kit::setValue(w, "Importe", 720000.00);
  });
  script.then("Form_TCat", [](const std::string& w) { kit::sendKey(w, "oBrowse", "Esc"); });
  menu("Archivos", "Conceptos y Formulas");
  std::vector<std::string> formulaChecks;
  for (const ConceptInput& c : kConcepts) {
    addRow("Form_TConce", "Form_TConce_Child", [&formulaChecks, c](const std::string& w) {
      kit::setValue(w, "Cod", c.cod);
      kit::setValue(w, "Nom", std::string(c.nom));
      kit::setValue(w, "TipCon", c.tipCon);
      kit::setValue(w, "Clase", c.clase);
      kit::setValue(w, "IndRec", c.indRec);
      kit::doMethod(w, "PorDefecto", "Click");
      if (c.asksAmount) kit::setValue(w, "InfTot", true);
      kit::setValue(w, "ED_Formula", std::string(c.formula));
      kit::doMethod(w, "Chequea", "Click");
      formulaChecks.push_back(kit::getValue(w, "L_Mensajes").text());
    });
  }
  script.then("Form_TConce", [](const std::string& w) { kit::sendKey(w, "oBrowse", "Esc"); });

  // The employee window asks for a work site with its activity first, from the activities that
  // come with the program.
  menu("Archivos", "Domicilios de Explotación");
  std::string activityName;
  addRow(
      "Form_DomExp", "Form_DomExp_Child",
      [&activityName](const std::string& w) {
        kit::setValue(w, "Dom", std::string("Av. San Martín 1234"));
        kit::setValue(w, "CP", std::string("2000"));
        kit::post([&activityName] {
          kit::processEventsTakingInput();
          kit::setValue("oFormMov", "CodActDom", 107129.0);
          activityName = kit::getValue("oFormMov", "L_NomAct").text();
          kit::sendKey("oFormMov", "CodActDom", "F10");
          if (kit::windowExists("oFormMov")) {
            ADD_FAILURE() << kit::getValue("oFormMov", "L_Mensajes").text();
            kit::release("oFormMov");
          }
        });
        kit::doMethod(w, "AltaMov", "Click");
      },
      "Dom");
  script.then("Form_DomExp", [](const std::string& w) { kit::sendKey(w, "oBrowse", "Esc"); });

  // 4. Three employees; the window builds each CUIL from the sex and the document number.
  menu("Archivos", "Empleados y Familiares");
  struct EmployeeInput {
    const char* nom;
    int sexo;
    const char* doc;
    Date ingreso;
    int modalidad;
    double horas;
    Date egreso;
  };
  const EmployeeInput people[] = {
      {"Gómez Juan Carlos", 1, "25123456", Date::fromYmd(2019, 3, 1), 8, 0, {}},
      {"Pérez María Laura", 2, "30987654", Date::fromYmd(2022, 6, 1), 1, 4, {}},
      {"Rodríguez Carlos Alberto", 1, "28456789", Date::fromYmd(2023, 2, 1), 8, 0,
       Date::fromYmd(2024, 1, 15)},
  };
  std::vector<double> basicShown;
  for (const EmployeeInput& p : people) {
    const bool family = std::string(p.nom).rfind("Gómez", 0) == 0;
    script.then("Form_Temple", [](const std::string& w) { kit::doMethod(w, "ALTA", "Click"); });
    script.then("Form_TEmple_Child", [&, p, family](const std::string& w) {
      kit::setValue(w, "Nom", std::string(p.nom));
      kit::setValue(w, "CB_Sexo", p.sexo);
      kit::setValue(w, "F_Nac", Date::fromYmd(1985, 7, 9));
      type(w, "NroDoc", std::string(p.doc));
      kit::setValue(w, "F_Ing", p.ingreso);
      kit::setValue(w, "F_Rec", p.ingreso);
      type(w, "Cat", 1.0);
      basicShown.push_back(kit::getValue(w, "Basico").number());
      kit::setValue(w, "CB_Reb_Prom", rebPromPosition(p.modalidad));
      if (p.horas > 0) kit::setValue(w, "Hs_Jornada", p.horas);
      if (!p.egreso.empty()) kit::setValue(w, "F_Egr", p.egreso);
      if (family) {
        // The child's document is not at hand yet.
        const struct {
          const char* nom;
          int parent;
          Date nacimiento;
          const char* doc;
        } members[] = {{"Suárez Ana", 1, Date::fromYmd(1987, 4, 2), "31222333"},
                       {"Gómez Tomás", 2, Date::fromYmd(2016, 9, 30), ""}};
        for (const auto& m : members) {
          kit::post([m] {
            kit::processEventsTakingInput();
            kit::setValue("oFormFamil", "Nom", std::string(m.nom));
            kit::setValue("oFormFamil", "CB_Parent", m.parent);
            kit::setValue("oFormFamil", "F_Nac", m.nacimiento);
            kit::setValue("oFormFamil", "NroDoc", std::string(m.doc));
            kit::sendKey("oFormFamil", "Confirma", "Enter");
            if (kit::windowExists("oFormFamil")) {
              ADD_FAILURE() << kit::getValue("oFormFamil", "L_Mensajes").text();
              kit::release("oFormFamil");
            }
          });
          kit::doMethod(w, "Altas_4", "Click");
        }
      }
      kit::sendKey(w, "Confirma", "Enter");
    });
  }
  script.then("Form_Temple", [](const std::string& w) { kit::sendKey(w, "oBrowse", "Esc"); });

  // 5. The January period: the employees chosen, one receipt edited, all evaluated, saved.
  std::vector<std::string> offered;
  newPeriod("Enero 2024", Date::fromYmd(2024, 1, 31), Date::fromYmd(2024, 2, 5), offered);
  // The lines of the month typed in each receipt; Rodríguez worked 15 days and gets a bonus
  // this month only.
  const std::vector<std::pair<double, double>> monthly = {{1, 0},   {2, 0},   {3, 0},   {50, 0},
                                                          {101, 0}, {102, 0}, {103, 0}, {999, 0}};
  editReceipt(1, 30, monthly);
  editReceipt(2, 30, monthly);
  std::vector<std::pair<double, double>> leaving = monthly;
  leaving.push_back({60, 50000.00});
  editReceipt(3, 15, leaving, "first-month-receipt.png");
  std::map<double, std::map<double, double>> januaryInMemory;
  std::map<double, double> januaryNets;
  std::vector<std::vector<std::string>> januaryGrid;
  std::string januaryTotal;
  std::vector<std::string> dropDowns;
  script.then("Form_Sj01_Child", [&](const std::string& w) {
    // The toolbar's drop-downs open from the keyboard, with Alt and their number.
    if (kit::onRealDisplay())
      for (char number : {'1', '2'}) dropDowns.push_back(dropDownOnScreen(number));
    kit::doMethod(w, "Recibos", "Click", {8});  // "Re-liquida TODOS los Recibos"
    for (const ExpectedReceipt& r : kJanuary) {
      januaryInMemory[r.legajo] = linesInMemory(period->run, r.legajo);
      const int pos = posicionRecibo(period->run.aRecibos(), r.legajo);
      if (pos > 0) januaryNets[r.legajo] = period->run.aRecibos()[pos - 1].Total;
    }
    // The receipts grid: employee, name, net and the three kinds of total, per row.
    for (int row = 1; row <= 3; ++row) {
      std::vector<std::string> cells;
      for (int col : {2, 3, 5, 6, 8, 9, 10})
        cells.push_back(kit::gridCellText(w, "Grid_1", row, col));
      januaryGrid.push_back(cells);
    }
    januaryTotal = kit::getValue(w, "LL_TOTAL").text();
    grab(w, "first-month-receipts.png");
    saveAndLeave(w);
  });
  // The saved rows, read while the company is open.
  ResultSet januaryHeaders, januaryLines;
  script.then("Form_Sj01", [&](const std::string&) {
    januaryHeaders = SQLQUERY("MRec", "SELECT * FROM MRec WHERE NroLiq = 1 ORDER BY Legajo");
    januaryLines = SQLQUERY("MRec2", "SELECT * FROM MRec2 WHERE NroLiq = 1");
  });

  // 6 and 7. The period reopened: the same totals; its receipts printed as one PDF and as one
  // PDF per receipt; saved again (printing marks the receipts).
  std::map<double, double> reopenedNets;
  script.then("Form_Sj01", [](const std::string& w) {
    kit::setValue(w, "oBrowse", 1);
    kit::doMethod(w, "MODIF", "Click");
  });
  script.then("Form_Sj01_Child", [&](const std::string& w) {
    for (const ReceiptHeader& h : period->run.aRecibos()) reopenedNets[h.Legajo] = h.Total;
    // "&Imprime Recibos Dibujados en Hojas en Blanco"
    kit::doMethod(w, "Impresion", "Click", {5});
  });
  std::string printedAll;
  std::vector<std::string> printedEach;
  if (!picture("first-month-printed.png").empty()) {
    // The bonus receipt printed to the preview, for the picture.
    printers.addPrinter("Oficina");
    printers.dialogAnswer = PrintDialogAnswer{"Oficina"};
    script.then(Sj01ImprimeRecibo::kForm, [](const std::string& w) {
      kit::setValue(w, "dLeg", 3);
      kit::setValue(w, "hLeg", 3);
      kit::doMethod(w, "Confirma", "Click");
      kit::setValue(w, "dLeg", 0);
      kit::setValue(w, "hLeg", 9999);
    });
    script.then(PreviewWindow::kWindow, [](const std::string& w) {
      grab(w, "first-month-printed.png");
      kit::release(w);
    });
  }
  script.then(Sj01ImprimeRecibo::kForm, [&](const std::string& w) {
    kit::setValue(w, "CKB_Pdf", true);
    kit::doMethod(w, "Confirma", "Click");
    if (!printers.opened.empty()) printedAll = printers.opened.back();
    kit::setValue(w, "CKB_PdfPorRec", true);
    answers.answerPath(output + "recibos");
    kit::doMethod(w, "Confirma", "Click");
    for (const auto& f : fs::directory_iterator(output + "recibos"))
      printedEach.push_back(f.path().filename().string());
    std::sort(printedEach.begin(), printedEach.end());
    kit::doMethod(w, "Salir", "Click");
  });
  script.then("Form_Sj01_Child", [](const std::string& w) { saveAndLeave(w); });
  script.then("Form_Sj01", [](const std::string& w) { kit::sendKey(w, "oBrowse", "Esc"); });

  // 6. The SICOSS file of January.
  menu("Frecuentes", "SIAP SI.C.O.S.S. Generación de Archivo de Exportación de Datos");
  script.then("Form_SjLiq", [&](const std::string& w) {
    // The month's caps of the taxable remunerations, as the clerk keeps them here (a new
    // company starts with caps of years ago): the largest the boxes show; every employee is
    // under them.
    for (const char* cap : {"RemImp1", "RemImp4", "RemImp5", "RemImp9"})
      kit::setValue(w, cap, 999999.99);
    kit::setValue(w, "Grid_1", 1);
    kit::doMethod(w, "Agrega", "Click");
    answers.answerPath(output);
    kit::doMethod(w, "Confirma", "Click");
  });
  std::string sicossShown;
  script.then("Form_Txt", [&](const std::string& w) {
    sicossShown = kit::getValue(w, "L_Mensajes").text();
    kit::release(w);
  });

  // 7. February: the receipts come back from the history; the employee who left in January
  // is not offered, and the bonus paid once does not come back.
  std::vector<std::string> offeredInFebruary;
  newPeriod("Febrero 2024", Date::fromYmd(2024, 2, 29), Date::fromYmd(2024, 3, 5),
            offeredInFebruary);
  std::map<double, std::map<double, double>> februaryInMemory;
  std::map<double, double> februaryNets, februaryDays;
  script.then("Form_Sj01_Child", [&](const std::string& w) {
    for (const ReceiptHeader& h : period->run.aRecibos()) {
      februaryInMemory[h.Legajo] = linesInMemory(period->run, h.Legajo);
      februaryNets[h.Legajo] = h.Total;
      februaryDays[h.Legajo] = h.DiasTra;
    }
    saveAndLeave(w);
  });
  script.then("Form_Sj01", [](const std::string& w) { kit::sendKey(w, "oBrowse", "Esc"); });

  // 8. The exit with the backup.
  answers.answerWhen("Copia de Seguridad", MsgAnswer::Yes);
  script.then(kMainWindow, [&](const std::string&) { answers.answerPath(dir.str() + "copias/"); });
  leave(true);
  ASSERT_TRUE(runProgram());
  if (kit::onRealDisplay()) {
    EXPECT_EQ(dropDowns, (std::vector<std::string>{"&Altas de Recibos (+ ó F3)",
                                                   "&Listado de los Recibos de la Liquidación"}));
  }
  const std::string backup = dir.str() + "copias/Redizad i Dadudeza Kx. Copia de Seguridad (" +
                             Date::today().dmy() + ").Zip";
  EXPECT_TRUE(fs::exists(backup)) << answers.textsSince(0);

  // A later start finds everything: the company, its two periods with their receipts, the
  // employees and the concepts.
  logIn(kPassword);
  openCompany();
  std::string captionLater;
  std::vector<std::string> periodsLater;
  std::map<double, double> februaryLater;
  std::size_t employeesLater = 0, conceptsLater = 0;
  script.then(kMainWindow, [&](const std::string&) {
    captionLater = kit::getWindowProperty(kMainWindow, "Caption").text();
    employeesLater = SQLQUERY("Temple", "SELECT Cod FROM Temple").size();
    conceptsLater = SQLQUERY("TConce", "SELECT Cod FROM TConce").size();
  });
  menu("Frecuentes", "Liquidaciones");
  script.then("Form_Sj01", [&](const std::string& w) {
    for (const Row& r : period->aDatosSql) periodsLater.push_back(r.get("NomLiq").text());
    for (std::size_t i = 0; i < period->aDatosSql.size(); ++i)
      if (period->aDatosSql[i].get("NroLiq").number() == 2)
        kit::setValue(w, "oBrowse", static_cast<int>(i) + 1);
    kit::doMethod(w, "MODIF", "Click");
  });
  script.then("Form_Sj01_Child", [&](const std::string& w) {
    for (const ReceiptHeader& h : period->run.aRecibos()) februaryLater[h.Legajo] = h.Total;
    kit::sendKey(w, "NomLiq", "Esc");
  });
  script.then("Form_Sj01", [](const std::string& w) { kit::sendKey(w, "oBrowse", "Esc"); });
  leave(false);
  answers.answerWhen("Si Cancela se perderán las Modificaciones", MsgAnswer::Yes);
  ASSERT_TRUE(runProgram());
  EXPECT_EQ(captionLater, caption);
  std::sort(periodsLater.begin(), periodsLater.end());
  EXPECT_EQ(periodsLater, (std::vector<std::string>{"Enero 2024", "Febrero 2024"}));
  EXPECT_EQ(februaryLater, (std::map<double, double>{{1, 704750.00}, {2, 355164.00}}));
  EXPECT_EQ(employeesLater, 3u);
  EXPECT_EQ(conceptsLater, std::size(kConcepts));

  EXPECT_NE(caption.find(std::string("Empresa Seleccionada: ") + kCompany + " (" + kCuit + ")"),
            std::string::npos)
      << caption;
  for (const std::string& check : formulaChecks)
    EXPECT_EQ(check.find("Error"), std::string::npos) << check;
  EXPECT_EQ(activityName, "Elaboración de productos de panadería n.c.p.");
  EXPECT_EQ(basicShown, (std::vector<double>{720000.00, 720000.00, 720000.00}))
      << "the category's pay fills the basic pay";
  EXPECT_EQ(offered, (std::vector<std::string>{"Gómez Juan Carlos", "Pérez María Laura",
                                               "Rodríguez Carlos Alberto"}));
  ASSERT_EQ(januaryGrid.size(), kJanuary.size());
  for (std::size_t i = 0; i < kJanuary.size(); ++i) {
    const ExpectedReceipt& r = kJanuary[i];
    SCOPED_TRACE(r.nom);
    EXPECT_EQ(januaryInMemory[r.legajo], expectedLines(r));
    EXPECT_EQ(januaryNets[r.legajo], r.net);
    EXPECT_EQ(januaryGrid[i],
              (std::vector<std::string>{plainNumber(r.legajo), r.nom, shown(r.net),
                                        shown(r.remunerative), shown(r.exempt),
                                        shown(r.withholdings), shown(r.lines.back().amount)}));
  }
  EXPECT_EQ(januaryTotal, "1.440.841,00");
  EXPECT_EQ(receiptPeriods, std::vector<std::string>(3, "Período de Pago: Enero 2024"));

  // The saved rows: one header per employee with its days and net, one row per line.
  ASSERT_EQ(januaryHeaders.size(), 3u);
  for (std::size_t i = 0; i < kJanuary.size(); ++i) {
    const ExpectedReceipt& r = kJanuary[i];
    const Row& h = januaryHeaders[i];
    SCOPED_TRACE(r.nom);
    EXPECT_EQ(h.get("Legajo").number(), r.legajo);
    EXPECT_EQ(h.get("Total").number(), r.net);
    EXPECT_EQ(h.get("Suj_Ret").number(), r.remunerative);
    EXPECT_EQ(h.get("Hab_Exe").number(), r.exempt);
    EXPECT_EQ(h.get("Tot_Ret").number(), r.withholdings);
    std::map<double, double> stored;
    for (const Row& l : januaryLines) {
      if (l.get("Legajo").number() != r.legajo) continue;
      double amount = 0;
      for (const char* c : {"Suj_Ret", "Sal_Fam", "Hab_Exe", "Retenc", "Redond", "Puente"})
        amount += l.get(c).number();
      stored[l.get("Concep").number()] = amount;
    }
    EXPECT_EQ(stored, expectedLines(r));
    EXPECT_EQ(reopenedNets[r.legajo], r.net) << "the reopened period has the same totals";
  }

  // The printed receipts: one PDF with the three, and one file per receipt.
  ASSERT_FALSE(printedAll.empty());
  const std::string pdf = pdfText(printedAll);
  for (const ExpectedReceipt& r : kJanuary) {
    SCOPED_TRACE(r.nom);
    // Each receipt twice (employer's and employee's copy): the name, every line, the net.
    const auto name = pdf.find(r.nom);
    ASSERT_NE(name, std::string::npos);
    const auto next = pdf.find("Recibo Ley 20744", name);
    const std::string receipt = pdf.substr(name, next - name);
    for (const ExpectedLine& l : r.lines)
      EXPECT_NE(receipt.find(shown(l.amount)), std::string::npos) << l.concep;
    EXPECT_NE(receipt.find("$ " + shown(r.net)), std::string::npos);
    EXPECT_NE(receipt.find("Enero 2024"), std::string::npos) << "the payment period";
    EXPECT_NE(receipt.find("5 de Febrero de 2024"), std::string::npos) << "the payment date";
  }
  EXPECT_NE(pdf.find("setecientos cuatro mil setecientos cincuenta pesos"), std::string::npos);
  EXPECT_EQ(printedEach,
            (std::vector<std::string>{"20-25123456-7 Liq 000001 Gómez Juan Carlos.pdf",
                                      "20-28456789-8 Liq 000001 Rodríguez Carlos Alberto.pdf",
                                      "27-30987654-2 Liq 000001 Pérez María Laura.pdf"}));

  // The SICOSS file: one 499-character record per CUIL, in CUIL order, in Windows-1252. The
  // remunerative lines and the rounding go to the remunerations; the total adds the
  // non-remunerative sum, which has its own field.
  //   Gómez      818974.80 + 0.91 = 818975.71;  + 25000.00 = 843975.71
  //   Rodríguez  443887.88 + 0.07 = 443887.95;  + 12500.00 = 456387.95
  //   Pérez      397787.76 + 0.15 = 397787.91;  + 25000.00 = 422787.91
  const std::string sicossFile = output + "SIJP30712345671ArchivoExportacion.txt";
  EXPECT_NE(sicossShown.find(sicossFile), std::string::npos) << sicossShown;
  const std::vector<std::string> records = rdtest::recordsOf(rdtest::readFile(sicossFile));
  struct SicossRecord {
    const char* cuil;
    const char* nombre;  // Windows-1252, 30 characters
    const char* conyugeHijos;
    const char* modalidad;
    const char* total;
    const char* rem1;
    const char* dias;
    const char* noRem;
  };
  const SicossRecord expectedRecords[] = {
      {"20251234567", "G\xF3mez Juan Carlos             ", "101", "008", "000843975,71",
       "000818975,71", "000030,00", "000025000,00"},
      {"20284567898", "Rodr\xEDguez Carlos Alberto      ", "000", "008", "000456387,95",
       "000443887,95", "000015,00", "000012500,00"},
      {"27309876542",
       "P\xE9rez Mar\xED"
       "a Laura             ",
       "000", "001", "000422787,91", "000397787,91", "000030,00", "000025000,00"},
  };
  ASSERT_EQ(records.size(), 3u);
  for (std::size_t i = 0; i < records.size(); ++i) {
    using rdtest::columns;
    const std::string& r = records[i];
    const SicossRecord& e = expectedRecords[i];
    SCOPED_TRACE(e.cuil);
    EXPECT_EQ(r.size(), 499u);
    EXPECT_EQ(columns(r, 1, 11), e.cuil);
    EXPECT_EQ(columns(r, 12, 41), e.nombre);
    EXPECT_EQ(columns(r, 42, 44), e.conyugeHijos) << "spouse and children";
    EXPECT_EQ(columns(r, 59, 61), e.modalidad);
    EXPECT_EQ(columns(r, 70, 81), e.total);
    for (int from : {82, 189, 201, 213, 260, 329, 379, 439})  // remunerations 1-5, 8, 9
      EXPECT_EQ(columns(r, from, from + 11), e.rem1) << from;
    EXPECT_EQ(columns(r, 320, 328), e.dias);
    EXPECT_EQ(columns(r, 406, 417), e.noRem);
  }

  // February: two receipts from the history, the same amounts as in January.
  EXPECT_EQ(offeredInFebruary,
            (std::vector<std::string>{"Gómez Juan Carlos", "Pérez María Laura"}));
  for (const ExpectedReceipt& r : {kJanuary[0], kJanuary[1]}) {
    SCOPED_TRACE(r.nom);
    EXPECT_EQ(februaryInMemory[r.legajo], expectedLines(r));
    EXPECT_EQ(februaryNets[r.legajo], r.net);
    EXPECT_EQ(februaryDays[r.legajo], 30);
  }
}

}  // namespace
}  // namespace rd
