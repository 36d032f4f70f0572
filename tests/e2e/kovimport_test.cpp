// kovimport: the real converter on dBase, CSV and query files, with the real sqlite3.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>

#include "tests/support/TestFiles.h"

namespace kov::test {
namespace {

// A field descriptor for Dbf: a name of at most 11 bytes, a type letter and a length that Dbf
// stores in a single byte.
struct DbfField {
    const char* name;
    char type;
    int length;
};

// Writes the low size bytes of value at offset at, least significant first; for example, 0x0102
// with size 2 gives 02 01. bytes must already hold at + size bytes.
void PutLe(QByteArray& bytes, qsizetype at, quint64 value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// A dBase table: header, descriptors, CR, records (deletion byte then the fields, blank-padded).
QByteArray Dbf(quint8 version, quint8 language, const QList<DbfField>& fields,
               const QList<QList<QByteArray>>& rows, const QList<bool>& deleted = {}) {
    // The header is 32 bytes, plus 32 per descriptor, plus the closing CR; one field gives 65, so
    // the CR sits at index 64.
    const int headerLength = 32 + 32 * int(fields.size()) + 1;
    // The 1 is the deletion byte that starts each record.
    int recordLength = 1;
    for (const DbfField& f : fields) recordLength += f.length;
    QByteArray bytes(headerLength, '\0');
    bytes[0] = char(version);
    // Offset 4 holds the 4-byte record count, 8 and 10 the 2-byte header and record lengths, and
    // 29 the language byte the code page test varies.
    PutLe(bytes, 4, quint64(rows.size()), 4);
    PutLe(bytes, 8, quint64(headerLength), 2);
    PutLe(bytes, 10, quint64(recordLength), 2);
    bytes[29] = char(language);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const qsizetype at = 32 + 32 * i;
        const QByteArray name(fields[i].name);
        bytes.replace(at, name.size(), name);
        bytes[at + 11] = fields[i].type;
        // Within each 32-byte descriptor, the type goes at offset 11 and the length at 16.
        bytes[at + 16] = char(fields[i].length);
    }
    bytes[headerLength - 1] = '\r';
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // Rows past the end of deleted count as live and get a blank deletion byte.
        bytes += (r < deleted.size() && deleted[r]) ? '*' : ' ';
        for (qsizetype i = 0; i < fields.size(); ++i) {
            // Longer values are cut to the field length and shorter ones are padded with blanks;
            // binary values passed at their exact length go in unchanged.
            QByteArray value = rows[r][i].left(fields[i].length);
            bytes += value + QByteArray(fields[i].length - value.size(), ' ');
        }
    }
    // 0x1A follows the last record as the end-of-file byte.
    return bytes + '\x1A';
}

class KovimportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // prog is the program folder, q holds the sources and what is made from them, and work is
        // the folder kovimport runs from.
        for (const char* sub : {"prog", "q", "work"})
            ASSERT_TRUE(QDir(root.path()).mkpath(QLatin1String(sub)));
    }
    QString Path(const QString& name) const { return QDir(root.path()).filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) { WriteFileBytes(Path(name), bytes); }
    QByteArray Read(const QString& name) const { return ReadFileBytes(Path(name)); }
    // Runs kovimport with the program folder prog/ from the folder work/; returns the exit code.
    int Run(const QStringList& arguments) {
        return RunSuiteProgram(QStringLiteral("kovimport"), arguments, Path(QStringLiteral("prog")),
                               Path(QStringLiteral("work")), &errors, 120000);
    }
    int Import(const QString& name, const QStringList& options = {}) {
        // The options come before the source, which is always passed as an absolute path.
        return Run(options + QStringList{Path(name)});
    }
    // What sqlite3 prints for sql on a data set (list mode, "|" between values).
    QByteArray Sql(const QString& dataSet, const QString& sql) const {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {Path(dataSet), sql});
        EXPECT_TRUE(sqlite.waitForFinished(60000));
        // Standard error is appended, so a failing query compares as its error text instead of as
        // rows.
        return sqlite.readAllStandardOutput() + sqlite.readAllStandardError();
    }
    // Files left in the program folder and the current folder.
    QStringList Leftovers() const { return LeftoverFiles(root.path()); }

    QTemporaryDir root;
    QString errors;
};

