// A click in a masked box, as the clerk's mouse gives it: in an empty box the cursor goes to the
// box's start wherever the click fell, so that the digits typed next are taken; in a box already
// holding characters the cursor stays where the click put it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <string>

#include "kit_fixture.h"

namespace {

using kit::ControlKind;

class MaskedBoxClick : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    kit::defineWindow({.name = "oFormM", .title = "Máscaras", .width = 400, .height = 200});
    kit::addControl({.kind = ControlKind::TextBox, .name = "Antes", .rect = {5, 10, 150, 20}});
    kit::addControl({.kind = ControlKind::MaskBox,
                     .name = "NroDoc",
                     .rect = {5, 40, 150, 20},
                     .mask = "999999999"});
    kit::addControl({.kind = ControlKind::MaskBox,
                     .name = "CUIL",
                     .rect = {5, 70, 150, 20},
                     .mask = "99-99999999-9"});
    kit::addControl({.kind = ControlKind::DateBox, .name = "Fecha", .rect = {5, 100, 150, 20}});
    kit::endDefine();
    showWindow("oFormM");
    kit::setFocus("oFormM", "Antes");
    kit::processEventsTakingInput();
  }

  static QLineEdit* box(const std::string& control) {
    for (QWidget* w : QApplication::allWidgets())
      if (w->property("kitControl").toString() == QString::fromStdString(control))
        return qobject_cast<QLineEdit*>(w);
    return nullptr;
  }

  // Clicks near the box's right end, types `digits` and gives the box's shown text.
  static std::string clickRightAndType(QLineEdit* e, const char* digits) {
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
    kit::processEventsTakingInput();
    QTest::keyClicks(e, digits);
    kit::processEventsTakingInput();
    return e->displayText().toStdString();
  }
};

TEST_F(MaskedBoxClick, AnEmptyBoxTakesTheDigitsFromItsStart) {
  struct Case {
    const char* control;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {"NroDoc", "12345678", "12345678 "},
      {"CUIL", "20123456786", "20-12345678-6"},
      {"Fecha", "31052024", "31-05-2024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    QLineEdit* e = box(c.control);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(clickRightAndType(e, c.typed), c.shown);
  }
}

TEST_F(MaskedBoxClick, ABoxHoldingCharactersKeepsTheCursorWhereClicked) {
  QLineEdit* e = box("NroDoc");
  ASSERT_NE(e, nullptr);
  kit::setValue("oFormM", "NroDoc", "12");
  QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
  kit::processEventsTakingInput();
  EXPECT_GT(e->cursorPosition(), 0);
}

}  // namespace
