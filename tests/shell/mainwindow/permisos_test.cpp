/*
 * Runs Permisos against the users database of a temporary data root. SetUp resets the global
 * AppGral, points both PathRaiz and Path at the root, and fills aPermisos from the complete menu;
 * TearDown resets the global again so that no state leaks into later tests. One test shows that
 * the rows in UsuExcl apply only to the current n_CodUsu. The other shows that a damaged usu.db
 * refuses every point and is reported.
 */
#include <gtest/gtest.h>

#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "forms/menu/menu.h"
#include "forms/menu/permissions.h"
#include "kit/ui/scripted_ui.h"
#include "shell/mainwindow/menu_table.h"
#include "support/temp_dir.h"

namespace rd {
namespace {

// Permissions read from the users database of a private data root.
class PermisosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppGral& app = oApp();
    app = AppGral();
    app.PathRaiz = app.Path = root.str();
    std::vector<MenuGroup> groups = menuGroups();
    completeMenu(groups, true);
    for (const MenuGroup& g : groups) LlenaPermisos(app.aPermisos, g.caption, g.items);
  }
  void TearDown() override { oApp() = AppGral(); }

  rdtest::TempDir root;
  // Collects the messages that Permisos shows; the tests read scripted.messages.
  kit::ScriptedUi scripted;
};

TEST_F(PermisosTest, EachUserGetsOnlyHisOwnStoredRows) {
  AppGral& app = oApp();
  Permisos();  // no table yet: nothing stored, everything allowed
  EXPECT_TRUE(permissionOf(app.aPermisos, "Sj01"));

  ASSERT_TRUE(
      SQLINSERT_USU("CREATE TABLE UsuExcl (CodUsu INTEGER, Punto VARCHAR(100), "
                    "Excluye BOOL)"));
  ASSERT_TRUE(
      SQLINSERT_USU("INSERT INTO UsuExcl VALUES (1, 'sj01', 0), (2, 'Temple', 0), "
                    "(2, 'TSql', 1)"));
  struct Case {
    int user;
    bool sj01, temple, tsql;
  };
  // User 1 has 'sj01' with 0, so Sj01 is refused. User 2 has Temple refused and TSql allowed by
  // its 1. User 3 has no rows. Repeating user 1 after user 2 shows that user 2's Temple refusal
  // does not carry over.
  const Case cases[] = {{1, false, true, true},
                        {2, true, false, true},
                        {3, true, true, true},
                        {1, false, true, true}};
  for (const Case& c : cases) {
    app.n_CodUsu = c.user;
    Permisos();
    EXPECT_EQ(permissionOf(app.aPermisos, "Sj01"), c.sj01) << "user " << c.user;
    EXPECT_EQ(permissionOf(app.aPermisos, "Temple"), c.temple) << "user " << c.user;
    EXPECT_EQ(permissionOf(app.aPermisos, "TSql"), c.tsql) << "user " << c.user;
  }
  EXPECT_TRUE(scripted.messages.empty());
}

TEST_F(PermisosTest, AnUnreadableUsersDatabaseClosesEveryPoint) {
  // 4096 bytes of 'x' are not a SQLite file, so opening the users database fails.
  rdtest::writeFile(root / "usu.db", std::string(4096, 'x'));
  Permisos();
  EXPECT_FALSE(permissionOf(oApp().aPermisos, "Sj01"));
  EXPECT_FALSE(permissionOf(oApp().aPermisos, "Acceso"));
  EXPECT_FALSE(scripted.messages.empty()) << "the damaged database was reported";
}

}  // namespace
}  // namespace rd