TEST_F(KovimportTest, CsvBecomesATableOfNumberedRows) {
    // A quoted header, "-" in names, a quoted comma, an apostrophe, doubled quotes, a stray quote.
    Write(QStringLiteral("q/people.csv"),
          "\"first-name\",\"last-name\",city\r\n"
          "\"Smith, John\",O'Brien,\"Cork\"\r\n"
          "a,b\tb,c\r\n"
          "\"say \"\"hi\"\"\",x\"y,z\r\n");
    EXPECT_EQ(Import(QStringLiteral("q/people.csv")), 0) << errors.toStdString();
    // In header names the quotes and '-' are dropped, a leading rsid autoincrement key is added,
    // apostrophes in values are doubled, the tab in b\tb becomes a blank, and the stray quote in
    // x"y goes.
    EXPECT_EQ(Read(QStringLiteral("q/people.sql")),
              "create table people( rsid integer primary key autoincrement, firstname TEXT,  lastname TEXT,  "
              "city TEXT );\n"
              "insert into people values(1, 'Smith, John', 'O''Brien', 'Cork' );\n"
              "insert into people values(2, 'a', 'b b', 'c' );\n"
              "insert into people values(3, 'say \"hi\"', 'xy', 'z' );\n");
    EXPECT_EQ(Sql(QStringLiteral("q/people.db3"), QStringLiteral("select * from people")),
              "1|Smith, John|O'Brien|Cork\n2|a|b b|c\n3|say \"hi\"|xy|z\n");
    // The counts are reported among the converter's messages, not on standard output.
    EXPECT_TRUE(errors.contains(QLatin1String("3 rows in, 0 refused"))) << errors.toStdString();
    EXPECT_EQ(Leftovers(), QStringList());
}

TEST_F(KovimportTest, NamesSqlCannotTakeBareAreQuotedAndMadeUnique) {
    // The header holds a keyword, an empty name, two names that differ only by case, a name equal
    // to the added key and a name with a blank; the first value is SQL text that must land as
    // plain data.
    Write(QStringLiteral("q/sales-2024.csv"),
          "order,,Point_ID,point_id,rsid,a b\nx'); drop table t; --,2,3,4,5,6\n");
    EXPECT_EQ(Import(QStringLiteral("q/sales-2024.csv")), 0) << errors.toStdString();
    // The empty second name becomes column2; point_id repeats Point_ID without regard to case and
    // gets _2, as rsid does against the key column.
    EXPECT_EQ(Sql(QStringLiteral("q/sales-2024.db3"),
                  QStringLiteral("select name from pragma_table_info('sales-2024')")),
              "rsid\norder\ncolumn2\nPoint_ID\npoint_id_2\nrsid_2\na b\n");
    // The columns can only be read back with quoted names, and the injected text comes back as one
    // stored value.
    EXPECT_EQ(Sql(QStringLiteral("q/sales-2024.db3"),
                  QStringLiteral("select \"order\", \"a b\" from \"sales-2024\"")),
              "x'); drop table t; --|6\n");
}

TEST_F(KovimportTest, RefusedRowsAreCountedAndASecondRunAddsToTheTable) {
    // With rsid the table has three columns, so "3" supplies 2 values and "5,6,7" too many; only
    // "1,2" and "8,9" are taken, and the blank line is counted as neither.
    Write(QStringLiteral("q/t.csv"), "a,b\n1,2\n3\n\n5,6,7\n8,9");
    // The exit code 3 marks a run in which rows were refused.
    EXPECT_EQ(Import(QStringLiteral("q/t.csv")), 3);
    EXPECT_TRUE(errors.contains(QLatin1String("2 rows in, 2 refused"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QLatin1String("has 3 columns but 2 values"))) << errors.toStdString();
    // Again: the table exists, so the script runs; its row numbers are taken already.
    EXPECT_EQ(Import(QStringLiteral("q/t.csv")), 3);
    EXPECT_TRUE(errors.contains(QLatin1String("already exists"))) << errors.toStdString();
    // The two earlier refusals come back, and the two kept rows clash on their rsid values, so
    // nothing is added.
    EXPECT_TRUE(errors.contains(QLatin1String("0 rows in, 4 refused"))) << errors.toStdString();
    EXPECT_EQ(Sql(QStringLiteral("q/t.db3"), QStringLiteral("select a, b from t")), "1|2\n8|9\n");

    // dBase tables get no rsid column, so a second import adds the same rows again and still ends
    // with 0.
    Write(QStringLiteral("q/d.dbf"), Dbf(0x03, 0x03, {{"A", 'C', 3}}, {{"x"}, {"y"}}));
    EXPECT_EQ(Import(QStringLiteral("q/d.dbf")), 0) << errors.toStdString();
    EXPECT_EQ(Import(QStringLiteral("q/d.dbf")), 0) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QLatin1String("the table d already exists: the rows were added to it")));
    EXPECT_EQ(Sql(QStringLiteral("q/d.db3"), QStringLiteral("select a from d")), "x\ny\nx\ny\n");
    EXPECT_EQ(Leftovers(), QStringList());
}

