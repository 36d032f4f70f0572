#pragma once
// A program folder with real data sets, a runtime with the data-set commands, and a screen that
// keeps text boxes, combo boxes, labels and data controls and records what grids are loaded with.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <map>

#include "core/commands/DataSetCommands.h"
#include "core/data/ShellScript.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {

class DataSetScreen : public ScreenAccess {
public:
    struct Combo {
        QStringList items;
        QString text;
    };
    std::map<int, QString> boxes;
    std::map<int, QString> remembered;  // the box texts saved with the screen
    std::map<int, Combo> combos;
    std::map<int, QString> labels;
    QList<QStringList> dataControls;  // records, as the screen keeps them
    QList<QStringList> dataControlColumns;
    int grids = 0;
    std::map<int, QString> gridLoads;  // grid: the text of the file it was loaded from
    int repaints = 0;

    bool HasTextBox(int n) const override { return boxes.count(n) > 0; }
    QString TextBoxText(int n) const override { return boxes.count(n) ? boxes.at(n) : QString(); }
    void SetTextBoxText(int n, const QString& text) override { boxes[n] = text; }
    bool HasComboBox(int n) const override { return combos.count(n) > 0; }
    void ClearCombo(int n) override { combos[n].items.clear(); }
    void AddComboItem(int n, const QString& text, int position) override {
        combos[n].items.insert(position < 0 ? combos[n].items.size() : position, text);
    }
    void SetComboText(int n, const QString& text) override { combos[n].text = text; }
    QString ComboText(int n) const override { return combos.count(n) ? combos.at(n).text : QString(); }
    void SetTextBoxRememberedText(int n, const QString& text) override { remembered[n] = text; }
    bool HasLabel(int n) const override { return labels.count(n) > 0; }
    void SetLabelCaption(int n, const QString& caption) override { labels[n] = caption; }
    int DataControlCount() const override { return int(dataControls.size()); }
    QStringList* DataControlRecord(int n) override {
        return n >= 1 && n <= dataControls.size() ? &dataControls[n - 1] : nullptr;
    }
    QStringList* DataControlColumns(int n) override {
        if (n < 1 || n > dataControls.size()) return nullptr;
        if (dataControlColumns.size() < n) dataControlColumns.resize(n);
        return &dataControlColumns[n - 1];
    }
    bool HasGrid(int n) const override { return n >= 1 && n <= grids; }
    void LoadGridFromFile(const QString& file, int grid) override {
        QFile loaded(file);
        gridLoads[grid] = loaded.open(QIODevice::ReadOnly) ? QString::fromUtf8(loaded.readAll()) : QString();
    }
    void Repaint() override { ++repaints; }
};

class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        runtime.SetProgramFolder(folder.path());
        runtime.SetScreen(&screen);
        RegisterDataSetCommands(runtime.dispatcher());
        // cmd= as the command table runs it: the entry's list.
        runtime.dispatcher().RegisterCommand(QStringLiteral("cmd="), [this](Runtime& r, const Command& c) {
            commandsRun << r.state().CommandEntry(ReadInteger(c.argument));
        });
    }
    // RunSql makes the program folder current.
    void TearDown() override { QDir::setCurrent(savedFolder); }

    QString Path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // The real shell on a data set of the program folder, outside the runner.
    QString Shell(const QString& dataSet, const QString& sql) const {
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {Path(dataSet), sql});
        shell.waitForFinished();
        return QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError()).trimmed();
    }
    // Makes dataSet current after building it from sql.
    void UseDataSet(const QString& dataSet, const QString& sql) {
        ASSERT_EQ(Shell(dataSet, sql), QString());
        runtime.state().currentDataSet = Path(dataSet);
    }
    void WriteFile(const QString& name, const QByteArray& bytes) {
        ASSERT_TRUE(shellscript::WriteFile(Path(name), bytes));
    }
    QByteArray ReadFile(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // The dialogs shown, without the runner's event handling.
    QStringList Dialogs() const {
        QStringList shown = platform.calls;
        shown.removeAll(QStringLiteral("ProcessEvents"));
        return shown;
    }
    void Run(const QString& command) { runtime.RunCommand(command); }
    QString& Table() { return runtime.state().Var(Variable::Table); }
    QString Script() const { return QString::fromUtf8(ReadFile(Path(QStringLiteral("XQLqry.sql")))); }

    QString savedFolder = QDir::currentPath();
    QTemporaryDir folder;
    ScriptedPlatform platform;
    Runtime runtime{platform};
    DataSetScreen screen;
    QStringList commandsRun;
};

}  // namespace kov::test
