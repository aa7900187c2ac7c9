#pragma once

// Every table of the system, declared once: columns in order with type, length, decimals,
// description, mask, lookup, combo lists, sample and key flags. The declaring functions of
// declarations.h hand them to the dictionary in the order the databases expect.

#include "data/dictionary/dictionary.h"

namespace rd::declarations {

// The columns of a positioned print element, shared by the drawn receipt (RcDib) and the leave
// certificate (RcLic).
// clang-format off
inline constexpr DeclaredField kPrintElementFields[] = {
    {"Tag", "C", 20, 0, "Tag", "", "", "", "", "", kPrimaryKey},
    {"Imprime", "L", 1, 0, "Imprime el dato"},
    {"Fila", "N", 4, 0, "Fila (En mm)"},
    {"Colu", "N", 4, 0, "Columna (En mm)"},
    {"Fuente", "C", 20, 0, "Nombre de la Fuente"},
    {"Negrita", "L", 1, 0, "Negrita"},
    {"Cursiva", "L", 1, 0, "Cursiva"},
    {"Subraya", "L", 1, 0, "Subrayado"},
    {"Color", "C", 9, 0, "Color"},
    {"Tama", "N", 2, 0, "Tamaño letra en puntos"},
    {"Alin", "N", 2, 0, "Alineación"},
    {"Texto", "C", 200, 0, "Texto fijo a imprimir"},
    {"Texto2", "C", 200, 0, "Texto fijo a imprimir línea 2"},
};
// clang-format on

extern const TableDeclaration kUsu;
extern const TableDeclaration kUsuExcl;
extern const TableDeclaration kUsuCuit;
extern const TableDeclaration kReporter;
extern const TableDeclaration kRepCols;
extern const TableDeclaration kRepOrd;
extern const TableDeclaration kTSql;
extern const TableDeclaration kValoresFormListado;
extern const TableDeclaration kGcias2;
extern const TableDeclaration kDismi;
extern const TableDeclaration kDeduc;
extern const TableDeclaration kLocali;
extern const TableDeclaration kActiv;
extern const TableDeclaration kEstud;
extern const TableDeclaration kPuesto;
extern const TableDeclaration kPaises;
extern const TableDeclaration kObraSoc;
extern const TableDeclaration kTipDocVi;
extern const TableDeclaration kTemple;
extern const TableDeclaration kTFamil;
extern const TableDeclaration kAntig;
extern const TableDeclaration kLicen;
extern const TableDeclaration kAnter;
extern const TableDeclaration kRcLic;
extern const TableDeclaration kMLiq;
extern const TableDeclaration kMRec;
extern const TableDeclaration kMRec2;
extern const TableDeclaration kHRec2;
extern const TableDeclaration kMSitRev;
extern const TableDeclaration kTConce;
extern const TableDeclaration kTablas;
extern const TableDeclaration kMovTab;
extern const TableDeclaration kTCat;
extern const TableDeclaration kTCar;
extern const TableDeclaration kTLug;
extern const TableDeclaration kTEgr;
extern const TableDeclaration kTSec;
extern const TableDeclaration kTSin;
extern const TableDeclaration kTCon;
extern const TableDeclaration kTAFJ;
extern const TableDeclaration kFormaPago;
extern const TableDeclaration kDomExp;
extern const TableDeclaration kActDom;
extern const TableDeclaration kWFormu;
extern const TableDeclaration kRcDib;
extern const TableDeclaration kTMiSim;
extern const TableDeclaration kMMiSim;
extern const TableDeclaration kTRecom;
extern const TableDeclaration kTCompu;
extern const TableDeclaration kTSinte;
extern const TableDeclaration kTAnali;
extern const TableDeclaration kTPlan;
extern const TableDeclaration kTAjuste;
extern const TableDeclaration kTGastos;
extern const TableDeclaration kModelo;
extern const TableDeclaration kMovMode;
extern const TableDeclaration kTDisGtos;
extern const TableDeclaration kCCostoC;
extern const TableDeclaration kTResul;
extern const TableDeclaration kAsient;
extern const TableDeclaration kMovAsie;

}  // namespace rd::declarations
