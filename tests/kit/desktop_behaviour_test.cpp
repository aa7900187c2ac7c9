// How kit windows behave on a desktop: which window owns a box, which grid shows the focus, a
// toolbar that follows the window's width, and the toolkit's own texts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit/ui/work.h"
#include "support/temp_dir.h"

#include "kit_fixture.h"

namespace {

using kit::ControlKind;

class DesktopBehaviourTest : public KitTest {
 protected:
  static std::string activeTitle() {
    QWidget* active = QApplication::activeWindow();
    return active ? active->windowTitle().toStdString() : std::string();
  }
};

TEST_F(DesktopBehaviourTest, ModalWindowsAndBoxesBelongToTheWindowTheyWereOpenedFrom) {
  kit::defineWindow({.name = "Principal", .kind = kit::WindowKind::Main, .title = "Principal"});
  kit::endDefine();
  kit::defineWindow({.name = "oFormA", .title = "Ventana A"});
  kit::endDefine();
  kit::defineWindow({.name = "oFormB", .title = "Ventana B"});
  kit::endDefine();

  std::string ownerOfA, ownerOfB, ownerOfBox, ownerOfAAfter;
  kit::post([&] {
    kit::post([&] {
      ownerOfA = kit::getWindowProperty("oFormA", "Owner").text();
      kit::post([&] {
        ownerOfB = kit::getWindowProperty("oFormB", "Owner").text();
        kit::release("oFormB");
      });
      kit::activate("oFormB");
      // A toolkit box asked for while "oFormA" is active is parented to it.
      kit::installToolkitDialogs();
      kit::post([&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          if (box->parentWidget()) ownerOfBox = box->parentWidget()->windowTitle().toStdString();
          box->done(0);
        }
      });
      kit::ui().messageBox(kit::MsgKind::Information, "", "Aviso");
      kit::setUi(&ui);
      ownerOfAAfter = kit::getWindowProperty("oFormA", "Owner").text();
      kit::release("oFormA");
    });
    kit::activate("oFormA");
    kit::release("Principal");
  });
  kit::activate("Principal");

  EXPECT_EQ(ownerOfA, "Principal");
  EXPECT_EQ(ownerOfB, "oFormA");
  EXPECT_EQ(ownerOfBox, "Ventana A");
  EXPECT_EQ(ownerOfAAfter, "Principal");
}

// The first show's handler opens windows of its own (the login over the main window): it runs
// from the event loop once the display has exposed the window, never from inside its showing,
// and the window it opens is exposed and active in its turn when its own handler runs.
TEST_F(DesktopBehaviourTest, TheFirstShowComesOnceTheWindowIsOnTheScreen) {
  kit::defineWindow({.name = "Principal", .kind = kit::WindowKind::Main, .title = "Principal"});
  kit::endDefine();
  kit::defineWindow({.name = "Acceso", .title = "Acceso"});
  kit::endDefine();
  auto exposed = [](const QString& title) {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowTitle() == title && top->windowHandle())
        return top->windowHandle()->isExposed();
    return false;
  };
  bool mainExposed = false, loginExposed = false;
  std::string activeInLogin, activeAfterwards;
  kit::bind("Principal", "", kit::EventKind::FirstShow, [&](kit::Event&) {
    mainExposed = exposed("Principal");
    kit::activate("Acceso");
    kit::release("Principal");
  });
  kit::bind("Acceso", "", kit::EventKind::FirstShow, [&](kit::Event&) {
    loginExposed = exposed("Acceso");
    activeInLogin = activeTitle();
    kit::post([&] {
      activeAfterwards = activeTitle();  // the main window does not take the focus back
      kit::release("Acceso");
    });
  });
  kit::activate("Principal");
  EXPECT_TRUE(mainExposed);
  EXPECT_TRUE(loginExposed);
  EXPECT_EQ(activeInLogin, "Acceso");
  EXPECT_EQ(activeAfterwards, "Acceso");
}

// While long work lets the windows repaint without taking the user's input, the close box of a
// window's frame does nothing (the window stays and no closing runs), while the timers and
// posted actions run; afterwards the close box closes as usual.
TEST_F(DesktopBehaviourTest, WhileWorkRunsTheCloseBoxDoesNothing) {
  kit::defineWindow({.name = "Principal", .kind = kit::WindowKind::Main, .title = "Principal"});
  kit::endDefine();
  int closings = 0, closingsDuringWork = -1;
  bool postedRan = false;
  kit::bind("Principal", "", kit::EventKind::CloseRequest, [&](kit::Event& e) {
    ++closings;
    e.refuse = true;
  });
  // The close box as the window system sends it.
  auto closeBox = [] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->windowTitle() != "Principal") continue;
      QCloseEvent e;
      QSpontaneKeyEvent::setSpontaneous(&e);
      QApplication::instance()->notify(top, &e);
    }
  };
  kit::bind("Principal", "", kit::EventKind::FirstShow, [&](kit::Event&) {
    kit::post([&] {
      closeBox();
      closingsDuringWork = closings;
      postedRan = true;
    });
    for (int pass = 0; pass < 100 && !postedRan; ++pass) {
      kit::Work work;  // as a pass of the program's long work
      kit::processEventsTakingInput();
    }
    closeBox();
    kit::release("Principal");
  });
  kit::activate("Principal");
  EXPECT_EQ(closingsDuringWork, 0);
  EXPECT_TRUE(postedRan);
  EXPECT_EQ(closings, 1);
}

