#pragma once

// The alignment list of the layout editors ("Izquierda", "Centro", "Derecha") and its
// conversions to and from the printer's alignment codes (0 left, 6 centre, 2 right).

#include <string>
#include <vector>

namespace rd {

const std::vector<std::string>& alignmentNames();

// Position in the list of an alignment code: 0 gives 1, 2 gives 3, any other 2.
int SJPARAM_CODALIN(int code);
// Alignment code of a position in the list: 1 gives 0, 2 gives 6, any other 2.
int SJPARAM_WINPRINTALIN(int position);
// Name of an alignment code: 0 "Izquierda", 2 "Derecha", any other "Centro".
std::string SJPARAM_NOMALIN(int code);

}  // namespace rd
