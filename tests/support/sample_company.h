// The example company the picture programs draw their windows on: a fresh company folder under
// `root`, opened as the program's company.
#pragma once

#include <filesystem>

#include "core/app/app_gral.h"
#include "data/declarations/company_schema.h"
#include "support/temp_dir.h"

namespace rdtest {

inline bool openSampleCompany(const TempDir& root) {
  rd::AppGral& app = rd::oApp();
  app.InitVariables();
  app.PathRaiz = root.str();
  std::filesystem::create_directories(root / "20-12345678-6");
  app.Path = root.str() + "20-12345678-6/";
  app.Cuit = "20-12345678-6";
  app.RazonSoc = "Compañía de Ejemplo S.A.";
  return rd::openCompanyDatabases(true).complete;
}

}  // namespace rdtest
