#pragma once

// What a database file holds, as text read through the engine: its schema and every row of every
// table. Two files that hold the same compare equal whatever their bytes, so a copy the engine
// made (whose header counts its own changes) compares with its source.

#include <sqlite3.h>

#include <string>
#include <vector>

namespace rdtest {

inline std::string databaseContents(const std::string& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "(no abre)";
  }
  std::string text;
  auto rows = [&](const std::string& sql) {
    std::vector<std::string> firsts;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      text += "(falla: " + sql + ")\n";
      return firsts;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        text += value ? value : "NULL";
        text += c + 1 < sqlite3_column_count(stmt) ? "|" : "\n";
      }
      const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      firsts.emplace_back(first ? first : "");
    }
    sqlite3_finalize(stmt);
    return firsts;
  };
  const std::vector<std::string> tables =
      rows("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name");
  rows("SELECT name, sql FROM sqlite_master WHERE type <> 'table' ORDER BY name");
  for (const std::string& table : tables) rows("SELECT * FROM \"" + table + "\"");
  sqlite3_close(db);
  return text;
}

}  // namespace rdtest
