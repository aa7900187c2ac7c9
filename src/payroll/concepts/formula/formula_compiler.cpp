// Lexer and recursive-descent parser of the formula language. Precedence, from the loosest:
// .OR.; .AND.; .NOT. and !; the comparisons = == != <> # < <= > >= $; + -; * / %; ^ (left to
// right); unary + and -, which bind tightest ("-2^2" is 4, "10--1500" is 1510).
#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

#include "payroll/concepts/formula/formula_program.h"

namespace rd {
namespace {

// Several spellings meet in one token: "**" and "^" are both Caret; "#", "!=" and "<>" are all Ne;
// .T. and .Y. are True, and .F. and .N. are False.
enum class Tok : std::uint8_t {
  End,
  Number,
  Text,
  Name,
  True,
  False,
  And,
  Or,
  Not,
  Plus,
  Minus,
  Star,
  Slash,
  Percent,
  Caret,
  Eq,
  EqEq,
  Ne,
  Lt,
  Le,
  Gt,
  Ge,
  Dollar,
  LParen,
  RParen,
  LBrace,
  RBrace,
  Comma
};

// For a Text token, number is 1 when the literal holds a doubled quote and 0 otherwise, which
// tells primary whether to collapse them.
struct Token {
  Tok tok = Tok::End;
  std::string_view text;  // name, or the literal's contents
  double number = 0;
  std::size_t pos = 0;
};

class Lexer {
 public:
  explicit Lexer(std::string_view s) : s_(s) {}

  // Only upper-case letters and the underscore start a name, so a lower-case letter reaches the
  // default case and throws; the text must be upper-cased first.
  Token next() {
    while (pos_ < s_.size() && isBlank(s_[pos_])) ++pos_;
    Token t;
    t.pos = pos_;
    if (pos_ >= s_.size()) return t;
    char c = s_[pos_];
    // A dot followed by a digit starts a number, so ".5" is 0.5; any other dot starts a word such
    // as ".AND.".
    if (isDigit(c) || (c == '.' && pos_ + 1 < s_.size() && isDigit(s_[pos_ + 1]))) return number(t);
    if (c == '\'' || c == '"') return text(t, c);
    if (isFormulaNameStart(c)) {
      std::size_t b = pos_;
      while (pos_ < s_.size() && isNameChar(s_[pos_])) ++pos_;
      t.tok = Tok::Name;
      t.text = s_.substr(b, pos_ - b);
      return t;
    }
    if (c == '.') return dotWord(t);
    ++pos_;
    switch (c) {
      case '+':
        t.tok = Tok::Plus;
        break;
      case '-':
        t.tok = Tok::Minus;
        break;
      case '*':
        if (peek('*')) {
          ++pos_;
          t.tok = Tok::Caret;
        } else {
          t.tok = Tok::Star;
        }
        break;
      case '/':
        t.tok = Tok::Slash;
        break;
      case '%':
        t.tok = Tok::Percent;
        break;
      case '^':
        t.tok = Tok::Caret;
        break;
      case '$':
        t.tok = Tok::Dollar;
        break;
      case '#':
        t.tok = Tok::Ne;
        break;
      case '(':
        t.tok = Tok::LParen;
        break;
      case ')':
        t.tok = Tok::RParen;
        break;
      case '{':
        t.tok = Tok::LBrace;
        break;
      case '}':
        t.tok = Tok::RBrace;
        break;
      case ',':
        t.tok = Tok::Comma;
        break;
      case '=':
        // A single "=" is Eq and a doubled one is EqEq, which the parser turns into ExactEq.
        t.tok = peek('=') ? (++pos_, Tok::EqEq) : Tok::Eq;
        break;
      case '!':
        t.tok = peek('=') ? (++pos_, Tok::Ne) : Tok::Not;
        break;
      case '<':
        if (peek('=')) {
          ++pos_;
          t.tok = Tok::Le;
        } else if (peek('>')) {
          ++pos_;
          t.tok = Tok::Ne;
        } else {
          t.tok = Tok::Lt;
        }
        break;
      case '>':
        t.tok = peek('=') ? (++pos_, Tok::Ge) : Tok::Gt;
        break;
      default:
        throw FormulaError("Carácter no válido en la fórmula: " + std::string(1, c));
    }
    return t;
  }

