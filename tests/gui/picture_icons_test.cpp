// The built-in icon set and where pictures come from: the icon-name checks, every listed name drawn,
// a file before an icon of the same name, and imgin='s case rule.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>

#include "screen/IconNames.h"
#include "screen/Pictures.h"
#include "screen/icons/BuiltinIcons.h"
#include "tests/gui/ScreenFixture.h"

namespace kov::test {
namespace {

using screen::BuiltinIcon;
using screen::BuiltinIconNames;
using screen::HasBuiltinIcon;

bool HasInk(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) return true;
    return false;
}

TEST(IconNames, ChecksIgnoringCaseAndExactCase) {
    const struct {
        const char* source;
        bool ignoringCase;  // picture fields
        bool exactCase;     // imgin=
    } cases[] = {
        {"butgreen", true, false}, {"BUTGREEN", true, true},  {"ButGreen", true, false},
        {"XPORT", true, true},     {"AAA", true, true},       {"ADD", true, true},  // a tail of TADD
        {"XTABLE", false, false},  {"NOSUCH", false, false},  {"", false, false},
        {"  CONTROL", true, true}, {"  COPY", true, false},  // two blanks stand before CONTROL, not COPY
        {"TADD ", true, false},
    };
    for (const auto& c : cases) {
        const QString source = QString::fromLatin1(c.source);
        EXPECT_EQ(screen::IsIconNameIgnoringCase(source), c.ignoringCase) << c.source;
        EXPECT_EQ(screen::IsIconNameExactCase(source), c.exactCase) << c.source;
    }
}

TEST(BuiltinIcons, EveryListedNameIsDrawnAtAnySize) {
    const QStringList listed = screen::ListedIconNames();
    ASSERT_EQ(listed.size(), 125);
    QStringList expected = listed;
    expected << QStringLiteral("XTABLE");
    expected.sort();
    EXPECT_EQ(BuiltinIconNames(), expected);
    for (const QString& name : expected) {
        for (const int side : {16, 48}) {
            const QPixmap icon = BuiltinIcon(name, QSize(side, side));
            EXPECT_EQ(icon.size(), QSize(side, side)) << name.toStdString();
            EXPECT_TRUE(HasInk(icon)) << name.toStdString() << " at " << side;
        }
    }
    EXPECT_EQ(BuiltinIcon(QStringLiteral("BUTRED")).size(), QSize(32, 32));
    EXPECT_FALSE(HasBuiltinIcon(QStringLiteral("ADD")));
    EXPECT_TRUE(BuiltinIcon(QStringLiteral("butred"), QSize(16, 16)).isNull());  // names are upper case
}

QColor CentreOf(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Field 9 of an image button, field 13 of a button: a file first, then an icon (stored lower-cased).
TEST_F(ScreenTest, PictureFieldsTakeAFileBeforeAnIcon) {
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder.filePath(QStringLiteral("TABLE")), "PNG"));
    const struct {
        const char* field;
        bool file;
        bool picture;
        const char* stored;
    } cases[] = {
        {"TABLE", true, true, "TABLE"},          // the file, though TABLE is an icon too
        {" ButGreen", false, true, "butgreen"},  // the icon, any case
        {"ADD", false, false, "add"},            // passes the check, has no picture
        {"nosuch", false, false, "nosuch"},
    };
    QStringList lines{kTestWindow};
    for (const auto& c : cases) {
        lines << QStringLiteral("imgspec=,tip,600,100,100,900,,,%1,,").arg(QLatin1String(c.field))
              << QStringLiteral("butnspec=b,,B,green,arial,9,0,600,100,900,1500,,%1,").arg(QLatin1String(c.field));
    }
    ASSERT_TRUE(Open(lines));
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        ++n;
        EXPECT_EQ(screen::ResolvePicture(screen, QLatin1String(c.field)).IsFile(), c.file);
        auto* image = static_cast<QLabel*>(Object(ObjectKind::Image, n));
        auto* button = static_cast<QPushButton*>(Object(ObjectKind::Button, n));
        EXPECT_EQ(!image->pixmap().isNull(), c.picture);
        EXPECT_EQ(!button->icon().isNull(), c.picture);
        EXPECT_EQ(screen.Record(ObjectKind::Image, n)->at(8), QLatin1String(c.stored));
        if (c.file) {
            EXPECT_EQ(CentreOf(image->pixmap()), QColor(Qt::red));
        }
        // An icon is drawn at the image button's own size, not stretched from a small one.
        if (c.picture && !c.file) {
            EXPECT_EQ(image->pixmap().size(), image->size());
        }
    }
}

TEST_F(ScreenTest, ImageInFindsIconsByTheirUpperCaseName) {
    ASSERT_TRUE(Open({kTestWindow, QStringLiteral("imgspec=,tip,600,100,100,600,,,,,")}));
    auto* image = static_cast<QLabel*>(Object(ObjectKind::Image, 1));
    runtime.state().Mem(0) = QStringLiteral("before");
    runtime.RunCommand(QStringLiteral("imgin=1;butgreen"));
    EXPECT_TRUE(image->pixmap().isNull());
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("before"));
    runtime.RunCommand(QStringLiteral("imgin=1;BUTGREEN"));
    ASSERT_FALSE(image->pixmap().isNull());
    EXPECT_EQ(image->pixmap().toImage(), BuiltinIcon(QStringLiteral("BUTGREEN"), image->size()).toImage());
    EXPECT_EQ(screen.Record(ObjectKind::Image, 1)->at(8), QStringLiteral("BUTGREEN"));
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("BUTGREEN"));
}

}  // namespace
}  // namespace kov::test
