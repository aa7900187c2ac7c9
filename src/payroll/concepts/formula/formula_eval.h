#pragma once

#include <array>
#include <string>
#include <string_view>

#include "payroll/concepts/formula/formula_catalog.h"
#include "payroll/concepts/formula/formula_program.h"
#include "value/date.h"

namespace rd {

// The values of the formula variables while a receipt is evaluated, one slot per variable.
struct FormulaFrame {
  std::array<double, kFVarCount> number{};
  std::array<std::string, kFVarCount> text{};
  std::array<bool, kFVarCount> logical{};

  // Numbers 0, texts "", logicals false.
  void reset();
  double& n(FVar v) { return number[slot(v)]; }
  double n(FVar v) const { return number[slot(v)]; }
  std::string& t(FVar v) { return text[slot(v)]; }
  const std::string& t(FVar v) const { return text[slot(v)]; }
  bool& l(FVar v) { return logical[slot(v)]; }
  bool l(FVar v) const { return logical[slot(v)]; }
};

// What the formula functions read beyond the variables: the receipt in evaluation, the stored
// history, the categories and the scale tables, and the message boxes they may show. Every
// function is given a code other than 0 (the evaluator deals with missing codes).
class FormulaHost {
 public:
  virtual ~FormulaHost() = default;
  // Sum of the six result columns of the concept's first line, each rounded to 2 decimals.
  virtual double conceptAmount(double code) { return 0; }
  virtual double conceptQuantity(double code) { return 0; }
  virtual double conceptGeneric(double code) { return 0; }
  virtual double conceptUnitValue(double code) { return 0; }
  virtual bool conceptExists(double code) { return false; }
  // Stored history of the concept plus the receipt in evaluation, between two dates inclusive
  // (an empty date is earlier than any date).
  virtual double accumulatedBetween(double code, Date from, Date to) { return 0; }
  virtual double categoryBasic(double category) { return 0; }
  virtual double scaleValue(std::string_view table, double value, double category) { return 0; }
  // A message box for the user ("No se Ingreso el Concepto").
  virtual void message(const std::string& text) {}
};

// A value while a formula is evaluated.
struct FValue {
  FKind kind = FKind::Number;
  double num = 0;
  bool logical = false;
  std::string text;
};

// Evaluates a valid program. Any run-time fault (wrong type, unknown table row...) throws
// FormulaError; a division or remainder by zero gives 0 and evaluation goes on.
FValue evaluateFormula(const Program& program, const FormulaFrame& frame, FormulaHost& host);

// The program's value, which must be a finite number; an invalid or empty program, a logical
// or a text result throw FormulaError.
double evaluateNumber(const Program& program, const FormulaFrame& frame, FormulaHost& host);

}  // namespace rd