 private:
  static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static bool isFormulaNameStart(char c) { return (c >= 'A' && c <= 'Z') || c == '_'; }
  static bool isNameChar(char c) { return isFormulaNameStart(c) || isDigit(c); }
  bool peek(char c) const { return pos_ < s_.size() && s_[pos_] == c; }

  // Takes a fraction only when a digit follows the dot, so in "X=5.AND.Y=1" the 5 ends before the
  // dot and ".AND." is read as an operator.
  Token number(Token t) {
    std::size_t b = pos_;
    while (pos_ < s_.size() && isDigit(s_[pos_])) ++pos_;
    if (pos_ + 1 < s_.size() && s_[pos_] == '.' && isDigit(s_[pos_ + 1])) {
      ++pos_;
      while (pos_ < s_.size() && isDigit(s_[pos_])) ++pos_;
    }
    // A letter, digit or underscore right after the number is an error whose text shows one
    // character more, so "40X" reports "40X".
    if (pos_ < s_.size() && isNameChar(s_[pos_]))
      throw FormulaError("Número mal escrito en la fórmula: " +
                         std::string(s_.substr(b, pos_ - b + 1)));
    t.tok = Tok::Number;
    auto res = std::from_chars(s_.data() + b, s_.data() + pos_, t.number);
    // from_chars can report out of range for a value too small as well as too large. The integer
    // part decides: "0.000…1" with hundreds of zeros has an all-zero whole part and becomes 0,
    // while a whole part of hundreds of digits is rejected.
    if (res.ec == std::errc::result_out_of_range) {
      // Too many decimals for a double is a plain 0; too large a number is no number.
      std::string_view whole = s_.substr(b, pos_ - b);
      whole = whole.substr(0, whole.find('.'));
      if (whole.find_first_not_of('0') != std::string_view::npos)
        throw FormulaError("Número demasiado grande en la fórmula: " + std::string(whole));
      t.number = 0;
    }
    return t;
  }

  // A text between quotes; a doubled quote inside stands for one quote.
  Token text(Token t, char quote) {
    ++pos_;
    std::size_t b = pos_;
    bool doubled = false;
    for (;;) {
      if (pos_ >= s_.size()) throw FormulaError("Texto sin cerrar en la fórmula");
      if (s_[pos_] == quote) {
        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == quote) {
          doubled = true;
          pos_ += 2;
          continue;
        }
        break;
      }
      ++pos_;
    }
    t.tok = Tok::Text;
    // The text leaves out both delimiters, since the closing one is skipped next, but keeps each
    // doubled quote as two characters.
    t.text = s_.substr(b, pos_ - b);
    t.number = doubled ? 1 : 0;
    ++pos_;
    return t;
  }

