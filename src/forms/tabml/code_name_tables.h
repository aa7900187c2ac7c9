#pragma once

// The code-and-name tables of the system, each a TABML over its own table.

#include "forms/tabml/tabml.h"

namespace rd {

#define RD_CODE_NAME_TABLE(Class) \
  class Class : public TABML {    \
   public:                        \
    Class();                      \
  };

RD_CODE_NAME_TABLE(TCar)        // "Cargos"
RD_CODE_NAME_TABLE(TCon)        // "Convenios"
RD_CODE_NAME_TABLE(TEgr)        // "Códigos de Egresos"
RD_CODE_NAME_TABLE(TFormaPago)  // "Forma de Pago"
RD_CODE_NAME_TABLE(TObraSoc)    // "Obras Sociales. SICOSS" (shared database, only shown)
RD_CODE_NAME_TABLE(TSin)        // "Sindicatos"

#undef RD_CODE_NAME_TABLE

}  // namespace rd