// A window whose first show opens nothing over it is made the active one again once it is on
// the screen, where the desktop had given the focus meanwhile to another window.
TEST_F(DesktopBehaviourTest, AfterItsFirstShowTheWindowOnTopIsActive) {
  kit::defineWindow({.name = "Principal", .kind = kit::WindowKind::Main, .title = "Principal"});
  kit::endDefine();
  QWidget other;
  other.setWindowTitle("Otra");
  other.show();
  std::string active;
  kit::bind("Principal", "", kit::EventKind::FirstShow, [&](kit::Event&) {
    QApplication::setActiveWindow(&other);
    kit::post([&] {
      active = activeTitle();
      kit::release("Principal");
    });
  });
  kit::activate("Principal");
  EXPECT_EQ(active, "Principal");
}

TEST_F(DesktopBehaviourTest, ReleasingAnOwnerLeavesTheWindowsItOwnsAlive) {
  kit::defineWindow({.name = "Principal", .kind = kit::WindowKind::Main});
  kit::endDefine();
  kit::defineWindow({.name = "oFormA"});
  kit::endDefine();
  bool aliveAfterOwnerWent = false;
  kit::post([&] {
    kit::post([&] {
      kit::release("Principal");
      kit::processEventsTakingInput();  // the owner's widget is deleted now
      aliveAfterOwnerWent = kit::getWindowProperty("oFormA", "Visible").logical();
      kit::release("oFormA");
    });
    kit::activate("oFormA");
  });
  kit::activate("Principal");
  EXPECT_TRUE(aliveAfterOwnerWent);
}

TEST_F(DesktopBehaviourTest, OnlyTheFocusedGridDrawsItsSelectedRowInTheActiveColour) {
  kit::defineWindow({.name = "W", .width = 500, .height = 300});
  kit::addControl({.kind = ControlKind::Grid, .name = "Grid_0", .rect = {5, 5, 200, 200}});
  kit::addControl({.kind = ControlKind::Grid, .name = "Grid_1", .rect = {210, 5, 200, 200}});
  kit::endDefine();
  for (const char* g : {"Grid_0", "Grid_1"}) {
    kit::setGridColumns("W", g, {{"Opciones", 150}});
    kit::setGridSource("W", g, [](int row, int) { return kit::GridCell(std::to_string(row)); });
    kit::gridRefresh("W", g, 5, 1, false);
  }
  showWindow("W");
  auto colour = [](const char* g) {
    return kit::getProperty("W", g, "SelectionBackColor").number();
  };

  kit::setFocus("W", "Grid_1");
  kit::processEventsTakingInput();
  const double active = colour("Grid_1"), quiet = colour("Grid_0");
  EXPECT_NE(active, quiet);

  kit::setFocus("W", "Grid_0");
  kit::processEventsTakingInput();
  EXPECT_EQ(colour("Grid_0"), active);
  EXPECT_EQ(colour("Grid_1"), quiet);
}

TEST_F(DesktopBehaviourTest, ShrinkingTheWindowKeepsEveryToolbarButtonOnTheToolbar) {
  const int width = (1280 - 3 * kit::kFrameWidth) / 7;
  kit::defineWindow({.name = "Principal",
                     .kind = kit::WindowKind::Main,
                     .width = 1280,
                     .height = 720,
                     .resizable = true});
  kit::addControl({.kind = ControlKind::ToolBar, .name = "ToolBar"});
  const std::vector<std::string> buttons = {"Salir", "SelCont",     "Usuario",
                                            "oBut2", "ConsultaSQL", "Reporteador"};
  for (const std::string& b : buttons) {
    kit::addToolButton("Principal", "ToolBar",
                       {.name = b, .caption = b, .picture = "Help", .width = width, .height = 60});
  }
  kit::endDefine();
  showWindow("Principal");

  for (auto [w, h] : {std::pair{1000, 600}, std::pair{800, 600}, std::pair{1280, 720}}) {
    kit::setWindowProperty("Principal", "Width", w);
    kit::setWindowProperty("Principal", "Height", h);
    kit::processEventsTakingInput();
    const double barWidth = kit::getProperty("Principal", "ToolBar", "Width").number();
    for (const std::string& b : buttons) {
      EXPECT_TRUE(kit::getProperty("Principal", b, "Visible").logical()) << b << " at " << w;
      EXPECT_LE(kit::getProperty("Principal", b, "Left").number() +
                    kit::getProperty("Principal", b, "Width").number(),
                barWidth)
          << b << " at " << w;
    }
  }
}