  // Words match only as written, upper-case with both dots, so ".t." or ".AND" without its closing
  // dot throws.
  Token dotWord(Token t) {
    static constexpr struct {
      std::string_view word;
      Tok tok;
    } kWords[] = {{".T.", Tok::True},  {".F.", Tok::False}, {".Y.", Tok::True}, {".N.", Tok::False},
                  {".AND.", Tok::And}, {".OR.", Tok::Or},   {".NOT.", Tok::Not}};
    for (const auto& w : kWords) {
      if (s_.substr(pos_, w.word.size()) == w.word) {
        pos_ += w.word.size();
        t.tok = w.tok;
        return t;
      }
    }
    throw FormulaError("Operador no válido en la fórmula");
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

bool isComparison(Tok t) {
  return t == Tok::Eq || t == Tok::EqEq || t == Tok::Ne || t == Tok::Lt || t == Tok::Le ||
         t == Tok::Gt || t == Tok::Ge || t == Tok::Dollar;
}

FOp comparisonOp(Tok t) {
  switch (t) {
    case Tok::Eq:
      return FOp::Eq;
    case Tok::EqEq:
      return FOp::ExactEq;
    case Tok::Ne:
      return FOp::Ne;
    case Tok::Lt:
      return FOp::Lt;
    case Tok::Le:
      return FOp::Le;
    case Tok::Gt:
      return FOp::Gt;
    case Tok::Ge:
      return FOp::Ge;
    default:
      // Only Dollar is left here, so it becomes Contains.
      return FOp::Contains;
  }
}

// The income-tax counterpart a family name reads in a formula of an income-tax family heading.
std::optional<FVar> incomeTaxCounterpart(FVar v) {
  // Only eight family names have a counterpart here; every other variable keeps its own slot.
  switch (v) {
    case FVar::CONYUGE:
      return FVar::GCIASCONYUGE;
    case FVar::HIJOS:
      return FVar::GCIASHIJOS;
    case FVar::HIJOSMENORES18:
      return FVar::GCIASHIJOSMENORES18;
    case FVar::HIJOSMAYORES18:
      return FVar::GCIASHIJOSMAYORES18;
    case FVar::HIJOSCONDISCAPACIDAD:
      return FVar::GCIASHIJOSCONDISCAPACIDAD;
    case FVar::ADHERENTES:
      return FVar::GCIASADHERENTES;
    case FVar::CONCUBINA:
      return FVar::GCIASCONCUBINA;
    case FVar::CONCUBINO:
      return FVar::GCIASCONCUBINO;
    default:
      return std::nullopt;
  }
}

// Builds the tree into Program. Children are added before their parent, so every child index is
// lower than its parent's, and heights_ keeps each node's height at the same index as p_.nodes.
// The constructor reads the first token, so cur_ is always the next token not yet consumed.
class Parser {
 public:
  Parser(std::string_view text, const CompileOptions& options, Program& p)
      : lex_(text), options_(options), p_(p) {
    advance();
  }

  // The whole text must be one expression: "1,2" gets its own message about the comma, and "1 2"
  // the one about text left over.
  void parseAll() {
    p_.root = expression();
    if (cur_.tok == Tok::Comma)
      throw FormulaError("La fórmula debe ser una sola expresión (sobra una coma)");
    if (cur_.tok != Tok::End) throw FormulaError("Sobra texto al final de la fórmula");
  }

 private:
  void advance() { cur_ = lex_.next(); }
  void expect(Tok t, const char* what) {
    if (cur_.tok != t) throw FormulaError(std::string("Falta ") + what + " en la fórmula");
    advance();
  }

  // Adds a node whose children are already in place. The height of the tree is bounded too,
  // since evaluation walks it recursively ("1+1+...+1" builds a deep left chain).
  std::int32_t add(FNode n) {
    // A leaf has height 1 and a parent one more than its tallest child. In "1+1+1" the first sum
    // is 2 and the second 3, so a chain of 999 additions reaches 1000 and one more throws.
    int height = 0;
    auto child = [&](std::int32_t i) {
      if (i >= 0) height = std::max(height, heights_[i]);
    };
    child(n.a);
    child(n.b);
    for (std::int32_t k = 0; k < n.count; ++k) child(p_.args[n.first + k]);
    if (++height > kMaxHeight) throw FormulaError("La fórmula es demasiado larga");
    p_.nodes.push_back(n);
    heights_.push_back(height);
    return static_cast<std::int32_t>(p_.nodes.size() - 1);
  }
  std::int32_t binary(FOp op, FKind kind, std::int32_t a, std::int32_t b) {
    FNode n;
    n.op = op;
    n.kind = kind;
    n.a = a;
    n.b = b;
    return add(n);
  }
  FKind kindOf(std::int32_t i) const { return p_.nodes[i].kind; }

  // Nesting is bounded so that a hostile text cannot exhaust the stack.
  std::int32_t expression() {
    // The whole formula counts as one level and each parenthesis or call argument as one more, so
    // 199 nested parentheses pass and the 200th throws.
    if (++depth_ > kMaxDepth) throw FormulaError("La fórmula tiene demasiados niveles anidados");
    std::int32_t e = orExpr();
    --depth_;
    return e;
  }

  std::int32_t orExpr() {
    std::int32_t l = andExpr();
    while (cur_.tok == Tok::Or) {
      advance();
      l = binary(FOp::Or, FKind::Logical, l, andExpr());
    }
    return l;
  }

  std::int32_t andExpr() {
    std::int32_t l = notExpr();
    while (cur_.tok == Tok::And) {
      advance();
      l = binary(FOp::And, FKind::Logical, l, notExpr());
    }
    return l;
  }

  std::int32_t notExpr() {
    if (cur_.tok == Tok::Not) {
      advance();
      // .NOT. and ! recurse here without passing through expression, so each one counts a level of
      // its own.
      if (++depth_ > kMaxDepth) throw FormulaError("La fórmula tiene demasiados niveles anidados");
      std::int32_t operand = notExpr();
      --depth_;
      return binary(FOp::Not, FKind::Logical, operand, -1);
    }
    return comparison();
  }

  std::int32_t comparison() {
    std::int32_t l = additive();
    // Comparisons chain left to right, so "1<2<3" is (1<2)<3 with a Logical left operand, which
    // emitCondition does not turn into code.
    while (isComparison(cur_.tok)) {
      FOp op = comparisonOp(cur_.tok);
      advance();
      l = binary(op, FKind::Logical, l, additive());
    }
    return l;
  }

  std::int32_t additive() {
    std::int32_t l = multiplicative();
    while (cur_.tok == Tok::Plus || cur_.tok == Tok::Minus) {
      FOp op = cur_.tok == Tok::Plus ? FOp::Add : FOp::Sub;
      advance();
      std::int32_t r = multiplicative();
      // The kind is Number only when both sides are Number, Text when both are Text, and Any
      // otherwise: BASICO+IIF(X,1,'A') is Any. emitCode refuses an Add or Sub whose kind is not
      // Number.
      FKind k = FKind::Any;
      if (kindOf(l) == FKind::Number && kindOf(r) == FKind::Number) k = FKind::Number;
      if (kindOf(l) == FKind::Text && kindOf(r) == FKind::Text) k = FKind::Text;
      l = binary(op, k, l, r);
    }
    return l;
  }

  std::int32_t multiplicative() {
    std::int32_t l = power();
    while (cur_.tok == Tok::Star || cur_.tok == Tok::Slash || cur_.tok == Tok::Percent) {
      FOp op = cur_.tok == Tok::Star ? FOp::Mul : cur_.tok == Tok::Slash ? FOp::Div : FOp::Mod;
      advance();
      // Products, quotients and remainders are always Number, whatever the kinds of their
      // operands.
      l = binary(op, FKind::Number, l, power());
    }
    return l;
  }

  std::int32_t power() {
    std::int32_t l = unary();
    // Powers chain to the left: "2^3^2" is (2^3)^2, which is 64 and not 512.
    while (cur_.tok == Tok::Caret) {
      advance();
      l = binary(FOp::Pow, FKind::Number, l, unary());
    }
    return l;
  }

  std::int32_t unary() {
    if (cur_.tok == Tok::Minus || cur_.tok == Tok::Plus) {
      FOp op = cur_.tok == Tok::Minus ? FOp::Neg : FOp::Plus;
      advance();
      if (++depth_ > kMaxDepth) throw FormulaError("La fórmula tiene demasiados niveles anidados");
      std::int32_t operand = unary();
      --depth_;
      // Both operands of ^ are read by unary, so "2^-1" is 2 to the power -1. Unary plus keeps a
      // node of its own, which emitCode passes straight through.
      return binary(op, FKind::Number, operand, -1);
    }
    return primary();
  }

  std::int32_t primary() {
    FNode n;
    switch (cur_.tok) {
      case Tok::Number:
        n.op = FOp::Number;
        n.kind = FKind::Number;
        n.number = cur_.number;
        advance();
        return add(n);
      case Tok::Text: {
        n.op = FOp::Text;
        n.kind = FKind::Text;
        std::string value(cur_.text);
        // Collapses the doubled quotes: 'O''NEIL' becomes O'NEIL.
        if (cur_.number != 0) {  // undo doubled quotes
          std::string single;
          for (std::size_t i = 0; i < value.size(); ++i) {
            single.push_back(value[i]);
            if (i + 1 < value.size() && value[i + 1] == value[i] &&
                (value[i] == '\'' || value[i] == '"'))
              ++i;
          }
          value = std::move(single);
        }
        p_.texts.push_back(std::move(value));
        n.text = static_cast<std::int32_t>(p_.texts.size() - 1);
        advance();
        return add(n);
      }
      case Tok::True:
      case Tok::False:
        n.op = FOp::Logical;
        n.kind = FKind::Logical;
        n.flag = cur_.tok == Tok::True;
        advance();
        return add(n);
      case Tok::LParen: {
        advance();
        std::int32_t e = expression();
        if (cur_.tok == Tok::Comma)
          throw FormulaError("Lista de expresiones entre paréntesis no válida en la fórmula");
        expect(Tok::RParen, "un paréntesis de cierre");
        // The inner node is returned as it is, so parentheses add neither a node nor height;
        // "(1,2)" gets its own message.
        return e;
      }
      case Tok::Name: {
        std::string_view name = cur_.text;
        advance();
        // Blanks are skipped before "(", so "BASICO (1)" is a call and fails as an unknown
        // function.
        if (cur_.tok == Tok::LParen) return call(name);
        return variable(name);
      }
      case Tok::LBrace:
        throw FormulaError("Una lista entre llaves sólo puede ser argumento de una función");
      case Tok::End:
        throw FormulaError("La fórmula termina antes de tiempo");
      default:
        throw FormulaError("Expresión no válida en la fórmula");
    }
  }

  std::int32_t variable(std::string_view name) {
    std::optional<FVar> v = findVar(name);
    if (!v) throw FormulaError("Variable desconocida en la fórmula: " + std::string(name));
    if (options_.incomeTaxFamily)
      if (auto g = incomeTaxCounterpart(*v)) v = g;
    p_.reads.set(slot(*v));
    FNode n;
    n.op = FOp::Var;
    n.code = static_cast<std::uint8_t>(*v);
    n.kind = varInfo(*v).kind;
    return add(n);
  }

  // The items are full expressions; "{}" makes a List with no items, which the editor's check
  // reports as a missing concept.
  std::int32_t list() {
    advance();  // {
    std::vector<std::int32_t> items;
    if (cur_.tok != Tok::RBrace) {
      for (;;) {
        items.push_back(expression());
        if (cur_.tok != Tok::Comma) break;
        advance();
      }
    }
    expect(Tok::RBrace, "una llave de cierre");
    FNode n;
    n.op = FOp::List;
    n.first = static_cast<std::int32_t>(p_.args.size());
    n.count = static_cast<std::int32_t>(items.size());
    p_.args.insert(p_.args.end(), items.begin(), items.end());
    return add(n);
  }

  std::int32_t call(std::string_view name) {
    std::optional<FFun> f = findFun(name);
    if (!f) throw FormulaError("Función desconocida en la fórmula: " + std::string(name));
    const FFunInfo& info = funInfo(*f);
    // Only the two sum functions take a brace list; in any other call "{" reaches primary and
    // throws.
    const bool listArg = *f == FFun::SUMAIMPORTECONCEPTOS || *f == FFun::SUMACANTIDADCONCEPTOS;
    advance();  // (
    std::vector<std::int32_t> args;
    if (cur_.tok != Tok::RParen) {
      for (;;) {
        args.push_back(listArg && cur_.tok == Tok::LBrace ? list() : expression());
        if (cur_.tok != Tok::Comma) break;
        advance();
      }
    }
    expect(Tok::RParen, "un paréntesis de cierre");
    // Arity is checked after all arguments have been parsed, against the catalogue's minimum and
    // maximum: "ImporteConcepto(1,2)" fails here.
    if (args.size() < info.minArgs || args.size() > info.maxArgs)
      throw FormulaError("Cantidad de argumentos incorrecta en la función " + std::string(name));
    FNode n;
    n.op = FOp::Call;
    n.code = static_cast<std::uint8_t>(*f);
    n.kind = info.result;
    // An IIF or SI whose two values share a kind takes that kind: IIF(X,1,2) is Number and
    // IIF(X,1,'A') stays Any. Arguments 1 and 2 exist, since both functions need exactly 3.
    if ((*f == FFun::IIF || *f == FFun::SI) && kindOf(args[1]) == kindOf(args[2]))
      n.kind = kindOf(args[1]);
    n.first = static_cast<std::int32_t>(p_.args.size());
    n.count = static_cast<std::int32_t>(args.size());
    // The arguments of inner calls were stored while they were parsed, so each call's arguments
    // take one contiguous range starting at first.
    p_.args.insert(p_.args.end(), args.begin(), args.end());
    return add(n);
  }

  static constexpr int kMaxDepth = 200;
  static constexpr int kMaxHeight = 1000;
  std::vector<int> heights_;
  Lexer lex_;
  int depth_ = 0;
  const CompileOptions& options_;
  Program& p_;
  Token cur_;
};

// Declared ahead because emitCode and emitCondition call each other.
bool emitCode(const Program& p, std::int32_t i, int depth, std::vector<FInstr>& out);

// A condition as 1 or 0, with the same order of evaluation as the tree: .AND. and .OR. stop at
// the first operand that decides.
bool emitCondition(const Program& p, std::int32_t i, int depth, std::vector<FInstr>& out) {
  const FNode& n = p.nodes[i];
  // The stack bound is checked on entry at each node; a false return anywhere passes up the chain,
  // and compileFormula then clears the code.
  if (depth + 1 > Program::kMaxStack) return false;
  auto comparison = [&](FCode code) {
    // Only two Number operands compare in code; text comparisons, such as of dates, return false.
    if (p.nodes[n.a].kind != FKind::Number || p.nodes[n.b].kind != FKind::Number) return false;
    // The right operand is emitted one level higher because the left value lies on the stack below
    // it.
    if (!emitCode(p, n.a, depth, out) || !emitCode(p, n.b, depth + 1, out)) return false;
    out.push_back({code});
    return true;
  };
  auto shortCircuit = [&](FCode code) {
    if (!emitCondition(p, n.a, depth, out)) return false;
    const std::size_t at = out.size();
    out.push_back({code});
    if (!emitCondition(p, n.b, depth, out)) return false;
    // The jump written after a is patched once b has been emitted, to the index just past b.
    out[at].jump = static_cast<std::int32_t>(out.size());
    return true;
  };
  switch (n.op) {
    case FOp::Logical:
      out.push_back({FCode::Const, 0, 0, n.flag ? 1.0 : 0.0});
      return true;
    case FOp::Var:
      // A variable serves as a condition only when it is Logical, such as JORNAL.
      if (n.kind != FKind::Logical) return false;
      out.push_back({FCode::Flag, n.code});
      return true;
    case FOp::Not:
      if (!emitCondition(p, n.a, depth, out)) return false;
      out.push_back({FCode::Not});
      return true;
    case FOp::And:
      return shortCircuit(FCode::AndElse);
    case FOp::Or:
      return shortCircuit(FCode::OrElse);
    case FOp::Lt:
      return comparison(FCode::Less);
    case FOp::Le:
      return comparison(FCode::LessEq);
    case FOp::Gt:
      return comparison(FCode::Greater);
    case FOp::Ge:
      return comparison(FCode::GreaterEq);
    case FOp::Eq:
    case FOp::ExactEq:
      return comparison(FCode::Equal);
    case FOp::Ne:
      return comparison(FCode::NotEqual);
    default:
      return false;
  }
}

// Emits the straight-line steps of the subtree at `i`; false when it holds anything but numbers,
// numeric variables, arithmetic, ROUND, INT, MAX and MIN, or needs a deeper stack than the
// machine has. `depth` is the stack height before the subtree.
bool emitCode(const Program& p, std::int32_t i, int depth, std::vector<FInstr>& out) {
  const FNode& n = p.nodes[i];
  if (depth + 1 > Program::kMaxStack) return false;
  // There are three shapes. A Number variable with a constant becomes one step. Any other left
  // side with a constant becomes its own steps plus one: "(BASICO+10)*2" gives VarAddConst 10,
  // then MulConst 2. Two general operands get their own steps plus the plain operation.
  auto binary = [&](FCode code, FCode withConst, FCode varWithConst) {
    const FNode& left = p.nodes[n.a];
    const FNode& right = p.nodes[n.b];
    if (left.op == FOp::Var && left.kind == FKind::Number && right.op == FOp::Number) {
      out.push_back({varWithConst, left.code, 0, right.number});
      return true;
    }
    if (!emitCode(p, n.a, depth, out)) return false;
    if (right.op == FOp::Number) {
      out.push_back({withConst, 0, 0, right.number});
      return true;
    }
    if (!emitCode(p, n.b, depth + 1, out)) return false;
    out.push_back({code});
    return true;
  };
  auto twoArgs = [&](FCode code) {
    if (n.count != 2 || !emitCode(p, p.args[n.first], depth, out) ||
        !emitCode(p, p.args[n.first + 1], depth + 1, out))
      return false;
    out.push_back({code});
    return true;
  };
  switch (n.op) {
    case FOp::Number:
      out.push_back({FCode::Const, 0, 0, n.number});
      return true;
    case FOp::Var:
      if (n.kind != FKind::Number) return false;
      out.push_back({FCode::Var, n.code});
      return true;
    case FOp::Neg:
      if (!emitCode(p, n.a, depth, out)) return false;
      out.push_back({FCode::Neg});
      return true;
    case FOp::Plus:
      return emitCode(p, n.a, depth, out);
    case FOp::Add:
      // Add and Sub need a Number node, as the parser may mark them Any or Text; Mul and Div nodes
      // are always Number.
      return n.kind == FKind::Number && binary(FCode::Add, FCode::AddConst, FCode::VarAddConst);
    case FOp::Sub:
      return n.kind == FKind::Number && binary(FCode::Sub, FCode::SubConst, FCode::VarSubConst);
    case FOp::Mul:
      return binary(FCode::Mul, FCode::MulConst, FCode::VarMulConst);
    case FOp::Div:
      return binary(FCode::Div, FCode::DivConst, FCode::VarDivConst);
    case FOp::Mod:
      // Remainder and power have no constant forms and always emit both operands.
      if (!emitCode(p, n.a, depth, out) || !emitCode(p, n.b, depth + 1, out)) return false;
      out.push_back({FCode::Mod});
      return true;
    case FOp::Pow:
      if (!emitCode(p, n.a, depth, out) || !emitCode(p, n.b, depth + 1, out)) return false;
      out.push_back({FCode::Pow});
      return true;
    case FOp::Call:
      switch (FFun(n.code)) {
        case FFun::ROUND:
        case FFun::REDONDEO:
          return twoArgs(FCode::Round);
        case FFun::MAX:
          return twoArgs(FCode::Max);
        case FFun::MIN:
          return twoArgs(FCode::Min);
        case FFun::INT:
          if (n.count != 1 || !emitCode(p, p.args[n.first], depth, out)) return false;
          out.push_back({FCode::Int});
          return true;
        case FFun::IIF: {
          // Only the branch the condition picks is evaluated.
          if (n.kind != FKind::Number || n.count != 3) return false;
          // The layout is: condition, JumpIfFalse to the else value, the then value, Jump to the
          // end, the else value. Both values start at the same depth, since only one runs.
          if (!emitCondition(p, p.args[n.first], depth, out)) return false;
          const std::size_t toElse = out.size();
          out.push_back({FCode::JumpIfFalse});
          if (!emitCode(p, p.args[n.first + 1], depth, out)) return false;
          const std::size_t toEnd = out.size();
          out.push_back({FCode::Jump});
          out[toElse].jump = static_cast<std::int32_t>(out.size());
          if (!emitCode(p, p.args[n.first + 2], depth, out)) return false;
          out[toEnd].jump = static_cast<std::int32_t>(out.size());
          return true;
        }
        case FFun::SI:
          // Both values are evaluated before one is chosen.
          if (n.kind != FKind::Number || n.count != 3 ||
              !emitCondition(p, p.args[n.first], depth, out) ||
              !emitCode(p, p.args[n.first + 1], depth + 1, out) ||
              !emitCode(p, p.args[n.first + 2], depth + 2, out))
            return false;
          // When Select runs, the condition, the then value and the else value lie at depth,
          // depth+1 and depth+2.
          out.push_back({FCode::Select});
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

}  // namespace

Program compileFormula(std::string_view upperText, const CompileOptions& options) {
  Program p;
  p.source = std::string(upperText);
  // A text of only blanks returns before parsing, with no nodes and no error.
  if (p.source.find_first_not_of(" \t\r\n") == std::string::npos) return p;
  try {
    Parser(p.source, options, p).parseAll();
  } catch (const FormulaError& e) {
    // Parse errors do not escape: the message goes to p.error and root becomes -1, while the nodes
    // already added remain.
    p.error = e.what();
    p.root = -1;
  }
  // Straight-line code is made only for a Number root, and a refusal anywhere clears whatever was
  // emitted.
  if (p.root >= 0 && p.nodes[p.root].kind == FKind::Number && !emitCode(p, p.root, 0, p.code))
    p.code.clear();
  // A division or remainder by zero gives 0 and a power of 0 gives 1 whatever the other operand,
  // so those steps hide a step that is not a number as well.
  for (const FInstr& in : p.code)
    if (in.code >= FCode::Round || in.code == FCode::Div || in.code == FCode::Mod ||
        in.code == FCode::Pow ||
        ((in.code == FCode::DivConst || in.code == FCode::VarDivConst) && in.k == 0))
      p.checkEachStep = true;
  // constantSteps holds when no step needs checking and the code is one variable step followed
  // only by constant steps. "BASICO*1.1+50" gives VarMulConst then AddConst, the shape this looks
  // for, while "BASICO/0" sets checkEachStep and does not qualify. Both ranges rely on the order
  // of FCode.
  auto constantStep = [](FCode c) { return c >= FCode::AddConst && c <= FCode::DivConst; };
  auto variableStep = [](FCode c) { return c >= FCode::VarAddConst && c <= FCode::VarDivConst; };
  p.constantSteps = !p.checkEachStep && !p.code.empty() && variableStep(p.code.front().code) &&
                    std::all_of(p.code.begin() + 1, p.code.end(),
                                [&](const FInstr& in) { return constantStep(in.code); });
  return p;
}

}  // namespace rd
