// Entry of the GUI test program: one QApplication (offscreen) for every test.
#include <gtest/gtest.h>

#include <QApplication>

#include "screen/Designer.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kov::screen::InstallDesigner(&kov::screen::MakeDesigner);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