TEST_F(KovimportTest, AwkwardCsvFilesConvertWithoutHarm) {
    QByteArray wide = "c1";
    // The header has 10,000 names, and the data line's 9,999 commas give 10,000 empty values,
    // which kovimport refuses with 3.
    for (int i = 2; i <= 10000; ++i) wide += ",c" + QByteArray::number(i);
    // rows lists select * with rsid first, or is nullptr where no check is made; the nul case
    // builds its QByteArray with an explicit length of 10 so the NUL stays in, and the value must
    // come out as xy.
    const struct {
        const char* name;
        QByteArray content;
        int exitCode;
        const char* rows;  // select * from the table, or nullptr when no table is made
    } cases[] = {
        {"cr.csv", "a,b\r1,2\r3,4\r", 0, "1|1|2\n2|3|4\n"},
        {"bom.csv",
         "\xEF\xBB\xBF"
         "a,b\n1,\xC3\xA9\n",
         0, "1|1|\xC3\xA9\n"},
        {"nul.csv", QByteArray("a,b\n1,x\0y\n", 10), 0, "1|1|xy\n"},
        // The quote is never closed: the record runs to the end of the file and is refused.
        {"open.csv", "a,b\n1,\"2,3\n4,5\n", 3, ""},
        {"cp.csv", "a,b\n1,caf\xE9\n", 0, "1|1|caf\xC3\xA9\n"},
        {"wide.csv", wide + "\n" + QByteArray(9999, ',') + "\n", 3, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QLatin1String("q/") + QLatin1String(c.name);
        Write(name, c.content);
        EXPECT_EQ(Import(name), c.exitCode) << errors.toStdString();
        if (c.rows) {
            // The data set and the table are both named after the file name up to its first dot.
            const QString root = QString::fromLatin1(c.name).section(QLatin1Char('.'), 0, 0);
            EXPECT_EQ(Sql(QStringLiteral("q/") + root + QLatin1String(".db3"),
                          QLatin1String("select * from ") + root),
                      c.rows);
        }
    }
}

TEST_F(KovimportTest, QuotedValuesSpanLinesAsSpreadsheetsWriteThem) {
    // Each file is converted (the rows taken by .import); its script, run alone into a new data set,
    // must leave the same rows.
    const struct {
        const char* name;
        QByteArray content;
        int exitCode;
        const char* columns;  // the table's columns after rsid
        const char* rows;     // select * from the table
        const char* said;     // a line the converter must say, or ""
    } cases[] = {
        // A spreadsheet export: CR LF rows, a cell with a line break (LF), commas and doubled quotes.
        {"excel.csv",
         "Name,Notes,City\r\n"
         "\"Smith, John\",\"line one\nline two\",Cork\r\n"
         "O'Brien,\"say \"\"hi\"\"\r\nthen go\",\"Dublin\"\r\n",
         0, "Name,Notes,City", "1|Smith, John|line one\nline two|Cork\n2|O'Brien|say \"hi\"\r\nthen go|Dublin\n",
         "2 rows in, 0 refused"},
        // Old Mac line ends, a CR inside a value, an empty line inside a value and one between records.
        {"mac.csv", "a,b\r\"p\rq\",1\r\r\"x\r\r, y\",2\r", 0, "a,b", "1|p\rq|1\n3|x\r\r, y|2\n", ""},
        // A header name over two lines is one name; "-" goes, runs of blanks become one.
        {"head.csv", "\"Unit\r\nPrice\",\"qty -  count\",\"a\"\"b\"\n1,2,3\n", 0, "Unit Price,qty count,a\"b",
         "1|1|2|3\n", ""},
        // Tabs and blank runs inside quotes are cleaned as elsewhere; empty quoted values stay empty.
        {"clean.csv", "a,b,c\n\"x\t\t y\",\"\",z\n", 0, "a,b,c", "1|x y||z\n", ""},
        // Too few values in a record of two lines: refused and reported as for one line.
        {"few.csv", "a,b,c\n\"x\ny\",2\n3,4,5\n", 3, "a,b,c", "2|3|4|5\n",
         "row 1: table few has 4 columns but 3 values were supplied"},
        // A quote left open at the end: that last record is reported, the rest imported.
        {"cut.csv", "a,b\n1,2\n3,\"4\n5,6\n", 3, "a,b", "1|1|2\n",
         "row 2: the quoted value of the record starting in line 3 is not closed at the end of the file"},
    };
    // Row numbers follow the records read: in mac.csv the empty line between records uses up 2,
    // and in few.csv the refused record uses up 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString root = QString::fromLatin1(c.name).section(QLatin1Char('.'), 0, 0);
        const QString name = QLatin1String("q/") + QLatin1String(c.name);
        Write(name, c.content);
        EXPECT_EQ(Import(name), c.exitCode) << errors.toStdString();
        // A case with "" pins no message.
        EXPECT_TRUE(errors.contains(QLatin1String(c.said))) << errors.toStdString();
        const QString dataSet = QStringLiteral("q/") + root + QLatin1String(".db3");
        const QString select = QLatin1String("select * from ") + root;
        // group_concat over the columns with cid > 0 gives every name after rsid, comma-joined;
        // for example, excel.csv gives Name,Notes,City.
        EXPECT_EQ(Sql(dataSet, QStringLiteral("select group_concat(name) from pragma_table_info('%1') where cid > 0")
                                   .arg(root)),
                  QByteArray(c.columns) + "\n");
        EXPECT_EQ(Sql(dataSet, select), c.rows);
        // The generated script is fed on stdin to a fresh data set, which must end up with the
        // same rows as the import made.
        QProcess sqlite;
        sqlite.setStandardInputFile(Path(QStringLiteral("q/") + root + QLatin1String(".sql")));
        sqlite.start(QStringLiteral("sqlite3"), {Path(QStringLiteral("q/again.db3"))});
        ASSERT_TRUE(sqlite.waitForFinished(60000));
        EXPECT_EQ(Sql(QStringLiteral("q/again.db3"), select), c.rows);
        // again.db3 is deleted so the next case's script builds into a new data set.
        QFile::remove(Path(QStringLiteral("q/again.db3")));
    }
    EXPECT_EQ(Leftovers(), QStringList());

    // A header whose quote is never closed: nothing is written.
    Write(QStringLiteral("q/nohead.csv"), "\"a,b\n1,2\n");
    // A header that cannot be read ends with 3, and no script or data set is left behind.
    EXPECT_EQ(Import(QStringLiteral("q/nohead.csv")), 3);
    EXPECT_TRUE(errors.contains(QLatin1String("the quoted name in line 1 is not closed at the end of the file")))
        << errors.toStdString();
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("q/nohead.sql"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("q/nohead.db3"))));
}

