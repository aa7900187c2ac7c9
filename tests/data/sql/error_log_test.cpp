/*
 * Checks the HTML SQL error log and the boxes that go with it. Helpers push caller names through
 * RD_TRACE; a failing statement then appends an entry with the time, those callers innermost
 * first, the engine text, paths, CUIT, table and statement. The texts are HTML-escaped in the log
 * but shown raw in the box. `normalized` blanks the stamps and line numbers so whole logs can be
 * compared exactly. The last argument of SQLMSGERROR decides whether a box is also shown.
 */
#include <cctype>

#include "data/sql/sql_fixture.h"

namespace rd {
namespace {

using SqlErrorLog = SqlTest;

// The head written once at the start of the log file, before any entry.
const std::string kHead =
    "<HTML><HEAD><TITLE>Errores SQL</TITLE></HEAD><style> body{ font-family: "
    "sans-serif;background-color: "
    "#ffffff;font-size: 75%;color: #000000;}h1{font-family: sans-serif;font-size: 150%;color: "
    "#0000cc;font-weight: bold;background-color: #f0f0f0;}.updated{font-family: sans-serif;color: "
    "#cc0000;font-size: 110%;}.normaltext{font-family: sans-serif;font-size: 100%;color: "
    "#000000;font-weight: "
    "normal;text-transform: none;text-decoration: none;}</style><BODY>\r\n"
    "<H1 Align=Center>Registro de Errores SQL<br></H1><BR>\r\n"
    "<HR>\r\n";

// A payroll routine of the program, as the log names it.
bool GrabaNomina(const Row& row) {
  RD_TRACE("GrabaNomina");
  return SQLUPDATE("TEMPLE", row, WhereMap{{"Legajo", 1}});
}

// The log with the dates, the times and the line numbers blanked.
std::string normalized(std::string t) {
  // "dd-mm-yyyy  Hora: hh:mm:ss" is 26 characters, so the 26 characters after each "Fecha: "
  // become "F  Hora: H".
  const std::string fecha = "Fecha: ";
  const std::size_t stampLength = std::string("dd-mm-yyyy  Hora: hh:mm:ss").size();
  for (std::size_t p = t.find(fecha); p != std::string::npos; p = t.find(fecha, p + 1))
    t.replace(p + fecha.size(), stampLength, "F  Hora: H");
  // Only a run of digits right after "(" and followed by ")<BR>" is replaced. For example,
  // "SQLUPDATE(1234)<BR>" becomes "SQLUPDATE(N)<BR>", while a "(" inside other text is left alone.
  for (std::size_t p = t.find('('); p != std::string::npos; p = t.find('(', p + 1)) {
    std::size_t e = p + 1;
    while (e < t.size() && std::isdigit(static_cast<unsigned char>(t[e]))) ++e;
    if (e > p + 1 && t.compare(e, 5, ")<BR>") == 0) t.replace(p + 1, e - p - 1, "N");
  }
  return t;
}

TEST_F(SqlErrorLog, EntryLayoutWithCallersAndEscapedTexts) {
  // The first update succeeds and writes nothing to the log, which is why the log below holds the
  // head and one entry only.
  ASSERT_TRUE(GrabaNomina(Row{{"Nom", "x"}}));
  // The column name "Nom<b>" does not exist, so the update fails. The name appears escaped in the
  // log and raw in the box.
  EXPECT_FALSE(GrabaNomina(Row{{"Nom<b>", "Tom & Jerry"}}));
  const std::string entry =
      "Fecha: F  Hora: H<BR>\r\n"
      "Llamada desde: SQLUPDATE(N)<BR>\r\n"
      "Llamada desde: GrabaNomina(N)<BR>\r\n"
      "<BR>\r\n<BR>\r\n"
      "<p class=\"updated\">Error al actualizar en la base de datos:<BR>\r\n"
      "<p class=\"updated\">1 : no such column: Nom&lt;b&gt;<BR>\r\n"
      "<p class=\"updated\">Base de Datos: " +
      companyFile() +
      "<BR>\r\n"
      "<p class=\"updated\">Path: " +
      oApp().Path +
      "<BR>\r\n"
      "<p class=\"updated\">Path Raiz: " +
      oApp().PathRaiz +
      "<BR>\r\n"
      "<p class=\"updated\">CUIT:20-12345678-9<BR>\r\n"
      "<p class=\"updated\">Tabla: TEMPLE<BR>\r\n"
      "<p class=\"updated\">Texto SQL:<BR>\r\n"
      "<p>UPDATE \"TEMPLE\" SET \"Nom&lt;b&gt;\" = ? WHERE \"Legajo\" = ?<BR>\r\n"
      "<HR>\r\n</BODY></HTML>";
  EXPECT_EQ(normalized(logText()), kHead + entry);
  EXPECT_EQ(logText().find("Tom"), std::string::npos);  // bound values never reach the log

  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "Error al actualizar en la base de datos: \nError devuelto por el motor SQL: 1 : no "
            "such column: "
            "Nom<b>\n" +
                companyFile() + "\nPath: " + oApp().Path + "\nPath Raiz: " + oApp().PathRaiz +
                "\nCUIT: 20-12345678-9\n\nTabla: TEMPLE\n\nTexto en SQL: \n"
                "UPDATE \"TEMPLE\" SET \"Nom<b>\" = ? WHERE \"Legajo\" = ?");

