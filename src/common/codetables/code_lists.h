#pragma once

namespace rd {

// Registers, under the names the table declarations give them, the names and codes lists of
// the code tables and small vocabularies kept here: the report designer prints and filters a
// coded field through them. Run once at start-up.
void registerCodeLists();

}  // namespace rd
