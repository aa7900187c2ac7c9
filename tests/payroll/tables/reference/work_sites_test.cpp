// Work sites and their activities: a stored activity whose code changes is replaced in place, a
// code repeated on one site is refused, and deletions run before inserts.
#include "payroll/tables/reference/work_sites.h"

#include "common/codetables/filled_tables.h"
#include "common/codetables/reference_tables_data.h"
#include "payroll/tables/reference/screen_test_support.h"
#include "support/window_fit.h"
#include "value/cp1252.h"

namespace rd {
namespace {

class WorkSitesTest : public ScreenTest {
 protected:
  static void activity(TDomExp& t, int nRow, double code) {
    whenActive([=] {
      const std::string dlg = TDomExp::kFormMov;
      kit::setValue(dlg, "CodActDom", code);
      kit::sendKey(dlg, "CodActDom", "F10");
      if (kit::windowExists(dlg)) kit::sendKey(dlg, "CodActDom", "Esc");
    });
    t.NuevoActDomExp(nRow);
  }
  void editFirstSite(std::function<void(TDomExp&, const std::string&)> edit) {
    TDomExp t;
    whenActive([&] {
      const std::string browse = t.oForm;
      kit::setValue(browse, "oBrowse", 1);
      whenActive([&] {
        const std::string win = t.cFormDatos;
        edit(t, win);
        kit::sendKey(win, "Dom", "F10");
        if (kit::windowExists(win)) kit::sendKey(win, "Dom", "Esc");
      });
      kit::sendKey(browse, "oBrowse", "Enter");
      kit::sendKey(browse, "oBrowse", "Esc");
    });
    t.New(true);
  }
};

TEST_F(WorkSitesTest, ActivityCodeChangedInPlaceAndRepeatsRefused) {
  insert("DomExp", Row{{"Suc", 1}, {"Dom", "Libertad"}, {"Pcia", 902}});
  insert("ActDom", Row{{"Baja", 0}, {"Suc", 1}, {"CodActDom", 11111}});
  insert("ActDom", Row{{"Baja", 0}, {"Suc", 1}, {"CodActDom", 22222}});
  editFirstSite([&](TDomExp& t, const std::string&) {
    ASSERT_EQ(t.aMovs.size(), 2u);
    const int first = t.aMovs[0].get("CodActDom").number() == 11111 ? 1 : 2;
    activity(t, first, 33333);
    ui.messages.clear();
    activity(t, 0, 22222);  // already on the site
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(t.aMovs.size(), 2u);
  });
  ResultSet rows = SQLQUERY("ActDom", "SELECT CodActDom FROM ActDom ORDER BY CodActDom");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].get("CodActDom").number(), 22222);
  EXPECT_EQ(rows[1].get("CodActDom").number(), 33333);

  editFirstSite([&](TDomExp& t, const std::string& win) {
    kit::setValue(win, "oGrid", 1);
    t.BajaMovs(win);
    activity(t, 0, t.aMovs[0].get("CodActDom").number());
  });
  EXPECT_EQ(num("ActDom", "SELECT COUNT(*) AS V FROM ActDom"), 2);
}

// Picks the first row of the pick list that the next F7 opens.
void pickFirstRow() {
  whenActive([] {
    const std::string pick = kit::activeWindow();
    kit::setValue(pick, "oBrowse", 1);
    kit::sendKey(pick, "oBrowse", "Enter");
  });
}

