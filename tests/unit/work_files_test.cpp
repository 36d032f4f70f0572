#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/data/WorkFiles.h"

namespace kov::test {
namespace {

// The shell's output as lines: LF or CR LF ends a line, a last line needs no ending, an empty line
// in the middle stays and nothing is added at the end.
TEST(WorkFiles, ResultLinesSplitAtEveryLineEnd) {
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"", {}},
        {"\n", {QString()}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\n\r\n", {"a", ""}},
        {"a\r", {"a"}},
        {"x\r\r\n", {"x\r"}},
        {"\xEF\xBB\xBFz\n", {"z"}},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("out.txt"));
    for (const Case& c : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        EXPECT_EQ(workfiles::ReadResultLines(path), c.lines) << c.bytes.toStdString();
    }
    EXPECT_TRUE(workfiles::ReadResultLines(folder.filePath(QStringLiteral("missing.txt"))).isEmpty());
}

}  // namespace
}  // namespace kov::test
