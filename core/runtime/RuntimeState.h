#pragma once
// The runtime-wide state: memories, bracketed variables, command tables, start-up values.
// One instance lives for the whole run, owned by Runtime.

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

#include "core/runtime/DataSetRegistry.h"

namespace kov {

constexpr int kMemoryCount = 23;       // mem0 .. mem22
constexpr int kListCapacity = 99;      // items a list or a command line may hold
constexpr int kFunctionKeys = 12;

// The bracketed variables replaced by Substitute, in their replacement order.
enum class Variable {
    Table,
    CurrObj,
    CurrIndex,
    Password,
    User,
    UserPw,
    WebIndex,
    WebNo,
    CurrentProc,
    Prompt,
    UserName,
    UserProfile,
    UserDomain,
    ComputerName,
    Temp,
    Os,
    Path,
    Drive,
    Root,
    Name,
    Extent,
    Count_
};
constexpr int kVariableCount = int(Variable::Count_);

// Viewer and background settings from "kovinit.txt".
struct ViewerSettings {
    QString browser;
    QString hbrowser;
    QString pbrowser;
    QString allback;
    QString kovback;
};

struct RuntimeState {
    std::array<QString, kMemoryCount> memory;
    std::array<QString, kVariableCount> variables;

    QString& Var(Variable v) { return variables[size_t(v)]; }
    const QString& Var(Variable v) const { return variables[size_t(v)]; }
    QString& Mem(int n) { return memory[size_t(n)]; }

    // 1-based list filled by SplitQuoted; entry 0 unused.
    QStringList itemList;

    // Numbered command lists; commandTable[0] is entry 1. Entries 100 (timeout=) and 400 (the data
    // control's follow-up) are slots of their own, so that appended entries never overwrite them.
    QStringList commandTable;
    QHash<int, QString> commandSlots;
    QStringList postTable;
    static constexpr int kTimeoutEntry = 100;
    static constexpr int kRecordAddedEntry = 400;
    // Entry n: its slot when one was stored, else the appended entry n; empty when there is none.
    QString CommandEntry(int n) const {
        const auto slot = commandSlots.constFind(n);
        if (slot != commandSlots.constEnd()) return *slot;
        return n >= 1 ? commandTable.value(n - 1) : QString();
    }
    void SetCommandSlot(int n, const QString& list) { commandSlots.insert(n, list); }
    std::array<QString, kFunctionKeys + 1> functionKeyTable;  // 1..12

    // Start-up values.
    QString programFolder;      // absolute, no trailing slash
    QString commandLine;        // the whole command line as one text
    QString processName;        // the process file to open, as resolved
    QString processNameAsWritten;
    ViewerSettings viewer;
    QString lineBreak = QStringLiteral("\r\n");
    QString dosWordList;

    // Data access.
    QString sqlText;
    QString currentDataSet;
    QString recordLine;         // first line of the last SQL output; recdat=
    QString tableKey;
    bool deleteWorkFiles = false;
    // Data-control modes (archive=, nodupes=, iskov=): off at start, kept from screen to screen.
    bool archiveMode = false;
    bool noDuplicatesMode = false;
    bool keyColumnMode = false;
    bool quitting = false;      // QuitRuntime has run: waits (timeout=) stop
    int currentText = 1;        // current query text box
    int currentCombo = 1;
    int currentGrid = 1;
    int currentPicture = 1;     // selpic=
    int currentTree = 1;        // seltree=
    // Data-set trees: the icon names of data-set, "Tables", table and field nodes (collapsed and
    // expanded), and what treefresh= builds again: the data sets and node files loaded so far.
    QStringList treeIcons{QStringLiteral("CLOSEDFOLD"), QStringLiteral("OPEN"), QStringLiteral("TABLE"),
                          QStringLiteral("FIELD"),      QStringLiteral("ATTACH"), QStringLiteral("LEAF")};
    QStringList treeDataSets;
    QStringList treeNodeFiles;
    int currentList = 1;        // the list box last pressed, moved over or double-clicked
    bool listEditMode = false;  // listedit=: double-clicking a list box item opens the editor strip
    // Check boxes, option buttons and sliders: the one last pressed or changed, and the slider's value.
    int currentCheck = 1;
    int currentOption = 1;
    int currentSlider = 1;
    int lastSliderValue = 0;
    // The common dialogs: the file name chosen last (the next file dialog proposes it) and the colour
    // the colour dialog starts from.
    QString dialogFileName;
    qint32 dialogColor = 0;
    // makeprc='s label colour, kept for later runs once chosen.
    QString generatorLabelColour;

    // Data sets and tables: the registry dbload= fills (emptied at every screen fill) and the
    // columns savecorr= read.
    DataSetRegistry dataSetRegistry;
    TableColumns columnList;
};

// SplitQuoted (core/text) into the runtime's item list. Returns the item counter.
int SplitQuoted(RuntimeState& state, const QString& text, QChar separator);

}  // namespace kov
