#pragma once

// Puts the worker rows of an agency file (element 2 the CUIL as text) in CUIL order, keeping the
// collection order of equal CUILs.
//
// A row holds dozens of values, so a declaration of tens of thousands of workers is hundreds of
// megabytes: sorting the rows themselves would move each of them many times. The CUILs are sorted
// on their own and every row is then moved once, in place, along the cycles of the permutation.

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace rd {

template <class WorkerRow>
void sortByCuil(std::vector<WorkerRow>& rows) {
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) keys.emplace_back(rows[i][2].text(), i);
  std::sort(keys.begin(), keys.end());  // the position breaks ties: a stable order

  // Position `at` takes the row now at keys[at].second; each cycle is followed once.
  for (std::size_t start = 0; start < keys.size(); ++start) {
    if (keys[start].second == start) continue;
    WorkerRow held = std::move(rows[start]);
    std::size_t at = start;
    while (keys[at].second != start) {
      const std::size_t from = keys[at].second;
      rows[at] = std::move(rows[from]);
      keys[at].second = at;
      at = from;
    }
    rows[at] = std::move(held);
    keys[at].second = at;
  }
}

}  // namespace rd
