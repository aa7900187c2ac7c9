#pragma once

// A data root with an open company whose tables are created from the dictionary, the toolkit
// started offscreen and message boxes answered by a scripted answerer.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/app/app_gral.h"
#include "data/declarations/company_schema.h"
#include "data/sql/sql.h"
#include "forms/base/access.h"
#include "kit/gui/gui.h"
#include "kit/ui/scripted_ui.h"
#include "support/temp_dir.h"

namespace rd {

// Runs `action` from the event loop once the window being shown is active: a test answers a
// modal window by posting its steps before the call that opens it.
inline void whenActive(std::function<void()> action) {
  kit::post([action] {
    kit::processEventsTakingInput();
    action();
  });
}

class FormsTest : public ::testing::Test {
 protected:
  static constexpr const char* kCuit = "20-12345678-6";

  void SetUp() override {
    kit::startGui();
    AppGral& app = oApp();
    app = AppGral();
    app.InitVariables();
    app.lSonidos = false;
    app.PathRaiz = root.str();
    std::filesystem::create_directories(root / kCuit);
    app.Path = root.str() + kCuit + "/";
    app.Cuit = kCuit;
    beforeOpen();
    ASSERT_TRUE(openCompanyDatabases(true).complete);
    ui.messages.clear();
  }

  // Settings a fixture needs in force when the company's databases are opened.
  virtual void beforeOpen() {}

  void TearDown() override {
    for (const std::string& w : kit::windowNames()) kit::release(w);
    setOptionPermission({});
    setCompanyList({});
    oApp() = AppGral();
  }

  static void insert(const char* table, const Row& row) { ASSERT_TRUE(SQLINSERT(table, row)); }

  // Text of the last message box shown, "" when none.
  std::string lastMessage() const { return ui.messages.empty() ? "" : ui.messages.back().text; }

  // From the browse of table screen `t`: the data window of a new row, or of the first row.
  template <class Table>
  static void openDataWindow(Table& t, bool adds) {
    if (adds) {
      kit::doMethod(t.oForm, "ALTA", "Click");
    } else {
      kit::setValue(t.oForm, "oBrowse", 1);
      kit::doMethod(t.oForm, "MODIF", "Click");
    }
  }

  // The question a data window asks before what was typed in it is lost.
  static constexpr const char* kLeaveQuestion =
      "Se han realizado cambios en los datos, Si continúa, estos cambios se perderán.";
  // How leaving window `win` by `leave` went for a clerk who first keeps what he typed, then lets
  // it go: still open after the first try (a question answered No), the boxes shown by then, and
  // still open after the second (answered Yes).
  struct Leaving {
    bool openAfterNo = false;
    std::size_t questions = 0;
    bool openAfterYes = true;
  };
  Leaving leaveTwice(const std::string& win, const std::function<void()>& leave) {
    Leaving l;
    leave();
    l.openAfterNo = kit::windowExists(win);
    l.questions = ui.messages.size();
    if (l.openAfterNo) {
      ui.answer(kit::MsgAnswer::Yes);
      leave();
    }
    l.openAfterYes = kit::windowExists(win);
    return l;
  }

  rdtest::TempDir root;
  kit::ScriptedUi ui;
};

}  // namespace rd
