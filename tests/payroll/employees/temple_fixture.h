#pragma once

// The employee screen over a company with a work site and its activity (so that the browse opens
// without its warning list), and the walks into the data window of a new or of the first employee.

#include <functional>
#include <string>

#include "common/codetables/small_tables.h"
#include "common/codetables/validity_tables.h"
#include "forms/tabml/forms_fixture.h"
#include "payroll/employees/temple.h"
#include "support/opened_over.h"

namespace rd {

class TempleTest : public FormsTest {
 protected:
  // A work site with an activity, so that the browse opens without its warning list.
  void SetUp() override {
    FormsTest::SetUp();
    insert("DomExp", Row{{"Suc", 1}, {"Dom", "Planta"}});
    insert("ActDom", Row{{"Suc", 1}, {"CodActDom", 11111}});
  }
  static int count(const std::string& sql) {
    return static_cast<int>(SQLQUERY("Temple", sql).size());
  }
  static int rebPromPosition(int code) {
    const auto codes = TRebProm().aCodigos();
    for (size_t i = 0; i < codes.size(); ++i)
      if (codes[i] == code) return static_cast<int>(i) + 1;
    return 0;
  }
  // Opens the browse, runs `inData` in the data window of a new employee, then leaves.
  void addEmployee(Temple& t, std::function<void(const std::string&)> inData) {
    whenActive([&t, inData] {
      whenActive([&t, inData] { inData(t.cFormDatos); });
      kit::doMethod(t.oForm, "ALTA", "Click");
      kit::sendKey(t.oForm, "oBrowse", "Esc");
    });
    t.New(true);
  }
  // Opens the browse, runs `inData` in the data window of the first employee, then leaves.
  void modifyFirstEmployee(Temple& t, std::function<void(const std::string&)> inData) {
    whenActive([&t, inData] {
      whenActive([&t, inData] { inData(t.cFormDatos); });
      kit::setValue(t.oForm, "oBrowse", 1);
      kit::doMethod(t.oForm, "MODIF", "Click");
      kit::sendKey(t.oForm, "oBrowse", "Esc");
    });
    t.New(true);
  }
};

}  // namespace rd
