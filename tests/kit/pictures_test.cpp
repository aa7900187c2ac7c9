// The kit's named pictures are made once and shared; they go with the application they were
// made for.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdlib>

#include "kit/gui/internal/records.h"
#include "kit_fixture.h"

namespace {

using kit::detail::icon;
using kit::detail::pixmap;

class PicturesTest : public KitTest {};

TEST_F(PicturesTest, APictureAskedAgainIsTheOneMadeBeforeAndNamesOfOnePictureShareIt) {
  struct Case {
    const char* first;
    const char* again;
    bool same;
  };
  const Case cases[] = {
      {"Ok", "ok", true},
      {"OK", "Ok", true},
      {"Exit", "Salir", true},
      {"Exit2", "salir", true},
      {"Print", "zzz_PrintIcon", true},
      {"Help", "Help16x16", true},
      {"Ok", "Exit", false},
      {"Sql", "Print", false},
      {"nav_next", "Next", true},
      {"nav_next", "nav_back", false},
  };
  for (const Case& c : cases) {
    const QIcon first = icon(c.first), again = icon(c.again);
    ASSERT_FALSE(first.isNull()) << c.first;
    EXPECT_EQ(first.cacheKey() == again.cacheKey(), c.same) << c.first << " / " << c.again;
  }

  const QPixmap small = pixmap("Ok", QSize(16, 16)), large = pixmap("ok", QSize(32, 32));
  EXPECT_EQ(small.size(), QSize(16, 16));
  EXPECT_EQ(large.size(), QSize(32, 32));
  EXPECT_EQ(pixmap("OK", QSize(16, 16)).cacheKey(), small.cacheKey());
  EXPECT_NE(large.cacheKey(), small.cacheKey());
  EXPECT_EQ(pixmap("Ok", QSize()).size(), QSize(32, 32));  // no size: the kit's usual 32 x 32
}

// Makes the picture "Ok" under an application, destroys it and asks again under a second one:
// exits with 0 when the picture was kept while the first lived and made anew for the second.
void askUnderTwoApplications() {
  static int argc = 1;
  static char name[] = "pictures";
  static char* argv[] = {name, nullptr};
  auto* first = new QApplication(argc, argv);
  const qint64 madeFirst = icon("Ok").cacheKey();
  const bool keptWhileAlive = icon("Ok").cacheKey() == madeFirst;
  delete first;
  auto* second = new QApplication(argc, argv);
  const QIcon again = icon("Ok");
  const bool madeAnew = again.cacheKey() != madeFirst && !again.pixmap(16, 16).isNull();
  delete second;
  std::exit(keptWhileAlive && madeAnew ? 0 : 1);
}

// No picture outlives the application it was made for. Run in a process of its own, where the
// applications are this test's.
TEST(PicturesOfAnApplicationTest, GoWithIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(askUnderTwoApplications(), ::testing::ExitedWithCode(0), "");
}

// Under a desktop theme that has one of the pictures' names, the picture is the theme's: exits
// with 0 when "Calendar" is drawn from a theme holding only that name.
void askUnderADesktopTheme() {
  QTemporaryDir folder;
  QDir theme(folder.path());
  theme.mkpath("Prueba/16x16/apps");
  QFile index(theme.filePath("Prueba/index.theme"));
  index.open(QIODevice::WriteOnly);
  index.write(
      "[Icon Theme]\nName=Prueba\nDirectories=16x16/apps\n\n"
      "[16x16/apps]\nSize=16\nType=Fixed\n");
  index.close();
  QIcon::setThemeSearchPaths({folder.path()});
  QIcon::setThemeName("Prueba");
  kit::startGui();
  QImage red(16, 16, QImage::Format_RGB32);
  red.fill(Qt::red);
  red.save(theme.filePath("Prueba/16x16/apps/x-office-calendar.png"));
  const QImage drawn = icon("Calendar").pixmap(16, 16).toImage();
  std::exit(!drawn.isNull() && drawn.pixelColor(8, 8) == QColor(Qt::red) ? 0 : 1);
}

TEST(PicturesOfAnApplicationTest, ComeFromTheDesktopThemeThatHasThem) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(askUnderADesktopTheme(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
