#pragma once

// The four record layouts of the digital wage book and the values of each record.

#include <string>
#include <vector>

#include "exports/libdig/libdig_row.h"
#include "forms/exportframe/record_layout.h"

namespace rd {

const RecordLayout& libDigLayout01();  // the sending, 35 characters
const RecordLayout& libDigLayout02();  // the worker, 115
const RecordLayout& libDigLayout03();  // one concept of the worker, 51
const RecordLayout& libDigLayout04();  // the worker's bases, 370
// The layout of record type 1 to 4.
const RecordLayout& libDigLayout(int type);
// Record 05 is never produced; its preview headers.
const std::vector<std::string>& libDigHeaders05();

struct LibDigEnvio {
  std::string cuit;  // without "-"
  bool rectificativa = false;
  std::string periodo;  // yyyymm
  std::string tipo;     // "Q", "S", "M" (" " for a rectification)
  double libro = 0;     // book liquidation number
  int trabajadores = 0;
};

std::vector<Value> libDigValues01(const LibDigEnvio& envio);
// `seccion`: the name of the worker's section.
std::vector<Value> libDigValues02(const LibDigRow& row, const std::string& seccion);
std::vector<Value> libDigValues03(const std::string& cuil, const LibDigConcepto& concepto);
std::vector<Value> libDigValues04(const LibDigRow& row, int tipoEmpleador);

// The amount elements of record 04 with their field headers, in field order: the fields the
// agency takes unsigned.
struct LibDigImporte {
  int element;
  const char* header;
};
const std::vector<LibDigImporte>& libDigImportes04();

}  // namespace rd
