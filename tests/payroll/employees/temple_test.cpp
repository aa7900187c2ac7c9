// The employee screen driven offscreen by window and control names: a new employee with its
// defaults and CUIL, the hours box, the detail pages with their checks, the save of every detail
// table, the photo, a CUIL held by another employee, and the delete.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/codetables/filled_tables.h"
#include "common/codetables/provinces.h"
#include "common/codetables/small_tables.h"
#include "common/codetables/validity_tables.h"
#include "common/helpers/convert.h"
#include "common/helpers/dates.h"
#include "forms/tabml/forms_fixture.h"
#include "payroll/employees/temple.h"
#include "payroll/employees/temple_fixture.h"
#include "support/window_fit.h"

namespace rd {
namespace {

TEST_F(TempleTest, ANewEmployeeTakesTheDefaultsAndBuildsHisCuil) {
  insert("TCat", Row{{"Cod", 1}, {"Nom", "Administrativo"}, {"Importe", 350000.5}});
  Temple t;
  Value cod, sex, tipDoc, basico;
  bool hoursWith24 = false, hoursWith2 = true;
  double hoursAfter2 = -1;
  addEmployee(t, [&](const std::string& w) {
    cod = kit::getValue(w, "Cod");
    sex = kit::getValue(w, "CB_Sexo");
    tipDoc = kit::getValue(w, "CB_TipDoc");
    basico = kit::getValue(w, "Basico");
    kit::setValue(w, "Nom", "Gomez Juan");
    kit::setValue(w, "NroDoc", "12345678");
    t.CreaCUIL();
    kit::setValue(w, "CB_Reb_Prom", rebPromPosition(24));
    hoursWith24 = kit::isEnabled(w, "Hs_Jornada");
    kit::setValue(w, "Hs_Jornada", 8);
    kit::setValue(w, "CB_Reb_Prom", rebPromPosition(2));
    hoursWith2 = kit::isEnabled(w, "Hs_Jornada");
    hoursAfter2 = kit::getValue(w, "Hs_Jornada").number();
    kit::sendKey(w, "Confirma", "Enter");
  });
  EXPECT_EQ(cod.number(), 1);
  EXPECT_EQ(sex.number(), 1);
  EXPECT_GT(tipDoc.number(), 0);
  EXPECT_DOUBLE_EQ(basico.number(), 350000.5);
  EXPECT_TRUE(hoursWith24);
  EXPECT_FALSE(hoursWith2);
  EXPECT_EQ(hoursAfter2, 0);
  const ResultSet rows = SQLQUERY("Temple", "SELECT * FROM Temple");
  ASSERT_EQ(rows.size(), 1u) << lastMessage();
  const Row& r = rows[0];
  EXPECT_EQ(r.get("Nom").text(), "Gomez Juan");
  EXPECT_EQ(r.get("CUIL").text(), "20-12345678-6");
  EXPECT_EQ(r.get("MJ").text(), "M");
  EXPECT_EQ(r.get("Sexo").text(), "M");
  EXPECT_EQ(r.get("Nacion").text(), "A");
  EXPECT_EQ(r.get("TipDoc").number(), 96);
  EXPECT_EQ(r.get("AFJP").text(), "REP");
  for (const char* c :
       {"Cat", "Sec", "Car", "Lug", "CodObra", "CodSind", "CodCond", "ECivil", "Pago", "CodAct"})
    EXPECT_EQ(r.get(c).number(), 1) << c;
  EXPECT_EQ(r.get("Reb_Prom").number(), 2);
  EXPECT_EQ(r.get("Hs_Jornada").number(), 0);
  EXPECT_EQ(r.get("Foto").text(), "") << "the default picture stores no name";
}

// A pay place in a zone whose code has a letter ("A5", Mendoza) offers that zone's localities,
// and the first of them is stored with the employee.
TEST_F(TempleTest, PayPlaceZoneWithALetterOffersItsLocalities) {
  insert("TLug", Row{{"Cod", 1}, {"Nom", "Finca"}, {"Zona", "A5"}});
  Temple t;
  addEmployee(t, [&](const std::string& w) {
    kit::setValue(w, "Nom", "Gomez Juan");
    kit::setValue(w, "Lug", 1);
    t.PciaLoc();
    kit::sendKey(w, "Confirma", "Enter");
  });
  TLocalidadesGeograficas zoneA5;
  ASSERT_FALSE(zoneA5.aNombres("A5").empty());
  const ResultSet rows = SQLQUERY("Temple", "SELECT PciaLoc FROM Temple");
  ASSERT_EQ(rows.size(), 1u) << lastMessage();
  EXPECT_EQ(rows[0].get("PciaLoc").number(), zoneA5.nCodigo(1));
}

TEST_F(TempleTest, ATypedCuilIsKeptAndOneOfAnotherEmployeeIsShownWhileTheSaveGoesThrough) {
  insert("Temple", Row{{"Cod", 1}, {"Nom", "Perez Ana"}, {"CUIL", "27-12345678-0"}});
  Temple t;
  std::string message, cuilAfterBuilder;
  addEmployee(t, [&](const std::string& w) {
    kit::setValue(w, "Nom", "Otro");
    kit::setValue(w, "Cuil", "27-12345678-0");
    kit::setValue(w, "NroDoc", "99999999");
    t.CreaCUIL();
    cuilAfterBuilder = kit::getValue(w, "Cuil").text();
    EXPECT_TRUE(t.ValidaCUIL());
    message = kit::getValue(w, "L_Mensajes").text();
    kit::sendKey(w, "Confirma", "Enter");
  });
  EXPECT_EQ(cuilAfterBuilder, "27-12345678-0");
  EXPECT_NE(message.find(
                "¡¡¡ El número de CUIL: 27-12345678-0\nPertenece al Legajo: 1\nNombre: Perez Ana"),
            std::string::npos)
      << message;
  EXPECT_EQ(count("SELECT * FROM Temple WHERE CUIL = '27-12345678-0'"), 2);
}

// The CUIL box is filled by leaving the document box: only from a document that was typed and
// is not all zeros; a CUIL the builder made follows the document (and goes with it), one the
// clerk typed stays; a stored CUIL that is what the builder makes of the stored document follows
// it too.
TEST_F(TempleTest, TheCuilIsBuiltFromATypedDocumentAndFollowsItUntilOneIsTyped) {
  auto leaveDocument = [](const std::string& w, const std::string& doc) {
    kit::setFocus(w, "NroDoc");
    kit::processEventsTakingInput();
    kit::setValue(w, "NroDoc", doc);
    kit::setFocus(w, "Nom");
    kit::processEventsTakingInput();
    const std::string cuil = kit::getValue(w, "Cuil").text();
    return cuil.find_first_not_of(" -") == std::string::npos ? std::string() : cuil;
  };
  Temple t;
  std::vector<std::string> shown;
  std::string wrongCuilFocus;
  addEmployee(t, [&](const std::string& w) {
    kit::setValue(w, "Nom", "Gomez Juan");
    for (const char* doc : {"", "000000000", "12345678", "23456789", "", "12345678"})
      shown.push_back(leaveDocument(w, doc));
    kit::setFocus(w, "Cuil");
    kit::processEventsTakingInput();
    kit::setValue(w, "Cuil", "20-12345678-5");
    kit::setFocus(w, "CB_Discap");
    kit::processEventsTakingInput();
    wrongCuilFocus = kit::focusedControl();
    kit::setValue(w, "Cuil", "23-23456789-6");
    shown.push_back(leaveDocument(w, "23456789"));
    kit::sendKey(w, "Confirma", "Enter");
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"", "", "20-12345678-6", "20-23456789-7", "",
                                             "20-12345678-6", "23-23456789-6"}));
  EXPECT_EQ(wrongCuilFocus, "Cuil") << "a wrong CUIL keeps the focus in its box";
  const ResultSet rows = SQLQUERY("Temple", "SELECT CUIL FROM Temple");
  ASSERT_EQ(rows.size(), 1u) << lastMessage();
  EXPECT_EQ(rows[0].get("CUIL").text(), "23-23456789-6");