  // A second failure is appended after the closing tags.
  EXPECT_FALSE(GrabaNomina(Row{{"Nom<b>", 1}}));
  EXPECT_EQ(normalized(logText()), kHead + entry + entry);
}

TEST_F(SqlErrorLog, LongStatementsAreCutInTheBoxOnlyAndQuietReportsOnlyLog) {
  // 7 + 400 + 12 = 419 characters. The box ends with the first 300 of them, that is "SELECT "
  // followed by 293 x's, while the log keeps the whole statement.
  std::string text = "SELECT " + std::string(400, 'x') + " FROM Temple";
  SQLMSGERROR("leer", "TEMPLE", text, false);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_NE(logText().find("<p>" + text + "<BR>"), std::string::npos);

  EXPECT_TRUE(SQLQUERY("TEMPLE", text).empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  const std::string& shown = ui.messages[0].text;
  EXPECT_EQ(shown.substr(shown.size() - 300), text.substr(0, 300));
}

TEST_F(SqlErrorLog, LogThatCannotBeCreatedIsReported) {
  // The log file is Path plus "ErrorLog_SQL.Htm", and here it lands in a missing folder. Even a
  // call that asks for no box then shows one Stop box.
  oApp().Path = dir.str() + "no-existe/";
  SQLMSGERROR("leer", "TEMPLE", "SELECT 1", false);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].kind, kit::MsgKind::Stop);
  EXPECT_EQ(ui.messages[0].title, "Error");
  EXPECT_EQ(ui.messages[0].text,
            "No se puede abrir el archivo" + dir.str() + "no-existe/ErrorLog_SQL.Htm");
}

// A routine that saves in one transaction, as the log names it.
bool CierraLote() {
  RD_TRACE("CierraLote");
  SQLINICIATRANSACTION("TEMPLE");
  // The insert itself succeeds because the reference is deferred. The violation shows up only at
  // the COMMIT inside SQLFINTRANSACTION.
  SQLEXEC("TEMPLE", "INSERT INTO Hijo VALUES (77)", "insertar");
  return SQLFINTRANSACTION("TEMPLE");
}

TEST_F(SqlErrorLog, FailedCommitNamesTheTransactionFunctionFirst) {
  ASSERT_TRUE(SQLEXEC("TEMPLE", "PRAGMA foreign_keys = ON", "activar"));
  ASSERT_TRUE(SQLEXEC("TEMPLE",
                      "CREATE TABLE Hijo (Legajo INTEGER REFERENCES Temple (Legajo) DEFERRABLE "
                      "INITIALLY DEFERRED)",
                      "crear Tabla"));
  EXPECT_FALSE(CierraLote());
  EXPECT_NE(normalized(logText()).find("Hora: H<BR>\r\nLlamada desde: SQLFINTRANSACTION(N)<BR>\r\n"
                                       "Llamada desde: CierraLote(N)<BR>\r\n<BR>\r\n<BR>\r\n"
                                       "<p class=\"updated\">Error al confirmar la transacci"),
            std::string::npos)
      << logText();
  // Hijo being empty shows the failed commit left none of the transaction's rows.
  EXPECT_TRUE(SQLSELECT("Hijo").empty());
}

// There is no RD_TRACE here, so the log names only VerificaEstructura as caller. The last argument
// asks for a box, yet the test below expects none once cArchdbUltimo is cleared.
void reportCheck() {
  SQLMSGERROR("leer", "TEMPLE", "SELECT 1", true);
}

void VerificaEstructura() {
  RD_TRACE("VerificaEstructura");
  reportCheck();
}

TEST_F(SqlErrorLog, NoBoxBeforeAnyDatabaseWasOpened) {
  oApp().cArchdbUltimo.clear();
  VerificaEstructura();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_NE(normalized(logText()).find(
                "Fecha: F  Hora: H<BR>\r\nLlamada desde: VerificaEstructura(N)<BR>\r\n<BR>\r\n"
                "<BR>\r\n<p class=\"updated\">Error al leer en la base de datos:<BR>"),
            std::string::npos);
}

}  // namespace
}  // namespace rd
