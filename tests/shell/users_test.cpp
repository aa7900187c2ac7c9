/*
 * Tests the user maintenance form TUsu as a supervisor and as an ordinary user would meet it. The
 * fixture logs in as the initial supervisor, registers two companies and rebuilds the permission
 * list from the whole menu. Each test queues window actions with whenActive before New(true) opens
 * the form, and those actions run as each window becomes active. The results are checked
 * afterwards in the Usu, UsuExcl and UsuCuit tables and in the messages the ui recorded.
 */
#include <gtest/gtest.h>

#include "data/sql/sql.h"
#include "forms/menu/menu.h"
#include "forms/menu/permissions.h"
#include "shell/companies/company_list.h"
#include "shell/companies/company_open.h"
#include "shell/login/passwords.h"
#include "shell/login/users.h"
#include "shell/mainwindow/menu_table.h"
#include "shell/users/tusu.h"
#include "shell_fixture.h"

namespace rd {
namespace {

class UsersTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The initial supervisor's first login is expected to ask for a new password, and the test
    // never gives one.
    ASSERT_EQ(checkLogin("S", "S"), LoginOutcome::MustChangePassword);
    ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
    ASSERT_TRUE(ALTAEMPRESA({"27-00000000-6", "Alfa SA"}));
    std::vector<MenuGroup> groups = menuGroups();
    completeMenu(groups, false);
    // Cleared first so that refilling from the menu groups does not add to earlier entries; the
    // first test compares UsuExcl rows against this list's size.
    oApp().aPermisos.clear();
    for (const MenuGroup& g : groups) LlenaPermisos(g.caption, g.items);
  }
  // Counts the rows a query returns from the users database.
  static int count(const std::string& sql) { return static_cast<int>(SQLSELECT_USU(sql).size()); }
};

TEST_F(UsersTest, ASupervisorAddsAUserWithHisPermissionsAndCompanies) {
  TUsu t;
  bool newUserHasNoCompanies = false;
  whenActive([&] {
    // This inner action is queued before the ALTA click below, so it is waiting when the data
    // window opens.
    whenActive([&] {
      const std::string w = t.cFormDatos;
      newUserHasNoCompanies = t.aEmpresas.empty();
      kit::setValue(w, "NomUsu", "Ana");
      kit::setValue(w, "Nivel", 2);
      kit::setValue(w, "Clave", "secreta");
      kit::setValue(w, "NoSelEmp", false);
      EXPECT_TRUE(kit::isEnabled(w, "Si_Movs2")) << "the company buttons follow the box";
      kit::setValue(w, "oGrid1", 1);
      kit::sendKey(w, "No_Movs1", "Enter");
      kit::sendKey(w, "Confirma", "Enter");
    });
    kit::doMethod(t.oForm, "ALTA", "Click");
    // Modifying her: the companies of the list, all denied, then the second one allowed.
    whenActive([&] {
      const std::string w = t.cFormDatos;
      EXPECT_EQ(kit::getValue(w, "Clave").text(), "") << "the password box opens empty";
      kit::setValue(w, "oGrid2", 2);
      kit::sendKey(w, "Si_Movs2", "Enter");
      kit::sendKey(w, "Confirma", "Enter");
    });
    // Row 2 of the browse is the user just added; the supervisor has CodUsu 1.
    kit::setValue(t.oForm, "oBrowse", 2);
    kit::doMethod(t.oForm, "MODIF", "Click");
    // Esc closes the browse, which ends New(true).
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  const ResultSet users = SQLSELECT_USU("SELECT * FROM Usu WHERE CodUsu = 2");
  // On failure, shows the last message the form gave.
  ASSERT_EQ(users.size(), 1u) << (ui.messages.empty() ? "" : ui.messages.back().text);
  EXPECT_EQ(users[0].get("NomUsu").text(), "Ana");
  EXPECT_TRUE(isPasswordHash(users[0].get("Clave").text()));
  EXPECT_TRUE(users[0].get("NoSelEmp").logical());
  EXPECT_EQ(count("SELECT * FROM UsuExcl WHERE CodUsu = 2"),
            static_cast<int>(oApp().aPermisos.size()));
  // After the add and the modify, exactly one permission is left not excluded.
  EXPECT_EQ(count("SELECT * FROM UsuExcl WHERE CodUsu = 2 AND Excluye = 0"), 1);
  const ResultSet cuits = SQLSELECT_USU("SELECT Cuit FROM UsuCuit WHERE CodUsu = 2");
  ASSERT_EQ(cuits.size(), 1u);
  EXPECT_EQ(cuits[0].get("Cuit").text(), oApp().TablaArchivos[1][kEmpCarpeta].text());

  EXPECT_TRUE(newUserHasNoCompanies);
  // The modify left the password box empty, so the stored hash still matches the first password.
  EXPECT_EQ(checkLogin("Ana", "secreta"), LoginOutcome::Ok) << "an empty box keeps the password";
  EXPECT_EQ(CARGA_TABLAARCHIVOS().size(), 1u) << "Ana sees only her company";
  ui.messages.clear();
  // Ana is now the logged-in user at level 2, so opening the form is refused with a single box.
  TUsu().New(true);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "Para Acceder a los Usuarios debe tener Nivel de Usuario: Supervisor.");
}

TEST_F(UsersTest, TheLastSupervisorCannotBeDeleted) {
  // Level 1 is the supervisor's, and the fixture's sole user is asked to be deleted with Yes.
  oApp().n_Nivel = 1;
  TUsu t;
  whenActive([&] {
    ui.answer(kit::MsgAnswer::Yes);
    kit::doMethod(t.oForm, "BAJA", "Click");
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  EXPECT_EQ(count("SELECT * FROM Usu"), 1);
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().text, "No es posible borrar el último Usuario con Nivel Supervisor");
}

}  // namespace
}  // namespace rd
