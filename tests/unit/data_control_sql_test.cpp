/*
 * Checks the data control's SQL text builders without running any shell: navigation, adding,
 * updating, deleting, duplicate checks, archiving, filling and viewing, and splitting returned
 * rows at backquotes. Each case compares the built text with the whole expected script, including
 * its leading shell dot-command lines. A record is a comma-split line whose fields give the table,
 * the key and title columns, the current id and the record source.
 */
#include <gtest/gtest.h>

#include "core/data/DataControlSql.h"

namespace kov::test {
namespace {

using namespace datacontrol;

// Turns a UTF-8 literal into a QString so the expected texts stay short.
QString Q(const char* text) {
    return QString::fromUtf8(text);
}

// The line "datc=" makes, as a record.
Record DefaultRecord() {
    // Field 2 is the table, 3 the key column (rsid), 4 the title column (name), 9 the current id
    // (1) and 11 the record source.
    return Q("data control,admin.db3,journal,rsid,name,1,1,4,12,1,1,select * from journal")
        .split(QLatin1Char(','));
}

// Navigation, find and first-rows scripts all start with a backquote separator and headers off, so
// one row comes back as backquote-separated fields.
const QString kHead = Q(".separator `\r\n.headers off\r\n");

TEST(DataControlSql, NavigationStatements) {
    Record record = DefaultRecord();
    // StepSql compares the key with field 9, so 7 gives rsid > '7' forward and rsid < '7' back.
    record[9] = Q("7");
    Record big = DefaultRecord();
    big[9] = Q("40000");
    const Record WithBar = Q("data control,admin.db3,journal,rsid,name,1,1,4,12,1,1,select * from journal|")
                               .split(QLatin1Char(','));
    // The current id "O'P-1" is not a number, so it is quoted as text with its apostrophe doubled.
    const Record parts =
        Q("p,p.db3,parts,pno,descr,1,0,2,2,O'P-1,2,select * from parts").split(QLatin1Char(','));
    struct Case {
        QString sql;
        QString expected;
    };
    const Case cases[] = {
        {FirstLastSql(DefaultRecord(), false, false),
         kHead + Q("select * from (select * from journal) where (rsid > '0') order by rsid ASC limit '1';")},
        {FirstLastSql(DefaultRecord(), true, false),
         kHead + Q("select * from (select * from journal) where (rsid > '0') order by rsid DESC limit '1';")},
        {FirstLastSql(DefaultRecord(), false, true),
         kHead +
             Q("select * from (select * from journal) where (rsid > '0') and name not like '%||||%' order by "
               "rsid ASC limit '1';")},
        {StepSql(record, true, false),
         kHead + Q("select * from (select * from journal) where (rsid > '7') order by rsid ASC limit '1';")},
        {StepSql(record, false, true),
         kHead +
             Q("select * from (select * from journal) where (rsid < '7') and name not like '%||||%' order by "
               "rsid DESC limit '1';")},
        // Ids above 32767 are read whole in both directions.
        {StepSql(big, false, false),
         kHead +
             Q("select * from (select * from journal) where (rsid < '40000') order by rsid DESC limit '1';")},
        // The line datc= makes: its record source ends before the line's closing "|".
        {FirstLastSql(WithBar, false, false),
         kHead + Q("select * from (select * from journal) where (rsid > '0') order by rsid ASC limit '1';")},
        // A key typed by the user steps as text (read as a number it would be 0); numbers stay numbers.
        {StepSql(parts, true, false),
         kHead + Q("select * from (select * from parts) where (pno > 'O''P-1') order by pno ASC limit '1';")},
        {FindSql(DefaultRecord(), Q("name like 'Sm%'")),
         kHead + Q("select * from (select * from journal) where (name like 'Sm%') limit '1';")},
        {FindSql(DefaultRecord(), Q("42")),
         kHead + Q("select * from (select * from journal) where (rsid = '42') limit '1';")},
        {FindSql(DefaultRecord(), Q("9007199254740992")),
         kHead + Q("select * from (select * from journal) where (rsid = '9007199254740992') limit '1';")},
    };
    // Each builder result must match its expected script exactly, blanks and quotes included.
    for (const Case& c : cases) EXPECT_EQ(c.sql, c.expected);
    // Traced StepId cases: " 7.6" rounds to 8, empty reads as 0, "12AB" keeps its leading 12, and
    // "P-1" and " x " stay untouched as text.
    const struct {
        const char* id;
        const char* step;
    } ids[] = {{"7", "7"},     {" 7.6", "8"},  {"", "0"},     {"-3", "-3"},
               {"12AB", "12"}, {"P-1", "P-1"}, {" x ", " x "}};
    for (const auto& id : ids) EXPECT_EQ(StepId(Q(id.id)), Q(id.step)) << id.id;
}

TEST(DataControlSql, AddUpdateDeleteStatements) {
    // Title column b, current id 7; the where clause of update and delete compares rsid with '7'
    // using like.
    Record record = Q("dc,d.db3,t,rsid,b,1,1,4,2,7,2,select * from t").split(QLatin1Char(','));
    const QStringList columns{Q("a"), Q("b")};
    EXPECT_EQ(AddSql(record, columns, {Q("x"), Q("y")}, false),
              Q("insert or replace into t ( a, b)  values ('x', 'y' );"));
    // With the last argument true, the first column and its value are left out of the insert.
    EXPECT_EQ(AddSql(record, columns, {Q("x"), Q("y")}, true),
              Q("insert or replace into t ( b)  values ('y' );"));
    // Values are trimmed at both ends before quoting: " x " is written as 'x'.
    EXPECT_EQ(UpdateSql(record, columns, {Q(" x "), Q("y")}, false),
              Q("update t set a = 'x', b = 'y'  where rsid like '7';"));
    EXPECT_EQ(DeleteSql(record), Q("delete from t where rsid like '7';"));
    // The current record id came from the data set: a text key stays one value.
    Record textKey = record;
    // Every apostrophe is doubled, so the whole text stays a single quoted literal.
    textKey[9] = Q("x' or '1'='1");
    EXPECT_EQ(DeleteSql(textKey), Q("delete from t where rsid like 'x'' or ''1''=''1';"));
    // Two lines and an apostrophe: the line break travels as the escape, the apostrophe doubled.
    EXPECT_EQ(UpdateSql(record, columns, {Q("it's\r\nhere"), Q("y")}, false),
              Q("update t set a = 'it''s\\n here', b = 'y'  where rsid like '7';"));
    // A column name SQL cannot take bare is quoted; plain names stay as written.
    EXPECT_EQ(UpdateSql(record, {Q("first name"), Q("b")}, {Q("x"), Q("y")}, false),
              Q("update t set \"first name\" = 'x', b = 'y'  where rsid like '7';"));
}

TEST(DataControlSql, TitlesAreValuesLikeAnyOther) {
    Record record = Q("dc,d.db3,t,rsid,name,1,1,4,3,7,2,select * from t").split(QLatin1Char(','));
    // The duplicate check matches the title column against the quoted title with like.
    EXPECT_EQ(DuplicateSql(record, Q("O'Brien")),
              Q("select * from (select * from t) where name like 'O''Brien';"));
    EXPECT_EQ(DuplicateSql(record, Q("x'; drop table t; --")),
              Q("select * from (select * from t) where name like 'x''; drop table t; --';"));
    // The title field (2) is left out of the other columns.
    EXPECT_EQ(
        ArchiveSql(record, {Q("rsid"), Q("name"), Q("city")}, {Q("7"), Q("Smith"), Q("Rome")}, Q("Smith")),
        Q("update t set name = '||||Smith', city = 'Rome'  where rsid like '7';"));
    EXPECT_EQ(
        ArchiveSql(record, {Q("rsid"), Q("name"), Q("city")}, {Q("7"), Q("O'Hara"), Q("")}, Q("O'Hara")),
        Q("update t set name = '||||O''Hara', city = ''  where rsid like '7';"));
}

TEST(DataControlSql, FillAndViewStatements) {
    const Record record = DefaultRecord();
    // Count and header statements set only the headers line, with no separator, because their
    // output is not split at backquotes.
    EXPECT_EQ(CountSql(record), Q(".headers off\r\nselect count(*) from journal;"));
    EXPECT_EQ(HeaderSql(record), Q(".headers on\r\nselect * from journal limit 2;"));
    EXPECT_EQ(FirstRowsSql(record), kHead + Q("select * from journal limit 2;"));
    // The view script uses a comma separator with headers on, the form a grid load takes.
    EXPECT_EQ(ViewSql(record), Q(".separator ,\r\n.headers on\r\nselect * from journal;"));
}

TEST(DataControlSql, RowsAreSplitAtBackquotes) {
    EXPECT_EQ(RowFields(Q("7`Smith`Rome")), QStringList({Q("7"), Q("Smith"), Q("Rome")}));
    // 300 backquotes would cut 301 fields, but only 199 come back.
    EXPECT_EQ(RowFields(QString(300, QLatin1Char('`'))).size(), 199);
    // Two rows read as one text: the last column ends at its last line break.
    EXPECT_EQ(FirstRowFields(Q("1`a`b\r\nc\n2`d`e\n"), 3), QStringList({Q("1"), Q("a"), Q("b\r\nc")}));
    // A single row with no line break keeps its last field whole.
    EXPECT_EQ(FirstRowFields(Q("1`a`b"), 3), QStringList({Q("1"), Q("a"), Q("b")}));
}

}  // namespace
}  // namespace kov::test
