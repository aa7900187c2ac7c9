/*
 * Defines the SQL entry points so that none of them reads or writes a database. Connections come
 * back null, writes, transactions, table checks and backups report false, and reads give no rows;
 * SQLQUERY also sets `*ok` to false, and sqlLastReadOk is always false. Error messages and
 * SQLBACKUP do nothing. Only a few give real results: SQLCOMA returns its text, SQLCSINO gives "1"
 * or "0", the two version calls ask the linked engine, and SQLCIERRADBS reports success.
 */
#include "data/sql/sql.h"

namespace rd {

DbHandle* SQLDB(std::string_view, bool) {
  return nullptr;
}
bool SQLOPEN(DbHandle&, const std::string&) {
  return false;
}
bool SQLEXEC(std::string_view, const std::string&, std::string_view) {
  return false;
}
bool SQLEXEC(std::string_view, const std::string&, const std::vector<Value>&, std::string_view) {
  return false;
}
bool SQLINICIATRANSACTION(std::string_view) {
  return false;
}
bool SQLFINTRANSACTION(std::string_view) {
  return false;
}
bool SQLDESHACERTRANSACCION(std::string_view) {
  return false;
}
bool SQLEXISTETABLA(std::string_view) {
  return false;
}
// `ok` is set as well as the empty result, so a caller cannot take an empty read for a read that
// worked and found no rows.
ResultSet SQLQUERY(std::string_view, const std::string&, DbHandle*, bool* ok) {
  if (ok) *ok = false;
  return {};
}
ResultSet SQLQUERY(std::string_view, const std::string&, const std::vector<Value>&, DbHandle*,
                   bool* ok) {
  if (ok) *ok = false;
  return {};
}
ResultSet SQLSELECT(std::string_view, const FieldList&, const WhereMap&, const JoinList&) {
  return {};
}
bool sqlLastReadOk() {
  return false;
}
bool SQLINSERT(std::string_view, const Row&) {
  return false;
}
bool SQLUPDATE(std::string_view, const Row&, const WhereMap&) {
  return false;
}
bool SQLDELETE(std::string_view, const WhereMap&) {
  return false;
}
bool SQLGRABAMODIFMOV(double, std::string_view, const Row&, const WhereMap&) {
  return false;
}
bool SQLINSERTLOTE(std::string_view, const std::vector<Row>&, int) {
  return false;
}
bool SQLUPDATELOTE(std::string_view, const std::vector<Row>&, const std::vector<WhereMap>&, int) {
  return false;
}
bool SQLDELETELOTE(std::string_view, const std::vector<WhereMap>&, int) {
  return false;
}
ResultSet SQLSELECT_USU(const std::string&, const std::vector<Value>&) {
  return {};
}
bool SQLINSERT_USU(const std::string&, const std::vector<Value>&) {
  return false;
}
std::string SQLSTRINGQUERY(const Value&) {
  return "";
}
std::string SQLVALTOSTRING(const Value&) {
  return "";
}
// Returns the text as given, with no trailing ", " removed.
std::string SQLCOMA(std::string_view t) {
  return std::string(t);
}
std::string SQLCSINO(bool v) {
  return v ? "1" : "0";
}
double SQLVERSION() {
  return sqlite3_libversion_number();
}
std::string SQLVERSIONTEXTO() {
  // The version comes from the engine linked in, so it is real even though no database is ever
  // opened.
  return std::string("Motor SQL: SQLite Versión ") + sqlite3_libversion();
}
void SQLMSGERROR(std::string_view, std::string_view, const std::string&, bool) {}
void SQLBACKUP() {}
bool SQLBACKUPDB(const std::string&) {
  return false;
}
// With nothing ever opened there is nothing to close, so closing counts as done.
bool SQLCIERRADBS() {
  return true;
}

}  // namespace rd