TEST_F(KovimportTest, DbaseRecordsBecomeRowsDeletedOnesToo) {
    // The blank in "ZIP CODE" and the '-' in "E-MAIL" must disappear, giving ZIPCODE and EMAIL.
    const QList<DbfField> fields = {{"NAME", 'C', 10}, {"ZIP CODE", 'C', 5}, {"E-MAIL", 'C', 12}};
    // The second record is marked deleted, carries blanks around Smith and contains non-ASCII
    // bytes that must come out as UTF-8.
    Write(QStringLiteral("q/cust.dbf"),
          Dbf(0x03, 0x03, fields, {{"O'Brien", "12345", "ob@x.ie"}, {"  Smith ", "9", "\xE9t\xE9"}},
              {false, true}));
    EXPECT_EQ(Import(QStringLiteral("q/cust.dbf")), 0) << errors.toStdString();
    // The deleted record is still imported, and its values are trimmed at both ends.
    EXPECT_EQ(Read(QStringLiteral("q/cust.sql")),
              "create table cust( NAME TEXT,  ZIPCODE TEXT,  EMAIL TEXT );\n"
              "insert into cust values('O''Brien', '12345', 'ob@x.ie' );\n"
              "insert into cust values('Smith', '9', '\xC3\xA9t\xC3\xA9' );\n");
    EXPECT_EQ(Sql(QStringLiteral("q/cust.db3"), QStringLiteral("select * from cust")),
              "O'Brien|12345|ob@x.ie\nSmith|9|\xC3\xA9t\xC3\xA9\n");
    EXPECT_TRUE(errors.contains(QLatin1String("2 rows in, 0 refused"))) << errors.toStdString();
    EXPECT_EQ(Leftovers(), QStringList());
}

