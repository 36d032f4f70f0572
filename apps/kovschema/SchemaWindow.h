#pragma once
// The record-set master: defines one table in a data set, registers its layout in RecordSets, takes
// its first records and writes its browse/edit process.

#include <QColor>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "apps/kovschema/FieldDefinitions.h"
#include "apps/kovschema/StartSettings.h"
#include "core/runtime/Runtime.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSystemTrayIcon;

namespace kov {

class Platform;

namespace schema {

inline const QString kTitle = QStringLiteral("KOV RecordSet Master");

}  // namespace schema

class SchemaWindow : public QMainWindow {
    Q_OBJECT
public:
    enum class Stage { Choosing, Defining, Entering };
    using Column = schema::Column;
    using enum schema::Column;
    // Chooses the data set: title and filter ("SQLite|*.db3;*.db|All Files|*.*") in, a path (possibly
    // of a file still to make) or the empty text out. By default a file dialog that takes new names.
    using FileChooser = std::function<QString(const QString& title, const QString& filter)>;

    SchemaWindow(Platform& platform, const QString& programFolder, const QString& executableFolder,
                 const QString& commandLine, QWidget* parent = nullptr);
    ~SchemaWindow() override;

    void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

    void GetRecFil();
    void DoneCreateRec();
    void SaveRecord();
    void FinishedAdding();
    // Writes "{table}MK.prc" and its starter and starts it; false when nothing was written.
    bool MakeSchemaProcess();
    void ExitMaster();
    void GoSystemTray();
    void ToggleStayOnTop();

    Stage stage() const { return stage_; }
    int RowCount() const { return int(rows_.size()); }
    QLineEdit* RowBox(int row, Column column) const;
    const QString& DataSet() const { return dataSet_; }
    const QString& Picture() const { return settings_.picture; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Row {
        QFrame* frame;
        std::array<QLineEdit*, 5> boxes;
    };

    void BuildControls();
    void BuildMenus();
    void ApplySettings();
    void SetHeightTwips(int twips);
    void Tell(const QString& text, const QString& title = QString());
    // Runs sql on the data set; an error line of the shell is shown and gives false.
    bool RunChecked(const QString& sql);

    void TableNameEntered();
    void RecMaxEntered();
    void EditFields();
    void OneFieldRec(int row);
    void ClearFil();
    void RemoveRowsFrom(int first);  // the rows from first on, with their boxes
    void RowKey(int row, Column column, bool tab);
    void DefinitionStep(int row, Column column);
    void SetCount(int count);
    bool SaveTableDefinition();
    // The panel's header, count label and buttons for record entry or for defining.
    void SetPanelForm(bool entering);
    void ToDefinitionPanel();
    void ShowHelp();

    Platform& platform_;
    Runtime runtime_;  // for the shared table reading; its SQL runner is this program's
    QString folder_;
    schema::StartSettings settings_;
    QPixmap background_;  // settings_.picture, read once for the window and every row frame
    FileChooser chooser_;
    Stage stage_ = Stage::Choosing;
    QString dataSet_;
    QString tableName_;
    bool newDataSet_ = false;
    int count_ = 0;
    schema::FieldDefinitions definitions_;  // never cleared while the program runs
    QStringList savedNames_;  // the columns of the table last made

    QLineEdit* recDatFile_;
    QLineEdit* tableBox_;
    QLineEdit* recMax_;
    QLineEdit* bufPercent_;
    QLineEdit* recLen_;
    QLineEdit* dbTypeIn_;
    QLineEdit* created_;
    QLineEdit* updated_;
    QList<QLabel*> lblset_;
    QLabel* recEditHead_;
    QWidget* recEdPanel_;
    QPushButton* cmdCreateDone_;
    QPushButton* cmdAddData_;
    QPushButton* cmdAddDone_;
    QLabel* lblFldRec_;
    QLineEdit* objNo_;
    QLabel* lblNoFldRec_;
    QLineEdit* objCount_;
    QScrollArea* picOuter_;
    QWidget* picInner_;
    QLabel* image1_;
    QList<Row> rows_;
    QHash<QObject*, std::pair<int, Column>> rowOf_;
    QSystemTrayIcon* tray_ = nullptr;
};

}  // namespace kov
