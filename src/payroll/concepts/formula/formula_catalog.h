#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rd {

// Every name a formula may read. The order is the slot order of the evaluation frame.
enum class FVar : std::uint8_t {
  // Employee group
  BASICO,
  FECHAINGRESO,
  FECHANACIMIENTO,
  FECHARECONOCIDA,
  CATEGORIA,
  SECCION,
  CARGO,
  AFJP,
  SINDICATO,
  OBRA_SOCIAL,
  JORNAL,
  MENSUAL,
  AFILIADO,
  CONVENIO,
  MODALIDAD,
  CONDICION,
  ACTIVIDAD,
  HSJORNADA,
  // Family group
  FAMILIARESACARGO,
  CONYUGE,
  HIJOS,
  HIJOSMENORES18,
  HIJOSMAYORES18,
  HIJOSCONDISCAPACIDAD,
  ADHERENTES,
  CONCUBINA,
  CONCUBINO,
  // Income-tax counterparts of the family group
  GCIASFAMILIARESACARGO,
  GCIASCONYUGE,
  GCIASHIJOS,
  GCIASHIJOSMENORES18,
  GCIASHIJOSMAYORES18,
  GCIASHIJOSCONDISCAPACIDAD,
  GCIASADHERENTES,
  GCIASCONCUBINA,
  GCIASCONCUBINO,
  // Period group
  TOTSALFAM,
  TOTRETENC,
  TOTSUJRET,
  TOTHABEXE,
  TOTREC,
  TOTSUJRETMESANTERIOR,
  DIASTRABMES,
  DIASSITREVSEMESTRE,
  DIASMESLIQ,
  DIATRABSEM,
  DIASEM,
  MESESTRABSEMESTRE,
  MEJREMSEM,
  MEJREMCUATRIMESTRE,
  MEJREMTRIMESTRE,
  DIASCUATRIMESTRE,
  DIASTRIMESTRE,
  DIASSITREVCUATRIMESTRE,
  DIASSITREVTRIMESTRE,
  ANTIGUEDAD,
  ANTIGUEDAD_A_FECHALIQ,
  ANTIGUEDAD_INDEMNIZACION,
  RETENCIONGANANCIAS,
  HORASTRABAJADAS,
  HORASEXTRAS,
  FECHALIQUIDACION,
  MEJORSUELDOULTIMOS12MESES,
  PROMSUJRETULT6MESES,
  // Concept group
  UNITARIO,
  GENERICO,
  CANTIDAD,
  IMPORTE,
  // Exists during evaluation, not offered in the catalogue
  TOTREDOND,
  Count_
};

inline constexpr std::size_t kFVarCount = static_cast<std::size_t>(FVar::Count_);

enum class FKind : std::uint8_t { Number, Text, Logical, Any };

// Catalogue groups of the formula editor.
enum class FGroup : std::uint8_t { Employee, Family, Period, Concept, Hidden };

struct FVarInfo {
  std::string_view catalogName;  // spelling offered by the editor ("Basico")
  std::string_view name;         // upper-case name formulas use
  FKind kind;
  FGroup group;
  std::string_view help;
};

const FVarInfo& varInfo(FVar v);
// The variable of an upper-case name, when there is one.
std::optional<FVar> findVar(std::string_view upperName);
inline std::size_t slot(FVar v) {
  return static_cast<std::size_t>(v);
}

// Functions a formula may call: the built-ins, the catalogue functions and the internal
// scale-table lookup that the rewriting of scale-table calls produces.
enum class FFun : std::uint8_t {
  IIF,
  SI,
  ROUND,
  REDONDEO,
  INT,
  MAX,
  MIN,
  IMPORTECONCEPTO,
  SUMAIMPORTECONCEPTOS,
  CANTIDADCONCEPTO,
  SUMACANTIDADCONCEPTOS,
  GENERICOCONCEPTO,
  VALORUNITARIOCONCEPTO,
  EXISTECONCEPTO,
  FECHA,
  IMPORTEACUMULADOENTREFECHASDELCONCEPTO,
  BASICOCATEGORIA,
  SJVALORENTABLA,
  Count_
};

struct FFunInfo {
  std::string_view catalogName;  // "" for the built-ins, which the editor does not list
  std::string_view name;
  std::uint8_t minArgs, maxArgs;
  FKind result;
  std::string_view help;
};

const FFunInfo& funInfo(FFun f);
std::optional<FFun> findFun(std::string_view upperName);

// The variables and functions of one catalogue group, in catalogue order.
template <typename F>
void forEachVarOfGroup(FGroup g, F&& f) {
  for (std::size_t i = 0; i < kFVarCount; ++i)
    if (varInfo(static_cast<FVar>(i)).group == g) f(static_cast<FVar>(i));
}

}  // namespace rd