  std::string stored;
  modifyFirstEmployee(t, [&](const std::string& w) {
    stored = leaveDocument(w, "12345678");
    ui.answer(kit::MsgAnswer::Yes);  // what was typed is let go
    kit::sendKey(w, "Salir", "Enter");
  });
  EXPECT_EQ(stored, "23-23456789-6") << "a stored CUIL the builder would not make is kept";
  SQLEXEC("Temple", "UPDATE Temple SET NroDoc = '12345678', CUIL = '20-12345678-6'", "actualizar");
  modifyFirstEmployee(t, [&](const std::string& w) {
    stored = leaveDocument(w, "23456789");
    ui.answer(kit::MsgAnswer::Yes);
    kit::sendKey(w, "Salir", "Enter");
  });
  EXPECT_EQ(stored, "20-23456789-7");
}

// A family member is kept only with a kinship and a birth date (the payroll counts members by
// both); the document type shows its name, "D.N.I." for members stored without one.
TEST_F(TempleTest, AFamilyMemberNeedsAKinshipAndABirthDateAndShowsItsDocumentType) {
  insert("Temple", Row{{"Cod", 7}, {"Nom", "Lopez"}});
  insert("TFamil", Row{{"Cod", 7},
                       {"Nom", "Hija"},
                       {"NroDoc", "111"},
                       {"Parent", 2},
                       {"F_Nac", Date::fromYmd(2012, 3, 4)},
                       {"TipoDoc", 0}});
  Temple t;
  std::vector<std::string> stops, focus, docTypes;
  bool closed = false;
  modifyFirstEmployee(t, [&](const std::string& w) {
    whenActive([&] {
      const std::string f = "oFormFamil";
      kit::setValue(f, "Nom", "Lopez Hijo");
      for (int step = 0; step < 3; ++step) {
        kit::sendKey(f, "Confirma", "Enter");
        kit::processEventsTakingInput();
        if (!kit::windowExists(f)) break;
        stops.push_back(kit::getValue(f, "L_Mensajes").text());
        focus.push_back(kit::focusedControl());
        if (step == 0) kit::setValue(f, "CB_Parent", 2);
        if (step == 1) kit::setValue(f, "F_Nac", Date::fromYmd(2019, 5, 6));
      }
      closed = !kit::windowExists(f);
      if (!closed) kit::release(f);
    });
    kit::doMethod(w, "Altas_4", "Click");
    for (int row = 1; row <= 2; ++row)
      docTypes.push_back(kit::gridCellText(w, "Grid_Famil", row, 6));
    kit::sendKey(w, "Confirma", "Enter");
  });
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_NE(stops[0].find("Debe seleccionar el Parentesco del Familiar"), std::string::npos)
      << stops[0];
  EXPECT_NE(stops[1].find("Debe ingresar la Fecha de Nacimiento del Familiar"), std::string::npos)
      << stops[1];
  EXPECT_EQ(focus, (std::vector<std::string>{"CB_Parent", "F_Nac"}));
  EXPECT_TRUE(closed);
  EXPECT_EQ(docTypes, (std::vector<std::string>{"D.N.I.", "D.N.I."}));
  const ResultSet rows =
      SQLQUERY("TFamil", "SELECT Parent, F_Nac, TipoDoc FROM TFamil WHERE Nom = 'Lopez Hijo'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].get("Parent").number(), 2);
  EXPECT_EQ(rows[0].get("F_Nac").date(), Date::fromYmd(2019, 5, 6));
  EXPECT_EQ(rows[0].get("TipoDoc").number(), 96);
}

TEST_F(TempleTest, DetailPagesCheckTheirRowsAndTheSaveWritesThemAll) {
  insert("TConce", Row{{"Cod", 10}, {"Nom", "Vacaciones"}, {"IndRec", 2}, {"dMesLic", 3}});
  insert("TConce", Row{{"Cod", 20}, {"Nom", "Horas"}, {"IndRec", 1}});
  Temple t;
  std::vector<std::string> stops;
  std::string antigDays;
  double totalPrevious = -1;
  addEmployee(t, [&](const std::string& w) {
    kit::setValue(w, "Nom", "Gomez Juan");
    // Family: a second member with the same document is refused; members whose document is
    // not known yet are all taken.
    for (auto [name, doc] : {std::pair{"Hijo Uno", "40111222"},
                             {"Repetido", "40111222"},
                             {"Bebe Uno", ""},
                             {"Bebe Dos", ""}}) {
      whenActive([&, name, doc] {
        kit::setValue("oFormFamil", "Nom", name);
        kit::setValue("oFormFamil", "CB_Parent", 5);
        kit::setValue("oFormFamil", "F_Nac", Date::fromYmd(2015, 6, 1));
        kit::setValue("oFormFamil", "NroDoc", doc);
        kit::setValue("oFormFamil", "CKB_DedGcias50", true);
        kit::sendKey("oFormFamil", "Confirma", "Enter");
        if (kit::windowExists("oFormFamil")) {
          stops.push_back(kit::getValue("oFormFamil", "L_Mensajes").text());
          kit::sendKey("oFormFamil", "Salir", "Enter");
        }
      });
      kit::doMethod(w, "Altas_4", "Click");
    }
    // Seniority: an empty exit date, then a good period, then one that encloses it.
    whenActive([&] {
      kit::setValue("oFormAntig", "F_Ing", Date::fromYmd(2020, 1, 1));
      kit::sendKey("oFormAntig", "Confirma", "Enter");
      stops.push_back(kit::getValue("oFormAntig", "L_Mensajes").text());
      kit::setValue("oFormAntig", "F_Egr", Date::fromYmd(2020, 7, 1));
      kit::sendKey("oFormAntig", "Confirma", "Enter");
    });
    kit::doMethod(w, "Altas_5", "Click");
    antigDays = t.aAntig.empty()
                    ? ""
                    : std::to_string(static_cast<int>(t.aAntig[0].get("TotalDias").number()));
    whenActive([&] {
      kit::setValue("oFormAntig", "F_Ing", Date::fromYmd(2019, 1, 1));
      kit::setValue("oFormAntig", "F_Egr", Date::fromYmd(2021, 1, 1));
      kit::sendKey("oFormAntig", "Confirma", "Enter");
      stops.push_back(kit::getValue("oFormAntig", "L_Mensajes").text());
      kit::sendKey("oFormAntig", "Salir", "Enter");
    });
    kit::doMethod(w, "Altas_5", "Click");
    totalPrevious = kit::getValue(w, "TotAntigAnt").number();
    // Earlier remunerations: month 13 refused, then 03-2023.
    whenActive([&] {
      kit::setValue("oFormAnter", "MesAnio", "13-2023");
      kit::sendKey("oFormAnter", "Confirma", "Enter");
      stops.push_back(kit::getValue("oFormAnter", "L_Mensajes").text());
      kit::setValue("oFormAnter", "MesAnio", "03-2023");
      kit::setValue("oFormAnter", "SujRet", 1500.25);
      kit::sendKey("oFormAnter", "Confirma", "Enter");
    });
    kit::doMethod(w, "Altas_6", "Click");
    // Leaves: a concept of another kind, a month before the window, then a good one.
    whenActive([&] {
      kit::setValue("oFormLicen", "Concep", 20);
      kit::setValue("oFormLicen", "F_Ini", Date::fromYmd(2024, 1, 10));
      kit::setValue("oFormLicen", "F_Fin", Date::fromYmd(2024, 1, 20));
      kit::setValue("oFormLicen", "Dias", 10);
      kit::sendKey("oFormLicen", "Confirma", "Enter");
      kit::setValue("oFormLicen", "Concep", 10);
      kit::sendKey("oFormLicen", "Confirma", "Enter");
      kit::setValue("oFormLicen", "F_Ini", Date::fromYmd(2024, 4, 10));
      kit::setValue("oFormLicen", "F_Fin", Date::fromYmd(2024, 4, 20));
      kit::sendKey("oFormLicen", "Confirma", "Enter");
    });
    kit::doMethod(w, "Altas_7", "Click");
    kit::sendKey(w, "Confirma", "Enter");
  });
  ASSERT_EQ(stops.size(), 4u);
  EXPECT_NE(stops[0].find("El Familiar ya fue ingresado"), std::string::npos) << stops[0];
  EXPECT_NE(stops[1].find("Debe ingresar la Fecha de Egreso"), std::string::npos) << stops[1];
  EXPECT_NE(stops[2].find("incluye otro período"), std::string::npos) << stops[2];
  EXPECT_NE(stops[3].find("El Mes Año Ingresado no es válido"), std::string::npos) << stops[3];
  EXPECT_EQ(antigDays, "182");
  EXPECT_DOUBLE_EQ(totalPrevious, 0.50);
  ASSERT_GE(ui.messages.size(), 2u);
  EXPECT_NE(ui.messages[0].text.find("indicador de recibo"), std::string::npos);
  EXPECT_EQ(ui.messages[1].text, "La licencia puede tomarse a partir del mes: 3");

  const ResultSet famil = SQLQUERY("TFamil", "SELECT * FROM TFamil ORDER BY Nom DESC");
  ASSERT_EQ(famil.size(), 3u);
  EXPECT_EQ(famil[0].get("Cod").number(), 1);
  EXPECT_TRUE(famil[0].get("DedGcias").logical()) << "the 50% box ticks the deductible one";
  const ResultSet antig = SQLQUERY("Antig", "SELECT * FROM Antig");
  ASSERT_EQ(antig.size(), 1u);
  EXPECT_EQ(SQLQUERY("Temple", "SELECT DiasAntig FROM Temple")[0].get("DiasAntig").number(), 182);
  const ResultSet anter = SQLQUERY("Anter", "SELECT * FROM Anter");
  ASSERT_EQ(anter.size(), 1u);
  EXPECT_EQ(anter[0].get("AnioMes").text(), "202303");
  EXPECT_DOUBLE_EQ(anter[0].get("SujRet").number(), 1500.25);
  const ResultSet licen = SQLQUERY("Licen", "SELECT * FROM Licen");
  ASSERT_EQ(licen.size(), 1u);
  EXPECT_EQ(licen[0].get("Anio").number(), 2024);
}

TEST_F(TempleTest, ModifiedDetailRowsAreFoundByTheirOldKeyAndDeletingTheEmployeeKeepsReceipts) {
  insert("Temple", Row{{"Cod", 7}, {"Nom", "Lopez"}});
  insert("TFamil", Row{{"Cod", 7},
                       {"Nom", "Hija"},
                       {"NroDoc", "111"},
                       {"Parent", 2},
                       {"F_Nac", Date::fromYmd(2012, 3, 4)}});
  insert("TFamil", Row{{"Cod", 7},
                       {"Nom", "Esposa"},
                       {"NroDoc", "222"},
                       {"Parent", 1},
                       {"F_Nac", Date::fromYmd(1985, 6, 7)}});
  insert("Anter", Row{{"Legajo", 7}, {"AnioMes", "202301"}});
  insert(
      "Antig",
      Row{{"Cod", 7}, {"F_Ing", Date::fromYmd(2010, 1, 1)}, {"F_Egr", Date::fromYmd(2011, 1, 1)}});
  insert("Licen", Row{{"Cod", 7}, {"Concep", 1}, {"F_Ini", Date::fromYmd(2020, 1, 1)}});
  insert("MRec", Row{{"NroLiq", 1}, {"Legajo", 7}});
  Temple t;
  ui.answer(kit::MsgAnswer::Yes);
  modifyFirstEmployee(t, [&](const std::string& w) {
    kit::setValue(w, "Grid_Famil", 1);
    whenActive([&] {
      kit::setValue("oFormFamil", "NroDoc", "333");
      kit::sendKey("oFormFamil", "Confirma", "Enter");
    });
    kit::doMethod(w, "Modif_4", "Click");
    kit::setValue(w, "Grid_Famil", 2);
    kit::doMethod(w, "Baja_4", "Click");
    kit::sendKey(w, "Confirma", "Enter");
  });
  const ResultSet famil = SQLQUERY("TFamil", "SELECT NroDoc FROM TFamil ORDER BY NroDoc");
  ASSERT_EQ(famil.size(), 1u);
  EXPECT_EQ(famil[0].get("NroDoc").text(), "333");

  ui.answer(kit::MsgAnswer::Yes);
  whenActive([&] {
    kit::setValue(t.oForm, "oBrowse", 1);
    kit::doMethod(t.oForm, "BAJA", "Click");
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  for (const char* table : {"Temple", "TFamil", "Antig", "Licen", "Anter"})
    EXPECT_EQ(SQLQUERY(table, std::string("SELECT * FROM ") + table).size(), 0u) << table;
  EXPECT_EQ(SQLQUERY("MRec", "SELECT * FROM MRec").size(), 1u);
}

TEST_F(TempleTest, FamilyExtraDataAreKeptByTheSaveAndByALaterChangeOfTheMember) {
  Temple t;
  const int province = TPcia().Valida(Value(2));
  addEmployee(t, [&](const std::string& w) {
    kit::setValue(w, "Nom", "Diaz Ana");
    whenActive([&] {
      kit::setValue("oFormFamil", "Nom", "Diaz Hijo");
      kit::setValue("oFormFamil", "CB_Parent", 2);
      kit::setValue("oFormFamil", "F_Nac", Date::fromYmd(2016, 9, 12));
      kit::setValue("oFormFamil", "NroDoc", "50111222");
      whenActive([&] {
        const std::string m = "oFormMiSimp";
        kit::setValue(m, "CB_CodEve", 2);
        kit::setValue(m, "Tomo", "12A");
        kit::setValue(m, "NroActa", 345);
        kit::setValue(m, "CB_TipoEsc", 3);
        kit::setValue(m, "CB_Pcia", province);
        kit::sendKey(m, "Confirma", "Enter");
      });
      kit::doMethod("oFormFamil", "MiSimp", "Click");
      kit::sendKey("oFormFamil", "Confirma", "Enter");
    });
    kit::doMethod(w, "Altas_4", "Click");
    kit::sendKey(w, "Confirma", "Enter");
  });
  auto member = [] {
    const ResultSet rows = SQLQUERY("TFamil", "SELECT * FROM TFamil");
    return rows.size() == 1 ? rows[0] : Row();
  };
  Row stored = member();
  EXPECT_EQ(stored.get("CodEve").number(), TEvento().nCodigo(2));
  EXPECT_EQ(stored.get("Tomo").text(), "12A");
  EXPECT_EQ(stored.get("NroActa").number(), 345);
  EXPECT_EQ(stored.get("TipoEsc").text(), "V");
  EXPECT_EQ(stored.get("Pcia").number(), 2);

  // The member's name changes; the extra data, not opened this time, stay.
  modifyFirstEmployee(t, [&](const std::string& w) {
    kit::setValue(w, "Grid_Famil", 1);
    whenActive([&] {
      kit::setValue("oFormFamil", "Nom", "Diaz Hija");
      kit::sendKey("oFormFamil", "Confirma", "Enter");
    });
    kit::doMethod(w, "Modif_4", "Click");
    kit::sendKey(w, "Confirma", "Enter");
  });
  stored = member();
  EXPECT_EQ(stored.get("Nom").text(), "Diaz Hija");
  EXPECT_EQ(stored.get("Tomo").text(), "12A");
  EXPECT_EQ(stored.get("NroActa").number(), 345);
}

// The codes an employee or a family member may be without hold 0 (or nothing): leaving their
// boxes so opens no pick list, not even over the shared tables that come empty, and F10 saves
// with them. A code not in its table still opens the list, and so does 0 in a box whose code is
// never none (the category).
using CodeMayBeNoneTest = TempleTest;

TEST_F(CodeMayBeNoneTest, LeavingItsBoxAtZeroOpensNoList) {
  struct Case {
    const char* window;  // "" the employee window
    int page;            // of the employee window's tab
    const char* box;
    Value code;
    bool opens;
  };
  const Case cases[] = {
      {"", 1, "CodCiud", 0, false},
      {"", 1, "Pais", 0, false},
      {"", 1, "NivEst", 0, false},
      {"", 1, "NivEst", std::string(), false},
      {"", 1, "NivEst", 7, true},
      {"", 2, "Puesto", 0, false},
      {"", 2, "Puesto", 1234, true},
      {"", 2, "CodCon", 0, false},
      {"", 2, "Cat", 0, true},
      {"", 3, "CodEgr", 0, false},
      {"oFormMiSimp", 0, "NivEsc", 0, false},
      {"oFormMiSimp", 0, "CodDoc", 0, false},
      {"oFormMiSimp", 0, "NivEsc", 7, true},
  };
  // Leaves the box holding the case's code for a control without a check of its own (the tab,
  // or a plain text box), as a click does.
  auto openedLeaving = [](const std::string& w, const Case& c) {
    if (c.page > 0) kit::setValue(w, "Tab_1", c.page);
    kit::setFocus(w, c.box);
    kit::processEventsTakingInput();
    kit::setValue(w, c.box, c.code);
    return openedOver(w, [&] { kit::setFocus(w, c.page > 0 ? "Tab_1" : "Tomo"); });
  };
  Temple t;
  std::vector<std::vector<std::string>> opened;
  std::vector<std::string> openedOnF10;
  bool closedOnF10 = false;
  addEmployee(t, [&](const std::string& w) {
    kit::setValue(w, "Nom", "Diaz Ana");
    for (const Case& c : cases)
      if (*c.window == 0) opened.push_back(openedLeaving(w, c));
    whenActive([&] {
      whenActive([&] {
        for (const Case& c : cases)
          if (*c.window != 0) opened.push_back(openedLeaving(c.window, c));
        kit::release("oFormMiSimp");
      });
      kit::doMethod("oFormFamil", "MiSimp", "Click");
      kit::release("oFormFamil");
    });
    kit::doMethod(w, "Altas_4", "Click");
    // F10 runs the leaving of the box with the focus before it saves.
    kit::setValue(w, "Tab_1", 2);
    kit::setFocus(w, "Puesto");
    kit::processEventsTakingInput();
    kit::setValue(w, "Puesto", 0);
    openedOnF10 = openedOver(w, [w] { kit::sendKey(w, "", "F10"); });
    closedOnF10 = !kit::windowExists(w);
  });
  ASSERT_EQ(opened.size(), std::size(cases));
  for (std::size_t i = 0; i < opened.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(!opened[i].empty(), c.opens)
        << c.box << " " << valueText(c.code) << " in " << (*c.window ? c.window : "Temple");
  }
  EXPECT_TRUE(openedOnF10.empty()) << (openedOnF10.empty() ? "" : openedOnF10.front());
  EXPECT_TRUE(closedOnF10);
  const ResultSet rows = SQLQUERY("Temple", "SELECT Puesto, CodEgr, CodCon FROM Temple");
  ASSERT_EQ(rows.size(), 1u) << lastMessage();
  for (const char* column : {"Puesto", "CodEgr", "CodCon"})
    EXPECT_EQ(rows[0].get(column).number(), 0) << column;
}

using EmployeeTitleTest = TempleTest;

// The title and the message line name the employee by his number, also after a change of page.
TEST_F(EmployeeTitleTest, TheMessageLineShowsTheNumberOnEveryPage) {
  insert("Temple", Row{{"Cod", 12}, {"Nom", "Gómez Juan Carlos"}});
  Temple t;
  std::string caption, onPage2, onPage1;
  modifyFirstEmployee(t, [&](const std::string& w) {
    caption = kit::getWindowProperty(w, "Caption").text();
    kit::sendKey(w, "Nom", "F2");
    onPage2 = kit::getValue(w, "L_Mensajes").text();
    kit::sendKey(w, "F_Ing", "F1");
    onPage1 = kit::getValue(w, "L_Mensajes").text();
    kit::sendKey(w, "Nom", "Esc");
    if (kit::windowExists(w)) kit::release(w);
  });
  EXPECT_EQ(caption, "Legajo: 12:Gómez Juan Carlos");
  EXPECT_EQ(onPage2, "Legajo: 12:Gómez Juan Carlos");
  EXPECT_EQ(onPage1, "Legajo: 12:Gómez Juan Carlos");
}

TEST_F(TempleTest, AChosenPhotoIsCopiedUnderTheEmployeeNumber) {
  insert("Temple", Row{{"Cod", 11}, {"Nom", "Previo"}});
  const std::string picture = root.str() + "retrato.jpeg";
  std::ofstream(picture) << "jpeg";
  Temple t;
  ui.answerPath(picture);
  addEmployee(t, [&](const std::string& w) {
    kit::setValue(w, "Nom", "Con Foto");
    kit::doMethod(w, "Selecciona", "Click");
    kit::sendKey(w, "Confirma", "Enter");
  });
  const ResultSet rows = SQLQUERY("Temple", "SELECT Foto FROM Temple WHERE Cod = 12");
  ASSERT_EQ(rows.size(), 1u) << lastMessage();
  EXPECT_EQ(rows[0].get("Foto").text(), "0012.Jpg");
  EXPECT_TRUE(std::filesystem::exists(oApp().Path + "0012.Jpg"));
}

using RecognisedDateTest = TempleTest;

// Seniority counts from the recognised date: an entry date typed while the recognised date is
// empty fills it (the box and its words show it, the save stores it); a recognised date typed
// first is kept; an employee stored without one, opened and confirmed without typing his entry
// date, is stored as he was.
TEST_F(RecognisedDateTest, ATypedEntryDateFillsAnEmptyRecognisedDate) {
  insert("Temple",
         Row{{"Cod", 1}, {"Nom", "Gómez Juan Carlos"}, {"F_Ing", Date::fromYmd(2019, 3, 1)}});
  const Date entry = Date::fromYmd(2019, 3, 1), earlier = Date::fromYmd(2015, 1, 10);
  struct Case {
    const char* what;
    bool stored;
    Date typedRecognised, typedEntry;
    Date shown, saved;
  };
  const Case cases[] = {
      {"entry typed, recognised empty", false, {}, entry, entry, entry},
      {"recognised typed first", false, earlier, entry, earlier, earlier},
      {"stored employee confirmed as it is", true, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    Temple t;
    Date shown;
    std::string words;
    auto edit = [&](const std::string& w) {
      kit::sendKey(w, "Nom", "F2");
      if (!c.stored) kit::setValue(w, "Nom", std::string("Pérez Ana"));
      if (!c.typedRecognised.empty()) kit::setValue(w, "F_Rec", c.typedRecognised);
      kit::setFocus(w, "F_Ing");
      kit::processEventsTakingInput();
      if (!c.typedEntry.empty()) kit::setValue(w, "F_Ing", c.typedEntry);
      kit::setFocus(w, "Basico");
      kit::processEventsTakingInput();
      shown = kit::getValue(w, "F_Rec").date();
      words = kit::getValue(w, "L_LetF_Rec").text();
      kit::sendKey(w, "Confirma", "Enter");
    };
    if (c.stored) {
      modifyFirstEmployee(t, edit);
    } else {
      addEmployee(t, edit);
    }
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_EQ(words, FECHALET(c.shown)) << c.what;
    const ResultSet rows = SQLQUERY("Temple", "SELECT F_Rec FROM Temple ORDER BY Cod DESC");
    ASSERT_FALSE(rows.empty()) << c.what;
    EXPECT_EQ(rows[0].get("F_Rec").date(), c.saved) << c.what << " " << lastMessage();
    SQLEXEC("Temple", "DELETE FROM Temple WHERE Cod <> 1", "borrar");
  }
}

// Page 2 offers the activities of the chosen work site by code and name; one the shared table of
// activities does not hold says so.
TEST_F(TempleTest, TheSiteActivitiesShowTheirNames) {
  insert("ActDom", Row{{"Suc", 1}, {"CodActDom", 107121}});
  insert("Activ", Row{{"Cod", 107121}, {"Nom", "Elaboración de galletitas y bizcochos"}});
  Temple t;
  std::vector<std::string> offered;
  addEmployee(t, [&](const std::string& w) {
    for (int i = 1; i <= kit::getProperty(w, "CB_CodActDom", "ItemCount").number(); ++i)
      offered.push_back(kit::getProperty(w, "CB_CodActDom", "Item", i).text());
    kit::sendKey(w, "Nom", "Esc");
    if (kit::windowExists(w)) kit::release(w);
  });
  EXPECT_EQ(offered, (std::vector<std::string>{"011111-(sin descripción)",
                                               "107121-Elaboración de galletitas y bizcochos"}));
}

// The lists that come with the program name the employee's health-insurance fund, country and
// work-site activity as soon as he is opened, each name whole, the longest ones included: the
// fund's name on as many lines as it needs.
TEST_F(TempleTest, TheInstalledListsNameTheEmployeesCodes) {
  for (const char* table : {"ObraSoc", "Activ", "Paises"}) ASSERT_TRUE(fillReferenceTable(table));
  insert("ActDom", Row{{"Suc", 1}, {"CodActDom", 461091}});
  insert("Temple", Row{{"Cod", 1},
                       {"Nom", "Perez Juan"},
                       {"CodObra", 400305},
                       {"Pais", 271},
                       {"Suc", 1},
                       {"CodActDom", 461091}});
  Temple t;
  std::string obra, pais, actividad;
  std::vector<std::string> faults;
  modifyFirstEmployee(t, [&](const std::string& w) {
    obra = kit::getValue(w, "L_NomCodObra").text();
    pais = kit::getValue(w, "L_NomPais").text();
    const int chosen = static_cast<int>(kit::getValue(w, "CB_CodActDom").number());
    actividad = kit::getProperty(w, "CB_CodActDom", "Item", chosen).text();
    for (int page = 1; page <= 3; ++page) {
      kit::setValue(w, "Tab_1", page);
      for (const std::string& f : rdtest::fitFaults(w)) faults.push_back(f);
    }
    kit::sendKey(w, "Nom", "Esc");
    if (kit::windowExists(w)) kit::release(w);
  });
  EXPECT_EQ(obra,
            "O.S.COOPERATIVA LIMITADA DE ASISTENCIA MEDICA,FARMACEUTICA,CREDITO Y CONSUMO DEL "
            "PERSONAL SUPERIOR DE LA INDUSTRIA DEL CAUCHO Y OTRAS ACTIVIDADES INDU");
  EXPECT_EQ(pais, "ZF Winner (Sta. C. de la Sierra) - BOLIVIA");
  EXPECT_EQ(actividad,
            "461091-Venta al por mayor en comisión o consignación de prod. textiles, prendas de "
            "vestir, calzado excepto el ortopédico, art.de marroquinería, paraguas y similares y "
            "prod.de cuero n.c.p");
  EXPECT_TRUE(faults.empty()) << rdtest::listed(faults);
}

// The CUIL is built by leaving the document box, above it: a clerk who skipped the document can
// go back to it from an empty CUIL (by Up or by pointing at an earlier box), while every forward
// move and the confirmation still refuse a wrong CUIL. Confirming from the document box builds the
// CUIL first and then checks it.
using EmployeeCuilBackTest = TempleTest;

TEST_F(EmployeeCuilBackTest, TheDocumentIsReachedBackFromAnEmptyCuil) {
  Temple t;
  struct Seen {
    std::string afterForward, afterUp, afterPointingBack, afterRefusedF10, refusal;
    bool openAfterRefusedF10 = false;
    int storedAfterRefusedF10 = -1;
  } seen;
  auto press = [](const std::string& w, const char* key) {
    kit::sendKey(w, "", key);  // to the control with the focus, as a key pressed
    kit::processEventsTakingInput();
  };
  addEmployee(t, [&](const std::string& w) {
    kit::setValue(w, "Nom", "Gomez Juan");
    kit::setFocus(w, "Cuil");
    kit::processEventsTakingInput();
    press(w, "Tab");
    seen.afterForward = kit::focusedControl();
    seen.refusal = kit::getValue(w, "L_Mensajes").text();
    press(w, "Up");
    seen.afterUp = kit::focusedControl();
    kit::setFocus(w, "Cuil");
    kit::processEventsTakingInput();
    kit::setFocus(w, "Nom");
    kit::processEventsTakingInput();
    seen.afterPointingBack = kit::focusedControl();
    kit::setFocus(w, "NroDoc");
    kit::processEventsTakingInput();
    press(w, "F10");  // the document still empty: no CUIL can be built
    seen.afterRefusedF10 = kit::focusedControl();
    seen.openAfterRefusedF10 = kit::windowExists(w);
    seen.storedAfterRefusedF10 = count("SELECT * FROM Temple");
    press(w, "Up");
    kit::setValue(w, "NroDoc", "12345678");
    press(w, "F10");
  });
  EXPECT_EQ(seen.afterForward, "Cuil") << "forward, an empty CUIL keeps the focus";
  EXPECT_NE(seen.refusal.find("Número de CUIL incorrecto"), std::string::npos) << seen.refusal;
  EXPECT_EQ(seen.afterUp, "NroDoc");
  EXPECT_EQ(seen.afterPointingBack, "Nom");
  EXPECT_EQ(seen.afterRefusedF10, "Cuil") << "F10 still checks the CUIL left behind";
  EXPECT_TRUE(seen.openAfterRefusedF10);
  EXPECT_EQ(seen.storedAfterRefusedF10, 0);
  const ResultSet rows = SQLQUERY("Temple", "SELECT NroDoc, CUIL FROM Temple");
  ASSERT_EQ(rows.size(), 1u) << lastMessage();
  EXPECT_EQ(rows[0].get("NroDoc").text(), "12345678");
  EXPECT_EQ(rows[0].get("CUIL").text(), "20-12345678-6");
}

// Esc asks before the employee window loses what was typed (a name, a family member) and says
// nothing when nothing was; the browse below keeps its own title, never the employee's.
using EmployeeWindowLeaveTest = TempleTest;

TEST_F(EmployeeWindowLeaveTest, EscAsksOnlyWhenSomethingWasTyped) {
  insert("Temple", Row{{"Cod", 1}, {"Nom", "Gómez Juan Carlos"}});
  struct Case {
    const char* what;
    bool adds;
    std::function<void(Temple&, const std::string&)> type;
    bool asks;
  };
  const Case cases[] = {
      {"a new employee left untouched", true, [](Temple&, const std::string&) {}, false},
      {"a new employee with a name", true,
       [](Temple&, const std::string& w) { kit::setValue(w, "Nom", "Perez Ana"); }, true},
      {"an employee shown untouched", false, [](Temple&, const std::string&) {}, false},
      {"an employee with a family member added", false,
       [](Temple& t, const std::string&) {
         t.aFamil.push_back(Row{{"Cod", 1},
                                {"Nom", "Suárez Ana"},
                                {"Parent", 1},
                                {"Baja", 0},
                                {"Reg", 0},
                                {"Modif", true}});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Temple t;
    ui.messages.clear();
    std::string bandBefore, bandAfter;
    Leaving left;
    whenActive([&] {
      bandBefore = kit::getValue(t.oForm, "L_Mensajes").text();
      whenActive([&] {
        const std::string w = t.cFormDatos;
        c.type(t, w);
        left = leaveTwice(w, [w] { kit::sendKey(w, "", "Esc"); });
      });
      openDataWindow(t, c.adds);
      bandAfter = kit::getValue(t.oForm, "L_Mensajes").text();
      kit::sendKey(t.oForm, "oBrowse", "Esc");
    });
    t.New(true);
    EXPECT_EQ(left.openAfterNo, c.asks);
    EXPECT_FALSE(left.openAfterYes);
    ASSERT_EQ(left.questions, c.asks ? 1u : 0u) << lastMessage();
    if (c.asks) {
      EXPECT_EQ(ui.messages[0].text, kLeaveQuestion);
    }
    EXPECT_EQ(bandAfter, bandBefore) << "the browse keeps its own title";
    EXPECT_EQ(bandAfter.find("Legajo:"), std::string::npos) << bandAfter;
  }
  EXPECT_EQ(count("SELECT * FROM Temple"), 1) << "nothing typed was stored";
  EXPECT_EQ(count("SELECT * FROM TFamil"), 0);
}

}  // namespace
}  // namespace rd