// Keys typed at the keyboard, which pass the toolkit's shortcuts before they reach a control.
TEST_F(DesktopBehaviourTest, AltAndTheMenuLetterOpenTheMenuAlsoWhereAButtonHasThatLetter) {
  kit::defineWindow({.name = "F", .width = 500, .height = 300});
  kit::addControl({.kind = ControlKind::MenuBar, .name = "MenuPrincipal"});
  kit::addControl({.kind = ControlKind::TextBox, .name = "Nombre", .rect = {5, 40, 150, 20}});
  kit::addControl({.kind = ControlKind::Button,
                   .name = "Altas",
                   .rect = {5, 70, 150, 25},
                   .caption = "&Altas"});
  kit::endDefine();
  int clicked = 0, ran = 0;
  kit::bind("F", "Altas", kit::EventKind::Click, [&clicked](kit::Event&) { ++clicked; });
  kit::setMenuBar("F", "MenuPrincipal", {{"&Archivos", {}, {{"&Empleados", [&ran] { ++ran; }}}}});
  showWindow("F");
  kit::setFocus("F", "Nombre");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(kit::getValue("F", "MenuPrincipal"), rd::Value(1));
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(clicked, 0);
  EXPECT_EQ(kit::getValue("F", "MenuPrincipal"), rd::Value(0));
}

// A window disabled while its work runs (the loop lets the windows repaint) takes none of its
// hot keys, typed or sent, and takes them again once enabled.
TEST_F(DesktopBehaviourTest, ADisabledWindowTakesNoKeyUntilEnabledAgain) {
  kit::defineWindow({.name = "F", .width = 300, .height = 200});
  kit::addControl({.kind = ControlKind::TextBox, .name = "Nombre", .rect = {5, 40, 150, 20}});
  kit::endDefine();
  std::vector<std::string> pressed;
  for (const char* key : {"F3", "F10", "Esc"})
    kit::addHotKey("F", key, [&pressed, key] { pressed.push_back(key); });
  showWindow("F");
  kit::setFocus("F", "Nombre");
  QWidget* nombre = QApplication::focusWidget();
  ASSERT_NE(nombre, nullptr);
  kit::setEnabled("F", "", false);
  QTest::keyClick(nombre, Qt::Key_F10);
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : nombre->window(),
                  Qt::Key_F3);
  kit::sendKey("F", "Nombre", "Esc");
  EXPECT_TRUE(pressed.empty());
  EXPECT_TRUE(kit::windowExists("F"));
  kit::setEnabled("F", "", true);
  kit::sendKey("F", "Nombre", "F10");
  EXPECT_EQ(pressed, std::vector<std::string>{"F10"});
}

// The toolkit's folder dialog, as the program opens it: a folder's type and date in Spanish.
TEST_F(DesktopBehaviourTest, TheFolderDialogShowsTypesAndDatesInSpanish) {
  EXPECT_EQ(
      QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms")
          .toStdString(),
      "Carpeta");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Go to the parent directory").toStdString(),
            "Ir al directorio superior");
  rdtest::TempDir dir;
  const std::filesystem::path folder = dir / "Recibos";
  std::filesystem::create_directories(folder);
  const QDateTime when(QDate(2026, 12, 15), QTime(10, 38));
  const timespec stamp{static_cast<time_t>(when.toSecsSinceEpoch()), 0};
  const timespec times[2] = {stamp, stamp};
  ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
  const QString expectedDate = QFileInfo(QString::fromStdString(folder.string()))
                                   .lastModified()
                                   .toString("dd-MM-yyyy HH:mm");

  std::string type, date, dialogTitle;
  // Each look posts at most the next one, and none once the dialog is closed: no look outlives
  // the dialog.
  std::function<void(int)> look = [&](int tries) {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* view = dialog ? dialog->findChild<QTreeView*>("treeView") : nullptr;
    if (view && view->model()) {
      const QAbstractItemModel* m = view->model();
      for (int r = 0; r < m->rowCount(view->rootIndex()); ++r) {
        if (m->index(r, 0, view->rootIndex()).data().toString() != "Recibos") continue;
        type = m->index(r, 2, view->rootIndex()).data().toString().toStdString();
        date = m->index(r, 3, view->rootIndex()).data().toString().toStdString();
      }
    }
    if (dialog && (!type.empty() || tries <= 0)) {
      dialogTitle = dialog->windowTitle().toStdString();
      dialog->reject();
      return;
    }
    if (tries > 0) kit::post([&look, tries] { look(tries - 1); }, 20);
  };
  kit::installToolkitDialogs();
  kit::post([&look] { look(250); }, 20);
  const std::string chosen = kit::ui().chooseFolder("Elegir carpeta", dir.str());
  kit::setUi(&ui);
  EXPECT_EQ(chosen, "") << "cancelled";
  EXPECT_EQ(dialogTitle, "Elegir carpeta");
  EXPECT_EQ(type, "Carpeta");
  EXPECT_EQ(date, expectedDate.toStdString());
  EXPECT_EQ(date, "15-12-2026 10:38");
  EXPECT_EQ(date.find("Dec"), std::string::npos);
}

