// The virtual display the walks run on types Spanish text as a keyboard that has its letters:
// the typing tool presses keys of the display's keyboard map and never changes the map. A letter
// missing from the map is typed by changing the map twice, and after each change every program
// on the display loads the whole map again from the server: typing 300 letters such as "ñ" or
// "á" kept the program from answering for as long as the typing lasted.
#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <string>

#include "e2e/screen_check.h"
#include "kit/grab/screen_view.h"
#include "kit/gui/gui.h"

namespace rd {
namespace {

// Counts the changes of the keyboard map the display server tells the program of: the core
// MappingNotify and the keyboard extension's map and new-keyboard notices.
class KeyboardMapChanges final : public QAbstractNativeEventFilter {
 public:
  KeyboardMapChanges() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return;
    const char name[] = "XKEYBOARD";
    std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
        xcb_query_extension_reply(connection,
                                  xcb_query_extension(connection, sizeof name - 1, name), nullptr),
        &std::free);
    if (reply && reply->present) xkbFirstEvent_ = reply->first_event;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int kind = event->response_type & 0x7f;
    // The keyboard extension's events carry their own kind in the second byte.
    constexpr int kNewKeyboardNotify = 0, kMapNotify = 1;
    if (kind == XCB_MAPPING_NOTIFY ||
        (xkbFirstEvent_ >= 0 && kind == xkbFirstEvent_ &&
         (event->pad0 == kNewKeyboardNotify || event->pad0 == kMapNotify)))
      ++count;
    return false;
  }

  int count = 0;

 private:
  int xkbFirstEvent_ = -1;
};

TEST(DisplayKeyboard, SpanishLettersAreTypedWithoutChangingTheKeyboardMap) {
  kit::startGui();
  ASSERT_TRUE(kit::onRealDisplay()) << "typed through a display server: run on scripts/on-display";
  const std::string win = "oFormTeclado";
  ASSERT_TRUE(kit::defineWindow({.name = win, .title = "Teclado", .width = 500, .height = 120}));
  kit::addControl({.kind = kit::ControlKind::TextBox,
                   .name = "Texto",
                   .rect = {10, 10, 470, 24},
                   .maxLength = 200});
  kit::endDefine();
  const std::string text =
      "Núñez Peña, Ángel: ¿Güemes? ¡Sí! ÑANDÚ PINGÜINO Camión Éxodo Índice Óleo Único 3° 1ª 2º 20€";
  int changes = -1;
  kit::post([&] {
    rdtest::expectOnScreen(win);
    kit::setFocus(win, "Texto");
    // The first keys typed through the display server switch the keyboard the server reads
    // from, which it tells as a new keyboard: once, whatever is typed.
    rdtest::typeOnScreen("Calle ");
    rdtest::expectBoxText(win, "Texto", "Calle ");
    KeyboardMapChanges seen;
    qGuiApp->installNativeEventFilter(&seen);
    rdtest::typeOnScreen(text);
    rdtest::expectBoxText(win, "Texto", "Calle " + text);
    qGuiApp->removeNativeEventFilter(&seen);
    changes = seen.count;
    kit::release(win);
  });
  kit::activate(win, true);
  EXPECT_EQ(changes, 0) << "the typing changed the keyboard map for letters it did not find";
}

}  // namespace
}  // namespace rd
