#pragma once
// What the command language needs of the open screen. core/ knows no widget: the screen library
// implements this and hands it to the Runtime. The default answers are those of a runtime with no
// screen (batch tools, unit tests).

#include <QString>
#include <QStringList>

namespace kov {

class ScreenAccess {
public:
    virtual ~ScreenAccess() = default;

    // Text boxes, 1-based.
    virtual bool HasTextBox(int n) const { return false; }
    virtual QString TextBoxText(int n) const { return {}; }
    virtual void SetTextBoxText(int n, const QString& text) {}
    // The list editing box of the list family.
    virtual QString ListEditText() const { return {}; }
    virtual void SetListEditText(const QString& text) {}
    // Caption of the object-information button (kind, two blanks, index).
    virtual void SetObjectInfoCaption(const QString& caption) {}
    // The file list of the screen (start=); kov's screen has none.
    virtual QStringList FolderFiles(const QString& folder) const { return {}; }
    // Opens a process file on this screen (the screen reader takes over from start-up).
    // Returns false when the file is not a screen and the runtime should end.
    virtual bool ScreenFileOpen(const QString& processFile) { return true; }
    // Hands a result file to grid n (grid loader).
    virtual void LoadGridFromFile(const QString& file, int grid) {}
    // Labels, by number (tablergb=, tablefont=). Colours are 0x00BBGGRR.
    virtual bool HasLabel(int n) const { return false; }
    virtual void SetLabelCaption(int n, const QString& caption) {}
    virtual void SetLabelBackColor(int n, qint32 color) {}
    virtual void SetLabelFont(int n, const QString& fontName) {}

    // Query results. Text box cursor: characters before the cursor.
    virtual int TextBoxCursor(int n) const { return 0; }
    // The text the screen writer saves for text box n.
    virtual void SetTextBoxRememberedText(int n, const QString& text) {}
    // Text colour, font name and font size of text box n set again from its spec record.
    virtual void RestoreTextBoxLook(int n) {}
    // The caption the screen writer saves for label n.
    virtual void SetLabelRememberedCaption(int n, const QString& caption) {}
    // Combo boxes, 1-based. position 0 inserts at the top, -1 appends.
    virtual bool HasComboBox(int n) const { return false; }
    virtual void ClearCombo(int n) {}
    virtual void AddComboItem(int n, const QString& text, int position) {}
    // The items as AddComboItem would add them one after another at position, in one insertion.
    virtual void AddComboItems(int n, const QStringList& items, int position) {
        for (const QString& item : items) AddComboItem(n, item, position);
    }
    virtual void SetComboText(int n, const QString& text) {}
    virtual QString ComboText(int n) const { return {}; }
    // Grids: fills grid n from result text (rows of separated columns).
    virtual bool HasGrid(int n) const { return false; }
    virtual void FillGridFromText(int grid, const QString& text) {}
    // Data controls, 1-based: the stored record (saved with the screen, so the record count and the
    // current record id kept in it are too) and the column names kept for each since the screen fill.
    virtual int DataControlCount() const { return 0; }
    virtual QStringList* DataControlRecord(int n) { return nullptr; }
    virtual QStringList* DataControlColumns(int n) { return nullptr; }
    // The single password box (passclr= empties it).
    virtual void SetPasswordBoxText(const QString& text) {}
    // Redraws the screen after a failed record insert and after each data-control action.
    virtual void Repaint() {}
};

}  // namespace kov