TEST_F(KovimportTest, TheCodePageComesFromTheLanguageByteOrTheOption) {
    const QList<DbfField> fields = {{"N", 'C', 6}};
    // language is the header byte, option is an extra argument or empty, and value is the UTF-8
    // text the table must hold.
    const struct {
        quint8 language;
        QByteArray bytes;
        const char* option;
        const char* value;
    } cases[] = {
        {0x65, "\x8F\xE0\xA8\xA2\xA5\xE2", "", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},  // CP866
        {0x26, "\x8F\xE0\xA8\xA2\xA5\xE2", "", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        {0x03, "caf\xE9\x80", "", "caf\xC3\xA9\xE2\x82\xAC"},  // CP1252
        {0x00, "caf\xC3\xA9", "", "caf\xC3\xA9"},              // UTF-8
        {0x00, "caf\xE9", "", "caf\xC3\xA9"},                  // else CP1252
        {0x00, "\x8F\xE0\xA8\xA2\xA5\xE2", "--codepage=IBM866",
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case writes its own file, which gives its own table and data set: cp1, cp2 and so
        // on.
        const QString name = QStringLiteral("q/cp%1.dbf").arg(++n);
        SCOPED_TRACE(name.toStdString());
        Write(name, Dbf(0x03, c.language, fields, {{c.bytes}}));
        // An empty option passes no argument at all, not an empty one.
        const QStringList options = *c.option ? QStringList{QLatin1String(c.option)} : QStringList();
        EXPECT_EQ(Import(name, options), 0) << errors.toStdString();
        EXPECT_EQ(Sql(QStringLiteral("q/cp%1.db3").arg(n), QStringLiteral("select * from cp%1").arg(n)),
                  QByteArray(c.value) + "\n");
    }
    // An unknown --codepage name makes kovimport end with 7.
    EXPECT_EQ(Import(QStringLiteral("q/cp1.dbf"), {QStringLiteral("--codepage=nosuch")}), 7);
}

TEST_F(KovimportTest, RelativesOfTheFormatConvertWithTheirMemos) {
    // FoxPro: a binary integer, currency, date-time and double, a memo in the .fpt beside the table.
    const QList<DbfField> fields = {{"ID", 'I', 4},   {"PRICE", 'Y', 8}, {"AT", 'T', 8},
                                    {"RATE", 'B', 8}, {"NOTE", 'M', 4},  {"_NullFlags", '0', 1}};
    auto le = [](quint64 v, int size) {
        QByteArray b(size, '\0');
        PutLe(b, 0, v, size);
        return b;
    };
    double rate = 2.5;
    quint64 rateBits = 0;
    // The double's bits are copied into an integer so that le lays them out least significant
    // first, as the field stores them.
    std::memcpy(&rateBits, &rate, 8);
    // The field holds a 4-byte day number, then 4 bytes of milliseconds into the day: 13:05:09 is
    // (13*3600+5*60+9)*1000 = 47,109,000.
    QByteArray at = le(2460311, 4) + le((13 * 3600 + 5 * 60 + 9) * 1000, 4);  // 2024-01-01 13:05:09
    // -42 is stored as its 32-bit two's complement, the currency 123450 must read as 12.345
    // (ten-thousandths), and the memo field points at block 1.
    Write(QStringLiteral("q/fox.dbf"),
          Dbf(0x30, 0x03, fields,
              {{le(quint32(-42), 4), le(quint64(123450), 8), at, le(rateBits, 8), le(1, 4), "\0"}}));
    QByteArray fpt(64, '\0');
    fpt[7] = 64;  // block size 64, big-endian
    // Block 1 starts at byte 64 with a big-endian 1 and a length of 11, then the 11 bytes "hello
    // memo ", padded with 45 zeros to the block's end; the expected row has no trailing blank.
    fpt += QByteArray("\0\0\0\1\0\0\0\x0Bhello memo ", 19) + QByteArray(45, '\0');
    // The memo file's extension is in capitals, yet it must still be found beside fox.dbf.
    Write(QStringLiteral("q/fox.FPT"), fpt);
    EXPECT_EQ(Import(QStringLiteral("q/fox.dbf")), 0) << errors.toStdString();
    EXPECT_EQ(Sql(QStringLiteral("q/fox.db3"), QStringLiteral("select * from fox")),
              "-42|12.345|2024-01-01 13:05:09|2.5|hello memo\n");

    // dBase III: the memo block number in digits, the text up to its end byte.
    QByteArray dbt(512, '\0');
    // The 512 zero bytes fill block 0, so block 1 starts at byte 512, and the memo text runs up to
    // its first 0x1A.
    dbt += "first memo\x1A\x1A";
    Write(QStringLiteral("q/d3.dbt"), dbt);
    // The memo field holds ten characters that name block 1 in digits, padded on the left with
    // blanks.
    Write(QStringLiteral("q/d3.dbf"), Dbf(0x83, 0x03, {{"M", 'M', 10}}, {{"         1"}}));
    EXPECT_EQ(Import(QStringLiteral("q/d3.dbf")), 0) << errors.toStdString();
    EXPECT_EQ(Sql(QStringLiteral("q/d3.db3"), QStringLiteral("select * from d3")), "first memo\n");
}

TEST_F(KovimportTest, BadDbaseHeadersAreRefusedOrCutShort) {
    const QByteArray good = Dbf(0x03, 0x03, {{"A", 'C', 3}}, {{"x"}, {"y"}});
    // Copies the good table and overwrites one header value in the copy.
    auto with = [&](qsizetype at, quint64 value, int size) {
        QByteArray b = good;
        PutLe(b, at, value, size);
        return b;
    };
    // Code 2 means the file is refused as not an xBase file and no script is written; 3 means
    // fewer records were found than the header promised.
    const struct {
        const char* name;
        QByteArray content;
        int exitCode;
    } cases[] = {
        {"v2", with(0, 2, 1), 2},      // dBase II
        {"zero", with(4, 0, 4), 2},    // no records
        {"nohead", with(8, 0, 2), 2},  // header length 0
        {"norec", with(10, 0, 2), 2},  // record length 0
        {"short", good.left(20), 2},
        {"longhead", with(8, 65535, 2), 3},    // header past the file's end: no records there
        {"many", with(4, 0xFFFFFFFFu, 4), 3},  // 2^32-1 records announced, 2 present
        {"nocr",
         [&] {
             QByteArray b = good;
             // Byte 64 is the CR after the single descriptor; without it, the table still converts
             // and ends with 0.
             b[64] = 'x';
             return b;
         }(),
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QLatin1String("q/") + QLatin1String(c.name) + QLatin1String(".dbf");
        Write(name, c.content);
        EXPECT_EQ(Import(name), c.exitCode) << errors.toStdString();
        if (c.exitCode == 2) {
            EXPECT_TRUE(errors.contains(QLatin1String("The file chosen is not an xBase file!")))
                << errors.toStdString();
            EXPECT_FALSE(
                QFile::exists(Path(QLatin1String("q/") + QLatin1String(c.name) + QLatin1String(".sql"))));
        }
    }
    // Though 2^32-1 records are announced, the data set holds just the two that are really there.
    EXPECT_EQ(Sql(QStringLiteral("q/many.db3"), QStringLiteral("select * from many")), "x\ny\n");
}

TEST_F(KovimportTest, TheConvertedDataSetIsTheOneTheScriptBuilds) {
    QByteArray csv = "id,name\n";
    // Every one of the 500 names has an apostrophe, so each must be escaped in the script.
    for (int i = 0; i < 500; ++i) csv += QByteArray::number(i) + ",n'" + QByteArray::number(i) + "\n";
    Write(QStringLiteral("q/big.csv"), csv);
    EXPECT_EQ(Import(QStringLiteral("q/big.csv")), 0) << errors.toStdString();
    QProcess sqlite;
    sqlite.setStandardInputFile(Path(QStringLiteral("q/big.sql")));
    sqlite.start(QStringLiteral("sqlite3"), {Path(QStringLiteral("q/again.db3"))});
    ASSERT_TRUE(sqlite.waitForFinished(60000));
    // The .dump output of the two data sets must be the same, byte for byte.
    EXPECT_EQ(Sql(QStringLiteral("q/big.db3"), QStringLiteral(".dump")),
              Sql(QStringLiteral("q/again.db3"), QStringLiteral(".dump")));
}

TEST_F(KovimportTest, FindingTheSourceAndItsFiles) {
    // A bare name is looked for here, then in the program folder; its script then goes with it.
    Write(QStringLiteral("prog/p.csv"), "a\n1\n");
    // p.csv is only in prog, so the bare name is found there and its data set is made beside it.
    EXPECT_EQ(Run({QStringLiteral("p.csv")}), 0) << errors.toStdString();
    EXPECT_EQ(Sql(QStringLiteral("prog/p.db3"), QStringLiteral("select a from p")), "1\n");
    Write(QStringLiteral("work/w.csv"), "a\n2\n");
    // The text after the comma is dropped; w.csv in work gets its data set in work, but its script
    // in prog.
    EXPECT_EQ(Run({QStringLiteral("w.csv, ignored")}), 0) << errors.toStdString();
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("prog/w.sql"))));
    EXPECT_EQ(Sql(QStringLiteral("work/w.db3"), QStringLiteral("select a from w")), "2\n");
    // A path with blanks and a ";" is taken whole.
    Write(QStringLiteral("q/my data;1.csv"), "a\n3\n");
    // The blank and the ';' stay in the table name, which then needs quoting in SQL.
    EXPECT_EQ(Import(QStringLiteral("q/my data;1.csv")), 0) << errors.toStdString();
    EXPECT_EQ(Sql(QStringLiteral("q/my data;1.db3"), QStringLiteral("select a from \"my data;1\"")), "3\n");

    // The codes checked here are 1 for a source that cannot be found, 6 for the .doc source and 0
    // for the "?" about text.
    EXPECT_EQ(Run({QStringLiteral("nosuch.csv")}), 1);
    EXPECT_TRUE(errors.contains(QLatin1String("The file nosuch.csv cannot be found, aborting.")))
        << errors.toStdString();
    Write(QStringLiteral("q/x.doc"), "x");
    EXPECT_EQ(Import(QStringLiteral("q/x.doc")), 6);
    EXPECT_EQ(Run({QStringLiteral("?")}), 0);
    EXPECT_TRUE(errors.contains(QLatin1String("about"))) << errors.toStdString();
}

TEST_F(KovimportTest, QueryFilesRunAndLeaveTheirFiles) {
    Write(QStringLiteral("q/d.csv"), "a\n1\n2\n");
    ASSERT_EQ(Import(QStringLiteral("q/d.csv")), 0);
    // The .xql file names the data set on its first line and gives the SQL on the next.
    Write(QStringLiteral("q/sum.xql"),
          Path(QStringLiteral("q/d.db3")).toUtf8() + "\r\nselect sum(a) from d;\r\n");
    EXPECT_EQ(Import(QStringLiteral("q/sum.xql")), 0) << errors.toStdString();
    // The result lands in sum.txt beside the query, in sqlite3's list form.
    EXPECT_EQ(Read(QStringLiteral("q/sum.txt")), "3\n");
    // The .qry file stays in the working folder, and the .cmd file stays in the program folder.
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("work/sum.qry"))));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("prog/sum.cmd"))));
}

}  // namespace
}  // namespace kov::test
