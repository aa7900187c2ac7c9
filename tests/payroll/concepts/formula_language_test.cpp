/*
 * Tests the payroll formula language from formula text to number. Each formula is compiled through
 * FormulaCache and evaluated against a FormulaFrame of sample variable values and a MapHost, which
 * answers concept, category, accumulation and scale queries from small maps and records the
 * messages and date ranges it receives. The cases cover operator precedence, type rules, rejected
 * syntax, host functions, income-tax variables, scale-table lookup and rewriting, and agreement of
 * the compiled steps with the tree walk. Most cases build a fresh host and cache through run(), so
 * nothing compiled or recorded carries over, except where one host is kept on purpose to check its
 * accumulated messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "payroll/concepts/formula/formula_cache.h"
#include "payroll/concepts/formula/formula_eval.h"
#include "payroll/concepts/formula/formula_text.h"

namespace rd {
namespace {

// A host that answers from small maps and records the messages it was asked to show.
struct MapHost : FormulaHost {
  // Keyed by concept code. conceptExists looks only at amounts, so a concept that has only a
  // quantity counts as absent.
  std::map<double, double> amounts, quantities;
  std::vector<std::string> messages;
  std::vector<std::pair<Date, Date>> ranges;
  // Stays null unless a test points it at tables. scaleValue dereferences it, so any formula that
  // reaches a scale lookup needs it set.
  const ScaleTables* tables = nullptr;

  // The count check returns 0 for a missing code without letting operator[] insert an entry.
  double conceptAmount(double c) override { return amounts.count(c) ? amounts[c] : 0; }
  double conceptQuantity(double c) override { return quantities.count(c) ? quantities[c] : 0; }
  bool conceptExists(double c) override { return amounts.count(c) > 0; }
  // Records every requested range and always answers 1, so tests check the dates the evaluator
  // parsed rather than a sum.
  double accumulatedBetween(double c, Date from, Date to) override {
    ranges.emplace_back(from, to);
    return 1;
  }
  // Only category 3 has a basic pay; every other category, 0 included, gives 0.
  double categoryBasic(double cat) override { return cat == 3 ? 150000 : 0; }
  double scaleValue(std::string_view t, double v, double cat) override {
    // Sends the lookup's notices into the same messages list that message() fills.
    return SJVALORENTABLA(*tables, t, v, cat, [&](const std::string& m) { messages.push_back(m); });
  }
  void message(const std::string& m) override { messages.push_back(m); }
};

// IMPORTE is negative so that "10-IMPORTE" subtracts a negative. AFJP keeps trailing blanks for
// the trimmed comparisons. HIJOS 2 and GCIASHIJOS 1 differ so the income-tax test can tell which
// one was read.
FormulaFrame sampleFrame() {
  FormulaFrame f;
  f.n(FVar::BASICO) = 1000;
  f.n(FVar::CANTIDAD) = 3;
  f.n(FVar::IMPORTE) = -1500;
  f.n(FVar::CATEGORIA) = 3;
  f.n(FVar::HIJOS) = 2;
  f.n(FVar::GCIASHIJOS) = 1;
  f.t(FVar::AFJP) = "12  ";
  f.t(FVar::FECHAINGRESO) = "20200115";
  f.l(FVar::MENSUAL) = true;
  return f;
}

// A new cache is built per call from host.tables, so scale names are rewritten only when the host
// has tables. With incomeTax set, HIJOS reads GCIASHIJOS, as the test at 181 shows.
double run(const std::string& text, MapHost& host, const FormulaFrame& frame,
           bool incomeTax = false) {
  FormulaCache cache(host.tables);
  return evaluateNumber(cache.get(text, incomeTax), frame, host);
}

// Worked values: "2^3^2" is (2^3)^2=64, not 2^9=512. ROUND sends halves away from zero (3 + -3 =
// 0) and gives 1.01 for 1.005. REDONDEO(1234,-2) rounds to hundreds. INT truncates toward zero.
TEST(FormulaLanguage, EvaluatesNumbers) {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"1+2*3", 7},
      {"(1+2)*3", 9},
      {"2^3^2", 64},  // left to right
      {"-2^2", 4},    // unary minus binds tightest
      {"2**3", 8},
      {"10--1500", 1510},
      {"10-IMPORTE", 1510},
      {"7%3", 1},
      {"10/4", 2.5},
      {"basico*0.11", 110},
      {"BASICO / 0", 0},  // division by zero gives 0
      {"5 % 0 + 1", 1},
      {".5*4", 2},
      {"IIF(MENSUAL, BASICO, 0)", 1000},
      {"IIF(.NOT. MENSUAL .OR. .F., 1, 2)", 2},
      {"IIF(!MENSUAL, 1, 2)", 2},
      {"IIF(1 < 2 .AND. 2 <= 2 .AND. 3 > 2 .AND. 3 >= 3, 1, 0)", 1},
      {"IIF(1 = 2 .OR. 1 # 1 .OR. 1 <> 1 .OR. 1 != 1, 1, 0)", 0},
      {"IIF(.T. .OR. .F. .AND. .F., 1, 0)", 1},  // .AND. binds tighter than .OR.
      {"IIF(AFJP = '12', 1, 0)", 1},             // trailing blanks ignored
      {"IIF(AFJP == '12', 1, 0)", 0},            // exact comparison
      {"IIF(AFJP = '1', 1, 0)", 0},              // whole value, never a prefix
      {"IIF('2' $ AFJP, 1, 0)", 1},
      {"IIF('abc' = 'ABC', 1, 0)", 1},  // formulas are upper-cased
      {"IIF(FECHAINGRESO < '20210101', 1, 0)", 1},
      {"IIF(FECHA('31/12/2024') = '20241231', 1, 0)", 1},
      {"IIF(FECHA('xx') = '        ', 1, 0)", 1},
      {"ROUND(2.5, 0) + ROUND(-2.5, 0)", 0},
      {"ROUND(1.005, 2)", 1.01},
      {"REDONDEO(1234, -2)", 1200},
      {"INT(-3.7)", -3},
      {"MAX(1, 2) + MIN(1, 2)", 3},
      {"SI(MENSUAL, 5, 6)", 5},
      {"HIJOS", 2},
      {"'A' + 'B' = 'AB'", NAN},  // logical top level: refused below
  };
  // An expected NAN marks a formula that must throw rather than return a value. Each case gets a
  // fresh host and frame.
  for (const Case& c : cases) {
    MapHost host;
    FormulaFrame frame = sampleFrame();
    if (std::isnan(c.expected)) {
      EXPECT_THROW(run(c.text, host, frame), FormulaError) << c.text;
      continue;
    }
    EXPECT_DOUBLE_EQ(run(c.text, host, frame), c.expected) << c.text;
  }
}

TEST(FormulaLanguage, RejectsInvalidFormulas) {
  const char* bad[] = {
      "1,2",            // a list of expressions
      "1 +",            // incomplete
      "(1+2",           // unclosed parenthesis
      "SALDO * 2",      // unknown variable
      "SYSTEM('rm')",   // unknown function
      "BASICO := 3",    // no assignment
      "&BASICO",        // no macros
      "FIELD->BASICO",  // no aliases
      "'abc",           // unclosed text
      "MENSUAL",        // logical result
      "FECHAINGRESO",   // text result
      "BASICO + 'X'",   // wrong type
      "IIF(1, 2, 3)",   // condition must be logical
      "ROUND(1)",       // wrong number of arguments
      "{1,2}",          // list outside a list function
      "CFORMULA",       // working texts are not formula variables
      "ULTDIASEM",     "1.2.3",
      "(-8)^0.5",  // not a number
      "ESCALA(3",  // scale call without ")"
  };
  for (const char* text : bad) {
    MapHost host;
    EXPECT_THROW(run(text, host, sampleFrame()), FormulaError) << text;
  }
  MapHost host;
  // A text of blanks only compiles to nothing and must be refused.
  EXPECT_THROW(run("   ", host, sampleFrame()), FormulaError);
  // Five thousand nested parentheses and a chain of 100001 terms must both end in FormulaError.
  EXPECT_THROW(run(std::string(5000, '(') + "1" + std::string(5000, ')'), host, sampleFrame()),
               FormulaError);
  std::string chain = "1";
  for (int i = 0; i < 100000; ++i) chain += "+1";
  EXPECT_THROW(run(chain, host, sampleFrame()), FormulaError);
}

// Concept 30 is absent and adds 0 to the sum (500 + 250.5 = 750.5). Concept 20 has no quantity, so
// the quantity sum is 3.
TEST(FormulaLanguage, ConceptFunctions) {
  MapHost host;
  host.amounts = {{10, 500}, {20, 250.5}};
  host.quantities = {{10, 3}};
  FormulaFrame frame = sampleFrame();
  EXPECT_DOUBLE_EQ(run("IMPORTECONCEPTO(10) * 2", host, frame), 1000);
  EXPECT_DOUBLE_EQ(run("SUMAIMPORTECONCEPTOS({10, 20, 30})", host, frame), 750.5);
  EXPECT_DOUBLE_EQ(run("SUMACANTIDADCONCEPTOS({10,20})", host, frame), 3);
  EXPECT_DOUBLE_EQ(run("IIF(EXISTECONCEPTO(20) .AND. !EXISTECONCEPTO(30), 1, 0)", host, frame), 1);
  EXPECT_DOUBLE_EQ(run("BASICOCATEGORIA(CATEGORIA)", host, frame), 150000);
  EXPECT_TRUE(host.messages.empty());

  // Each missing or zero argument yields 0 and one message, in call order.
  EXPECT_DOUBLE_EQ(run("IMPORTECONCEPTO() + CANTIDADCONCEPTO(0) + BASICOCATEGORIA(0)", host, frame),
                   0);
  EXPECT_EQ(host.messages,
            (std::vector<std::string>{"No se Ingreso el Concepto", "No se Ingreso el Concepto",
                                      "No se Ingreso un código de Categoría"}));
}

// The dash form '01-01-2024' and FECHA('1/2/24') both parse, the two-digit 24 becoming 2024. The
// unparseable 'nada' reaches the host as an empty date.
TEST(FormulaLanguage, AccumulationAcceptsBothDateForms) {
  MapHost host;
  FormulaFrame frame = sampleFrame();
  frame.t(FVar::FECHALIQUIDACION) = "20240331";
  run("IMPORTEACUMULADOENTREFECHASDELCONCEPTO(10, '01-01-2024', FECHALIQUIDACION)", host, frame);
  run("IMPORTEACUMULADOENTREFECHASDELCONCEPTO(10, FECHA('1/2/24'), 'nada')", host, frame);
  ASSERT_EQ(host.ranges.size(), 2u);
  EXPECT_EQ(host.ranges[0].first, Date::fromYmd(2024, 1, 1));
  EXPECT_EQ(host.ranges[0].second, Date::fromYmd(2024, 3, 31));
  EXPECT_EQ(host.ranges[1].first, Date::fromYmd(2024, 2, 1));
  EXPECT_TRUE(host.ranges[1].second.empty());
}

// Without the income-tax flag the result is 2*100; with it, GCIASHIJOS gives 1*100.
TEST(FormulaLanguage, IncomeTaxHeadingsReadTheCounterparts) {
  MapHost host;
  FormulaFrame frame = sampleFrame();
  EXPECT_DOUBLE_EQ(run("HIJOS * 100", host, frame, false), 200);
  EXPECT_DOUBLE_EQ(run("HIJOS * 100", host, frame, true), 100);
}

ScaleTables sampleTables() {
  ScaleTables t;
  // The table named with a quote checks that the rewrite doubles it inside the quoted name.
  t.tables = {{1, "ESCALA", 1}, {2, "Categoria", 1}, {3, "O'NEIL", 1}};
  t.brackets = {{1, 3, 1000, 250}, {1, 0, 1000, 200}, {1, 0, 0, 100}, {2, 0, 0, 7}, {3, 0, 0, 9}};
  // The brackets are sorted after filling and before any lookup.
  t.sortBrackets();
  return t;
}

TEST(ScaleTables, LookupWalksTheBrackets) {
  ScaleTables t = sampleTables();
  std::vector<std::string> shown;
  auto notify = [&](const std::string& m) { shown.push_back(m); };
  // 999 falls below the 1000 bracket and gives 100. A category with no brackets of its own (5)
  // takes the shared 200. A value below every bracket gives 0 and no notice.
  EXPECT_EQ(SJVALORENTABLA(t, "ESCALA", 999, 3, notify), 100);
  // The name matches regardless of case and a trailing blank.
  EXPECT_EQ(SJVALORENTABLA(t, "escala ", 1000, 3, notify), 250);
  EXPECT_EQ(SJVALORENTABLA(t, "ESCALA", 1000, 5, notify), 200);
  EXPECT_EQ(SJVALORENTABLA(t, "ESCALA", -1, 5, notify), 0);
  EXPECT_TRUE(shown.empty());
  // An unknown table gives 0 and one notice naming it. An empty set of tables gives a different
  // notice.
  EXPECT_EQ(SJVALORENTABLA(t, "OTRA", 1, 0, notify), 0);
  EXPECT_EQ(shown, std::vector<std::string>{"La Tabla de Valores por Escala:\nOTRA\nNo Existe"});
  SJVALORENTABLA(ScaleTables{}, "OTRA", 1, 0, notify);
  EXPECT_EQ(shown[1], "No hay Tablas de Valores por Escala Ingresadas");
}

// Only a whole table name followed directly by "(" with a matching ")" is rewritten, and the
// category passed in becomes the third argument. "Categoria" matches the upper-cased name, while
// BASICOCATEGORIA is left alone.
TEST(ScaleTables, RewriteTouchesWholeNamesOnly) {
  ScaleTables t = sampleTables();
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"ESCALA(BASICO*2)", " SJValorEnTabla('ESCALA' ,BASICO*2 , 3) "},
      {"BASICOCATEGORIA(1)", "BASICOCATEGORIA(1)"},
      {"CATEGORIA(1)+CATEGORIA(2)",
       " SJValorEnTabla('CATEGORIA' ,1 , 3) + SJValorEnTabla('CATEGORIA' ,2 , 3) "},
      {"ESCALA (1)", "ESCALA (1)"},
      {"ESCALA(1", "ESCALA(1"},
      {"O'NEIL(1)", " SJValorEnTabla('O''NEIL' ,1 , 3) "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SJREEMPLAZAPORFUNCIONVALORENTABLA(c.in, t, 3), c.out) << c.in;
}

TEST(ScaleTables, CallsEvaluateWithTheReceiptCategory) {
  ScaleTables t = sampleTables();
  MapHost host;
  host.tables = &t;
  FormulaFrame frame = sampleFrame();
  frame.n(FVar::BASICO) = 500;
  // 500*2=1000 in category 3 gives 250, and O'NEIL gives 9.
  EXPECT_DOUBLE_EQ(run("Escala(BASICO*2) + O'NEIL(0)", host, frame), 250 + 9);
  frame.n(FVar::CATEGORIA) = 5;
  // In category 5 the same value takes the shared bracket, 200.
  EXPECT_DOUBLE_EQ(run("ESCALA(BASICO*2)", host, frame), 200);
  // With the space the text is not rewritten, so ESCALA remains an unknown function.
  EXPECT_THROW(run("ESCALA (1)", host, frame), FormulaError);
}

// A step that is not a number spoils the whole formula, wherever it is hidden; so does a literal
// no double can hold.
// The compiled steps (and the short path of one variable through constants) give the very same
// double as the tree walk, or fail where it fails.
TEST(FormulaLanguage, StepsMatchTheTreeBitForBit) {
  const char* texts[] = {
      "BASICO*30/30",
      "CANTIDAD*0.11",
      "CANTIDAD/3*3",
      "CANTIDAD-0.1+0.2",
      "CANTIDAD+0.1-0.3/7",
      "0.1+CANTIDAD*0.7",
      "BASICO/0*2",
      "BASICO*10",
      "(BASICO+CANTIDAD)*IMPORTE/2",
      "CANTIDAD*1.1+IMPORTE*2-BASICO/3+CANTIDAD*0.5-IMPORTE*0.11+4",
      "IIF(CANTIDAD > 0.2 .AND. IMPORTE < 1, CANTIDAD*0.1, IMPORTE/7)",
      "SI(MENSUAL, CANTIDAD/9, 0) + MAX(IMPORTE*0.02, CANTIDAD) - MIN(-IMPORTE, 3)",
      "ROUND(CANTIDAD*100/3, 2) + INT(IMPORTE/3) + 7 % CANTIDAD",
  };
  // At 1e308, BASICO*10 and BASICO*30 overflow to infinity. Where the tree result is not finite,
  // the step path must throw too.
  for (double basico : {1000.0, 1e308}) {
    FormulaFrame frame = sampleFrame();
    frame.n(FVar::BASICO) = basico;
    frame.n(FVar::CANTIDAD) = 1.0 / 3;
    frame.n(FVar::IMPORTE) = -0.7;
    for (const char* text : texts) {
      MapHost host;
      FormulaCache cache(host.tables);
      const Program& p = cache.get(text);
      // An empty code would skip the step path and make the comparison meaningless.
      ASSERT_FALSE(p.code.empty()) << text;
      double tree = NAN;
      bool treeFails = false;
      try {
        const FValue v = evaluateFormula(p, frame, host);
        tree = v.num;
        treeFails = !std::isfinite(tree);
      } catch (const FormulaError&) {
        treeFails = true;
      }
      if (treeFails) {
        EXPECT_THROW(evaluateNumber(p, frame, host), FormulaError) << text;
        continue;
      }
      const double steps = evaluateNumber(p, frame, host);
      // memcmp compares bit patterns, so a sign of zero or one rounding step of difference fails
      // where == might pass.
      EXPECT_EQ(std::memcmp(&steps, &tree, sizeof tree), 0) << text << ": " << steps << " " << tree;
    }
  }
}

// A NaN must be reported even behind * 0, ^0, .OR. or a comparison. The literal 1 followed by 400
// zeros exceeds the double range and is refused.
TEST(FormulaBadInput, NotANumberAndHugeLiteralsAreErrors) {
  ScaleTables t = sampleTables();
  const std::string huge = "1" + std::string(400, '0');
  const std::string bad[] = {
      "IIF((-1)^.5=0,1,2)",
      "MAX(7,(-1)^.5)",
      "MIN(7,(-1)^.5)",
      "IIF((-1)^.5 < 1,1,2)",
      "ESCALA((-1)^.5)",
      "ROUND((-1)^.5, 2)",
      "INT((-1)^.5) * 0",
      "SI((-1)^.5 >= 0,1,2)",
      "BASICO * (-8)^(1/3) * 0",
      huge,
      huge + ".5 - 1",
      "IIF(" + huge + " > 1, 1, 2)",
      "(-1)^.5 / 0",
      "(-1)^.5 % 0",
      "((-1)^.5)^0",
      "(-1)^.5 * 0 + 1",
      "IIF(.F. .OR. (-1)^.5 = 1, 1, 2)",
  };
  for (const std::string& text : bad) {
    MapHost host;
    host.tables = &t;
    EXPECT_THROW(run(text, host, sampleFrame()), FormulaError) << text;
  }
  MapHost host;
  // Too many decimals only loses them.
  EXPECT_EQ(run("0." + std::string(400, '0') + "1 + 2", host, sampleFrame()), 2);
}

// Texts joined with + and - in one long chain give the whole text.
TEST(FormulaBadInput, LongTextJoins) {
  // 900 parts of 1000 characters give a 900000-character text built by joining.
  std::string formula = "IIF(", joined;
  for (int i = 0; i < 900; ++i) {
    const std::string part(1000, static_cast<char>('A' + i % 26));
    formula += (i ? " + '" : "'") + part + "'";
    joined += part;
  }
  MapHost host;
  EXPECT_EQ(run(formula + " = '" + joined + "', 1, 2)", host, sampleFrame()), 1);
  EXPECT_EQ(run(formula + " = '" + joined + "X', 1, 2)", host, sampleFrame()), 2);
  // '-' moves the left text's trailing blanks to the end: 'A  '-'B' is 'AB  ', then -'C' is 'ABC
  // ', and +'D' gives 'ABC  D'.
  EXPECT_EQ(run("IIF('A  ' - 'B' - 'C' + 'D' == 'ABC  D', 1, 2)", host, sampleFrame()), 1);
  // Numbers keep ordinary arithmetic: 1+2-0.5+1000 = 1002.5.
  EXPECT_EQ(run("IIF(1 + 2 - 0.5 + BASICO = 1002.5, 1, 2)", host, sampleFrame()), 1);
}

// The same text returns the same Program object. The income-tax variant is a separate entry, and
// the stored source is upper-cased.
TEST(FormulaCache, CompilesEachTextOnce) {
  FormulaCache cache;
  const Program& a = cache.get("basico * 2");
  const Program& b = cache.get("basico * 2");
  EXPECT_EQ(&a, &b);
  EXPECT_NE(&a, &cache.get("basico * 2", true));
  EXPECT_EQ(a.source, "BASICO * 2");
  EXPECT_TRUE(a.readsVar(FVar::BASICO));
  EXPECT_FALSE(a.readsVar(FVar::IMPORTE));
}

// Upper-casing also covers accented letters, and a name inside a longer identifier does not count
// as contained.
TEST(FormulaText, HelpersOnEdgeCases) {
  EXPECT_EQ(formulaUpper("básico ñ 'x'"), "BÁSICO Ñ 'X'");
  EXPECT_TRUE(containsWholeName("2*IMPORTE", "IMPORTE"));
  EXPECT_FALSE(containsWholeName("IMPORTECONCEPTO(1)", "IMPORTE"));
}

}  // namespace
}  // namespace rd
