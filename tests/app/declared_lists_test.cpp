// Every code list and lookup that a table declaration names has a registration once the
// program's parts are installed: the report designer's "[Nombre]" entries print names through
// them and its filter offers them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/app/app_gral.h"
#include "data/declarations/declarations.h"
#include "data/dictionary/field_links.h"
#include "program_parts.h"

namespace rd {
namespace {

TEST(DeclaredLists, EveryListAndLookupADeclarationNamesIsRegisteredAtStart) {
  installProgramParts();
  oApp().aDicc.clear();
  oApp().aActual.clear();
  VERIFICAESTRUCTURA();
  MODICONT2();  // the accounting link's tables
  ASSERT_FALSE(oApp().aDicc.empty());
  std::set<std::string> unregistered;
  for (const DiccField& f : oApp().aDicc) {
    const std::string field = f.Alias + "." + f.Campo + ": ";
    const std::size_t names = comboNames(f.ComboBox).size();
    if (!f.ComboBox.empty() && names == 0) unregistered.insert(field + f.ComboBox);
    // Codes go position by position with the names.
    if (!f.aCodigos.empty() && comboCodes(f.aCodigos).size() != names)
      unregistered.insert(field + f.aCodigos + " (codes)");
    if (!f.CodeBlock.empty() && findLookup(f.CodeBlock) == nullptr)
      unregistered.insert(field + f.CodeBlock + " (lookup)");
  }
  std::string listed;
  for (const std::string& u : unregistered) listed += "\n  " + u;
  EXPECT_TRUE(unregistered.empty()) << "named by a declaration, never registered:" << listed;
  oApp().aDicc.clear();
  oApp().aActual.clear();
}

}  // namespace
}  // namespace rd
