/*
 * Checks the menu table and the permission list built from it. fullMenu runs menuGroups and then
 * completeMenu. The helpers find a group by caption, list its item captions and find the
 * permission row of a point. The permission tests fill one ValueTable by calling LlenaPermisos
 * once per group, in menu order. They then check two things: each point appears in exactly one
 * entry, and after refuseAll and applyStoredPermissions the stored rows decide their points while
 * every other point reads as allowed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "forms/menu/menu.h"
#include "forms/menu/permissions.h"
#include "shell/mainwindow/main_window.h"
#include "shell/mainwindow/menu_table.h"

namespace rd {
namespace {

// withComoEmpezar decides the second caption of Ayuda: "¿Como Empezar?" when true and "Manual del
// Aplicativo" when false.
std::vector<MenuGroup> fullMenu(bool withComoEmpezar = true) {
  std::vector<MenuGroup> groups = menuGroups();
  completeMenu(groups, withComoEmpezar);
  return groups;
}

// Returns the first group whose caption matches exactly; the failure message names the caption
// looked for.
const MenuGroup& group(const std::vector<MenuGroup>& groups, const std::string& caption) {
  auto it = std::find_if(groups.begin(), groups.end(),
                         [&](const MenuGroup& g) { return g.caption == caption; });
  EXPECT_NE(it, groups.end()) << caption;
  return *it;
}

std::vector<std::string> captions(const MenuGroup& g) {
  std::vector<std::string> out;
  for (const MenuItem& i : g.items) out.push_back(i.caption);
  return out;
}

// Scans in order and compares the point text exactly, case included. It returns a pointer into
// permisos, which holds only while the table is unchanged, or nullptr when no row has that point.
const std::vector<Value>* entry(const ValueTable& permisos, const std::string& point) {
  for (const auto& e : permisos) {
    if (e[kPermPunto].text() == point) return &e;
  }
  return nullptr;
}

TEST(MenuTable, GroupsInMenuOrderWithToolsAndHelpLast) {
  std::vector<std::string> names;
  for (const MenuGroup& g : fullMenu()) names.push_back(g.caption);
  EXPECT_EQ(names, (std::vector<std::string>{"Frecuentes", "Archivos", "Tablas Fijas",
                                             "Tablas Gcias", "Tablas SICOSS", "Tablas MiSimp",
                                             "Reportes", "Importar", "Exportar", "Empresa",
                                             "Tutoriales", "Herramientas", "Ayuda"}));
}

TEST(MenuTable, HeadersIndentTheirBlockAndTutorialsGetTheCommonVideos) {
  const auto groups = fullMenu();
  const auto frecuentes = captions(group(groups, "Frecuentes"));
  // Index 9 is a header; the option under it, at index 10, is indented by six spaces.
  EXPECT_EQ(frecuentes[9], "AFIP: Libro de Zevivoz Ley N° 20.744. Art. 52 - Digital");
  EXPECT_EQ(frecuentes[10], "      Exportar Datos de los Conceptos");
  EXPECT_EQ(frecuentes[0], "Liquidaciones");

  const MenuGroup& tutoriales = group(groups, "Tutoriales");
  const auto& items = tutoriales.items;
  auto endGroup = std::find_if(items.begin(), items.end(),
                               [](const MenuItem& i) { return i.kind == MenuKind::EndGroup; });
  ASSERT_NE(endGroup, items.end());
  // The count of 10 is the EndGroup item itself, then the common header, then its eight videos.
  ASSERT_EQ(items.end() - endGroup, 10) << "FIN GRUPO, the common header and its eight videos";
  EXPECT_EQ((endGroup + 1)->caption,
            "Videos Comunes a Todos los Módulos (Videos Tutoriales en YouTube)");
  EXPECT_EQ(items.back().caption, "      Ejemplo de cómo Seleccionar, Catalogar empresas");

  EXPECT_EQ(captions(group(fullMenu(true), "Ayuda"))[1], "¿Como Empezar?");
  EXPECT_EQ(captions(group(fullMenu(false), "Ayuda"))[1], "Manual del Aplicativo");
}

TEST(MenuTable, GroupPictures) {
  const std::pair<const char*, const char*> cases[] = {
      {"Frecuentes", "Sql"},   {"Importar", "Importar"},
      {"Exportar", "Excel"},   {"Herramientas", "Herramientas"},
      {"Ayuda", "Help"},       {"Tutoriales", "Help"},
      {"Reportes", "Print"},   {"Empresa", "SelecEmp"},
      {"Tablas Gcias", "Sql"},
  };
  // Groups may share a picture: Tutoriales and Ayuda both get "Help", and Tablas Gcias and
  // Frecuentes both get "Sql".
  for (const auto& [caption, picture] : cases) EXPECT_EQ(groupPicture(caption), picture) << caption;
}

TEST(Permissions, OneEntryPerDistinctPointDescribedByItsFirstOption) {
  ValueTable permisos;
  // Groups are fed in menu order, so a point met in more than one group keeps the menu and
  // description of its first option. SJCONCE, for example, appears in both groups but stays
  // "Frecuentes".
  for (const MenuGroup& g : fullMenu()) LlenaPermisos(permisos, g.caption, g.items);

  struct Case {
    const char* point;
    const char* menu;
    const char* descrip;
  };
  const Case cases[] = {
      // "Empleados y Familiares" is point TEMPLE in Frecuentes and its caption in Archivos.
      {"TEMPLE", "Frecuentes", "Empleados y Familiares"},
      {"EMPLEADOS Y FAMILIARES", "Archivos", "Empleados y Familiares"},
      // One point in both groups, described by its first option.
      {"SJCONCE", "Frecuentes", "Conceptos y Formulas"},
      // Options after a header carry its caption.
      {"SJCONAFIP", "Frecuentes",
       "AFIP: Libro de Zevivoz Ley N° 20.744. Art. 52 - Digital: Exportar Datos de los "
       "Conceptos"},
      // The five additional-deduction tables share one point.
      {"RG5008ANEXOIV", "Tablas Gcias", "RG 5008. Anexo IV. Deducción Adicional"},
      // "Libro Ley" of Reportes has no point of its own: its caption is its point.
      {"LIBRO LEY", "Reportes", "Libro Ley"},
      {"SJ04_04", "Frecuentes", "Libro Ley. Pcia Bs As. Hojas móviles. Ministerio de Trabajo"},
  };
  for (const Case& c : cases) {
    const auto* e = entry(permisos, c.point);
    ASSERT_NE(e, nullptr) << c.point;
    EXPECT_EQ((*e)[kPermMenu].text(), c.menu) << c.point;
    EXPECT_EQ((*e)[kPermDescrip].text(), c.descrip) << c.point;
    // Exactly one row per point proves that repeated points were merged and not appended again.
    EXPECT_EQ(std::count_if(permisos.begin(), permisos.end(),
                            [&](const auto& x) { return x[kPermPunto].text() == c.point; }),
              1)
        << c.point;
  }

  for (const auto& e : permisos) {
    EXPECT_TRUE(e[kPermExcluye].logical()) << e[kPermPunto].text();
    EXPECT_EQ(e[kPermReg].number(), 0);
  }
}

TEST(Permissions, StoredRowsDecideAndEverythingElseIsAllowed) {
  ValueTable permisos;
  for (const MenuGroup& g : fullMenu()) LlenaPermisos(permisos, g.caption, g.items);

  struct Case {
    const char* name;
    ResultSet rows;
    std::vector<std::pair<const char*, bool>> expected;
  };
  // Stored points are matched trimmed and without case, so " sj01 " refuses both Sj01 and SJ01. An
  // Excluye of false or 0 refuses its point and 1 leaves it allowed. A stored point that is absent
  // from the table changes nothing, and permissionOf still answers true for it.
  const Case cases[] = {
      {"no stored rows", {}, {{"Sj01", true}, {"TSql", true}, {"Nada", true}}},
      {"lower-case point refused",
       {Row{{"Punto", Value(" sj01 ")}, {"Excluye", Value(false)}}},
       {{"Sj01", false}, {"SJ01", false}, {"Temple", true}}},
      {"numeric flags",
       {Row{{"Punto", Value("TSql")}, {"Excluye", Value(0)}},
        Row{{"Punto", Value("TReporter")}, {"Excluye", Value(1)}}},
       {{"TSql", false}, {"TReporter", true}}},
      {"a point no longer in the menu is ignored",
       {Row{{"Punto", Value("Borrado")}, {"Excluye", Value(false)}}},
       {{"Borrado", true}, {"Sj01", true}}},
  };
  for (const Case& c : cases) {
    // Every application starts from all allowed: a restricted user then an open one.
    refuseAll(permisos);
    // One table serves every case, so the reset comes first. Without it, the Sj01 refusal of the
    // second case would still hold in the last case, which expects Sj01 allowed.
    applyStoredPermissions(permisos, c.rows);
    for (const auto& [point, allowed] : c.expected) {
      EXPECT_EQ(permissionOf(permisos, point), allowed) << c.name << ": " << point;
    }
  }
}

}  // namespace
}  // namespace rd