TEST_F(WorkSitesTest, CityAndActivityArePickedWithF7) {
  insert("DomExp", Row{{"Suc", 1}, {"Dom", "Libertad"}, {"Pcia", 902}});
  insert("Locali", Row{{"Cod", 5}, {"Nom", "Rafaela"}, {"Cp", 2300}});
  insert("Activ", Row{{"Cod", 11111}, {"Nom", "Cultivo de cereales"}});
  std::string city, activity;
  editFirstSite([&](TDomExp& t, const std::string& win) {
    kit::setFocus(win, "CodCiud");
    pickFirstRow();
    kit::sendKey(win, "CodCiud", "F7");
    city = kit::getValue(win, "L_NomCiud").text();
    whenActive([&] {
      const std::string dlg = TDomExp::kFormMov;
      kit::setFocus(dlg, "CodActDom");
      pickFirstRow();
      kit::sendKey(dlg, "CodActDom", "F7");
      activity = kit::getValue(dlg, "L_NomAct").text();
      kit::sendKey(dlg, "CodActDom", "F10");
    });
    t.NuevoActDomExp(0);
  });
  EXPECT_EQ(city, "Rafaela");
  EXPECT_EQ(activity, "Cultivo de cereales");
  EXPECT_EQ(num("DomExp", "SELECT CodCiud AS V FROM DomExp"), 5);
  EXPECT_EQ(num("ActDom", "SELECT CodActDom AS V FROM ActDom"), 11111);
}

// The grid and the dialog name each activity from the shared table of activities; a code that
// table does not hold (its rows come with the data files installed with the program) says so
// instead of an empty name.
TEST_F(WorkSitesTest, EachActivityShowsItsNameOrSaysItHasNone) {
  insert("DomExp", Row{{"Suc", 1}, {"Dom", "Libertad"}, {"Pcia", 902}});
  insert("ActDom", Row{{"Baja", 0}, {"Suc", 1}, {"CodActDom", 11111}});
  insert("Activ", Row{{"Cod", 11111}, {"Nom", "Cultivo de cereales"}});
  std::vector<std::string> grid;
  std::string typedName;
  editFirstSite([&](TDomExp& t, const std::string& win) {
    whenActive([&] {
      const std::string dlg = TDomExp::kFormMov;
      kit::setValue(dlg, "CodActDom", 107129.0);
      typedName = kit::getValue(dlg, "L_NomAct").text();
      kit::sendKey(dlg, "CodActDom", "F10");
    });
    t.NuevoActDomExp(0);
    for (int r = 1; r <= static_cast<int>(kit::getProperty(win, "oGrid", "ItemCount").number());
         ++r)
      grid.push_back(kit::gridCellText(win, "oGrid", r, 2) + " " +
                     kit::gridCellText(win, "oGrid", r, 3));
  });
  EXPECT_EQ(typedName, "(sin descripción)");
  EXPECT_EQ(grid,
            (std::vector<std::string>{"011111 Cultivo de cereales", "107129 (sin descripción)"}));
  EXPECT_EQ(num("ActDom", "SELECT COUNT(*) AS V FROM ActDom"), 2);
}

// The activities that come with the program are offered by name, each name whole where the
// dialog has room for it, also the ones longer than the table's declared width.
TEST_F(WorkSitesTest, TheInstalledActivitiesShowTheirWholeNames) {
  ASSERT_TRUE(fillReferenceTable("Activ"));
  insert("DomExp", Row{{"Suc", 1}, {"Dom", "Libertad"}, {"Pcia", 902}});
  const reference::ReferenceRow* longest = nullptr;
  for (const reference::ReferenceRow& r : reference::activRows())
    if (!longest || utf8Length(r.name) > utf8Length(longest->name)) longest = &r;
  std::string shown;
  std::vector<std::string> faults;
  std::vector<std::string> grid;
  editFirstSite([&](TDomExp& t, const std::string& win) {
    whenActive([&] {
      const std::string dlg = TDomExp::kFormMov;
      kit::setValue(dlg, "CodActDom", longest->code);
      shown = kit::getValue(dlg, "L_NomAct").text();
      faults = rdtest::fitFaults(dlg);
      kit::sendKey(dlg, "CodActDom", "F10");
    });
    t.NuevoActDomExp(0);
    grid.push_back(kit::gridCellText(win, "oGrid", 1, 2) + " " +
                   kit::gridCellText(win, "oGrid", 1, 3));
  });
  EXPECT_EQ(shown, longest->name);
  EXPECT_TRUE(faults.empty()) << rdtest::listed(faults);
  EXPECT_EQ(grid, std::vector<std::string>{referenceCodeText("Activ", longest->code) + " " +
                                           longest->name});
}

}  // namespace
}  // namespace rd
