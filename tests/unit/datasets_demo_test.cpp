// The demo screen prcs/datasets.prc: its lines are whole, and its command strings do what the
// screen promises on a small data set.
#include "core/process/ProcessReader.h"
#include "tests/unit/datasets_fixture.h"

namespace kov::test {
namespace {

// The screen file is found relative to the test fixtures folder.
const QString kDemo = QStringLiteral(KOV_TEST_FIXTURES "/../../assets/prcs/datasets.prc");

TEST(DataSetDemo, EveryObjectLineHoldsAllItsFields) {
    QFile file(kDemo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // These are the expected numbers of comma-separated fields per line kind, keyed by the prefix
    // including '='.
    const std::map<QString, int> fields{{QStringLiteral("butnspec="), 14},
                                        {QStringLiteral("lblspec="), 16},
                                        {QStringLiteral("combspec="), 14}};
    int objects = 0;
    // Lines are split on CRLF, so a file saved with bare LF would read as one line and fail the
    // count below.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"))) {
        // The key is the text before the first '=' plus '='. Any line of another kind is skipped.
        const QString key = line.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
        if (!fields.count(key)) continue;
        ++objects;
        // Fields are counted as commas plus one, so a field value holding a comma would count
        // twice.
        EXPECT_EQ(line.mid(key.size()).count(QLatin1Char(',')) + 1, fields.at(key)) << line.toStdString();
    }
    EXPECT_EQ(objects, 15);
}

TEST_F(DataSetTest, TheDemoListsRegistersAndExportsATable) {
    const ScreenFileReading reading = ReadScreenFile(kDemo);
    ASSERT_EQ(reading.status, ScreenFileStatus::Screen);
    const ScreenSpec& spec = reading.spec;
    ASSERT_EQ(spec.Objects(ObjectKind::Combo).size(), 2);
    ASSERT_EQ(spec.Objects(ObjectKind::Button).size(), 7);
    // click runs the command list of the n-th object, counting from 1: field 11 for a button and
    // field 0 for a combo.
    const auto click = [&](ObjectKind kind, int n) {
        const SpecRecord& record = spec.Objects(kind)[n - 1];
        runtime.RunCommandList(kind == ObjectKind::Button ? record[11] : record[0]);
    };

    // Empty shell output means every statement succeeded.
    ASSERT_EQ(Shell(QStringLiteral("demo.db3"),
                    QStringLiteral("create table customers(id integer primary key, name); "
                                   "insert into customers(name) values ('Ada'); "
                                   "create table orders(id, customer);")),
              QString());
    // Both combos are created so the screen's start-up commands have somewhere to write.
    screen.combos[1];
    screen.combos[2];
    // The preList entries run as at screen start: they set the data set and fill combo 1 with its
    // tables.
    for (const QString& entry : spec.preList) runtime.RunCommandList(entry);
    EXPECT_EQ(runtime.state().currentDataSet, Path(QStringLiteral("demo.db3")));
    EXPECT_EQ(screen.combos[1].items, (QStringList{QStringLiteral("orders"), QStringLiteral("customers")}));

    screen.combos[1].text = QStringLiteral("customers");
    click(ObjectKind::Combo, 1);
    EXPECT_EQ(Table(), QStringLiteral("customers"));
    click(ObjectKind::Button, 3);  // Register
    EXPECT_EQ(screen.combos[2].items, QStringList{QStringLiteral("customers")});
    platform.Answer(Path(QStringLiteral("customers.csv")));
    click(ObjectKind::Button, 4);  // Export
    EXPECT_EQ(ReadFile(Path(QStringLiteral("customers.csv"))), "1,Ada\n");
    // No message box appeared anywhere in the flow.
    EXPECT_TRUE(Dialogs().filter(QStringLiteral("MessageBox")).isEmpty());
}

}  // namespace
}  // namespace kov::test