using FolderDialogColumns = DesktopBehaviourTest;

// The detail list shows its Spanish titles and the dates as the program writes them whole, beside
// one another within the list as the dialog first opens.
TEST_F(FolderDialogColumns, ShowTheirTitlesAndDatesWhole) {
  rdtest::TempDir dir;
  // The dialog keeps the sizes of its last use in the user's settings: none here.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string savedConfig = config ? config : "";
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  std::filesystem::create_directories(dir / "Recibos");
  std::vector<std::string> cut;
  int listWidth = 0, columnsRight = 0;
  std::function<void(int)> look = [&](int tries) {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* view = dialog ? dialog->findChild<QTreeView*>("treeView") : nullptr;
    const QAbstractItemModel* m = view ? view->model() : nullptr;
    if (!m || m->rowCount(view->rootIndex()) == 0) {
      if (tries > 0) kit::post([&look, tries] { look(tries - 1); }, 20);
      if (tries <= 0 && dialog) dialog->reject();
      return;
    }
    const QHeaderView* header = view->header();
    const QFontMetrics fm(view->font());
    const QModelIndex first = m->index(0, 0, view->rootIndex());
    for (int c = 1; c < header->count(); ++c) {
      const QString title = m->headerData(c, Qt::Horizontal).toString();
      const QString text = m->index(first.row(), c, view->rootIndex()).data().toString();
      if (header->sectionSize(c) < header->sectionSizeHint(c) ||
          header->sectionSize(c) < fm.horizontalAdvance(text))
        cut.push_back(title.toStdString() + " / " + text.toStdString());
    }
    listWidth = view->viewport()->width();
    columnsRight = header->sectionViewportPosition(header->count() - 1) +
                   header->sectionSize(header->count() - 1);
    dialog->reject();
  };
  kit::installToolkitDialogs();
  kit::post([&look] { look(250); }, 20);
  kit::ui().chooseFolder("Elegir carpeta", dir.str());
  kit::setUi(&ui);
  if (config) {
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  std::string cutColumns;
  for (const std::string& c : cut) cutColumns += c + "; ";
  EXPECT_TRUE(cut.empty()) << "cut: " << cutColumns;
  EXPECT_GT(listWidth, 0);
  EXPECT_LE(columnsRight, listWidth) << "the last column reaches past the list";
}

// A toolbar button with a drop-down opens it when its face is pressed, not only its arrow.
TEST_F(DesktopBehaviourTest, ADropDownToolButtonOpensItsMenuFromItsFace) {
  kit::defineWindow({.name = "F", .width = 600, .height = 300});
  kit::addControl({.kind = ControlKind::ToolBar, .name = "Barra", .rect = {0, 0, 600, 60}});
  kit::addToolButton("F", "Barra",
                     {.name = "Impresion",
                      .caption = "&2.Impresión",
                      .picture = "Print",
                      .width = 150,
                      .height = 60,
                      .menu = {{"&Imprime Recibos", [] {}}}});
  kit::endDefine();
  showWindow("F");
  QToolButton* button = nullptr;
  for (auto* b : QApplication::allWidgets())
    if (auto* t = qobject_cast<QToolButton*>(b); t && t->text() == "&2.Impresión") button = t;
  ASSERT_NE(button, nullptr);
  bool menuShown = false;
  kit::post(
      [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        menuShown = menu != nullptr;
        if (menu) menu->close();
      },
      50);
  // The middle of the face, left of where a menu arrow would be.
  const QPoint face(button->width() / 3, button->height() / 2);
  QTest::mouseClick(button, Qt::LeftButton, {}, face);
  kit::processEventsTakingInput();
  EXPECT_TRUE(menuShown);
}

TEST_F(DesktopBehaviourTest, TheToolkitsOwnTextsAreSpanish) {
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Cancelar");
  EXPECT_EQ(QCoreApplication::translate("QWidgetTextControl", "&Copy").toStdString(), "&Copiar");
}

}  // namespace
