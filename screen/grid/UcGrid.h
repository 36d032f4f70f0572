// The grid control: a self-drawn matrix of text cells with one fixed row (column titles) and one fixed
// column, selection, in-place editing, resizing with the mouse and scrolling. It knows nothing of
// process files or commands; colours are QColor here, the caller converts its colour numbers.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

class QLineEdit;
class QPagedPaintDevice;
class QPainter;

namespace kov::screen {

// Reading or writing a cell property outside the matrix: the caller's command ends.
struct GridError : std::runtime_error {
    int number = 380;
    GridError();
};

class UcGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit UcGrid(QWidget* parent = nullptr);
    ~UcGrid() override;

    // Setting either rebuilds the matrix: every cell cleared and re-initialised, the view back at
    // row 1, column 1. Rows of 0 or less are ignored; Cols may be 0 (only the fixed column).
    int Rows() const { return rows_; }
    void SetRows(int rows);
    int Cols() const { return cols_; }
    void SetCols(int cols);

    // Reads treat a row or column of 0 or less as 1 and give "" outside the matrix. Writing into the
    // last row appends a row when AutoAddNextRow is on; a write outside the matrix is dropped.
    QString Data(int row, int col) const;
    void SetData(int row, int col, const QString& text);
    // The cell's own text as stored, fixed row and column included; "" outside.
    QString CellText(int row, int col) const;
    // What the fixed column shows beside a row under the RowFixedData rule.
    QString FixedText(int row) const;

    // Rebuilds with the corner, the titles and the rows in one pass and one repaint; Cols is the
    // widest of the titles and the rows; writing the last row appends the blank entry row.
    void Fill(const QString& corner, const QStringList& titles, const QList<QStringList>& rows);
    // Fills from comma-separated lines (CR LF or LF): line 0 the titles, then one row per line; no
    // quoting, every comma splits. Lines without a comma stay blank unless there is one title.
    void FillFromText(const QString& text, const QString& corner);

    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& color) { Recolor(backColor_, color); }
    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& color) { Recolor(foreColor_, color); }
    QColor BackColorFixed() const { return backColorFixed_; }
    void SetBackColorFixed(const QColor& color) { Recolor(backColorFixed_, color); }
    QColor ForeColorFixed() const { return foreColorFixed_; }
    void SetForeColorFixed(const QColor& color) { Recolor(foreColorFixed_, color); }
    QColor BackColorSelected() const { return backColorSelected_; }
    void SetBackColorSelected(const QColor& color) { Recolor(backColorSelected_, color); }
    QColor ForeColorSelected() const { return foreColorSelected_; }
    void SetForeColorSelected(const QColor& color) { Recolor(foreColorSelected_, color); }
    QColor BackColorContainer() const { return backColorContainer_; }
    void SetBackColorContainer(const QColor& color) { Recolor(backColorContainer_, color); }
    QColor GridColor() const { return gridColor_; }
    void SetGridColor(const QColor& color) { Recolor(gridColor_, color); }
    QColor GridColorFixed() const { return gridColorFixed_; }
    void SetGridColorFixed(const QColor& color) { Recolor(gridColorFixed_, color); }

    bool Editable() const { return editable_; }
    void SetEditable(bool editable);  // hides the edit box
    bool Sizable() const { return sizable_; }
    void SetSizable(bool sizable) { sizable_ = sizable; }
    bool AutoAddNextRow() const { return autoAddNextRow_; }
    void SetAutoAddNextRow(bool on) { autoAddNextRow_ = on; }
    // 0: the fixed column shows its own text; 1: the row number; 2: "*" beside the selected row.
    int RowFixedData() const { return rowFixedData_; }
    void SetRowFixedData(int mode);
    // The control's font: its size serves every cell, its name and style are given to new cells.
    QFont GridFont() const { return font(); }
    void SetGridFont(const QFont& font);

    int SelectedRow() const { return selectedRow_; }
    void SetSelectedRow(int row);
    int SelectedCol() const { return selectedCol_; }
    void SetSelectedCol(int col);

    // Per-cell properties throw GridError outside the matrix. Column widths are the widths of row 0,
    // row heights the heights of column 0.
    int FldAlign(int row, int col) const;  // 0 left, 1 centre, 2 right; row 0 reads 1
    void SetFldAlign(int row, int col, int align);
    bool FldFontBold(int row, int col) const;
    void SetFldFontBold(int row, int col, bool on);
    bool FldFontItalic(int row, int col) const;
    void SetFldFontItalic(int row, int col, bool on);
    bool FldFontUnderline(int row, int col) const;
    void SetFldFontUnderline(int row, int col, bool on);
    QString FldFontName(int row, int col) const;
    void SetFldFontName(int row, int col, const QString& name);
    int FldWidth(int row, int col) const;
    void SetFldWidth(int row, int col, int px);
    int FldHeight(int row, int col) const;
    void SetFldHeight(int row, int col, int px);
    bool FldEditable(int row, int col) const;
    void SetFldEditable(int row, int col, bool on);

    void AddRow();
    void AddCol();

    int FirstVisibleRow() const { return firstRow_; }
    int FirstVisibleCol() const { return firstCol_; }

    QLineEdit* EditBox() const { return editBox_; }
    QImage Picture();
    // Every cell as a table of plain black text and thin lines, in each cell's font: rows that do not
    // fit go on further pages under the title row again; columns that do not fit wrap onto further
    // pages. The second form draws on any painter and calls newPage between pages.
    void PrintCells(QPagedPaintDevice& device) const;
    void PrintCells(QPainter& painter, const std::function<bool()>& newPage) const;

signals:
    void Click(int lastRow, int lastCol, int newRow, int newCol);
    void DblClick();
    void ChangeData(int changedRow, int changedCol);
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void ScrollColumnsToEnd();
    void ScrollRowsToEnd();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum CellFlag : quint8 { kEditable = 1, kBold = 2, kItalic = 4, kUnderline = 8, kOwnText = 16 };
    // Kept small and free of allocations: a large result holds a million of these. A filled cell's
    // text is a slice of the filled text (block_); a written one has its own string in written_.
    struct Cell {
        quint32 text = 0;    // offset into block_, or with kOwnText the index into written_
        quint32 length = 0;  // of the slice of block_
        qint32 width = 70;
        qint32 height = 20;
        quint16 font = 0;  // index into fontNames_
        quint8 flags = 0;
        quint8 align = 0;
    };
    enum class Resizing { None, Column, Row };

    Cell& At(int row, int col) {
        return cells_[std::size_t(row) * std::size_t(cols_ + 1) + std::size_t(col)];
    }
    const Cell& At(int row, int col) const {
        return cells_[std::size_t(row) * std::size_t(cols_ + 1) + std::size_t(col)];
    }
    const Cell& Checked(int row, int col) const;
    Cell& Checked(int row, int col);
    void AppendRows(int count);
    void Rebuild(int rows, int cols);
    quint16 FontIndex(const QString& name);
    QFont CellFont(const Cell& cell) const;
    void FinishRowWrite(int row);
    // The text to show or print now; it may point into block_, so it must not outlive a rebuild.
    QString ShownText(const Cell& cell) const;
    QString TextOf(const Cell& cell) const;
    void SetText(Cell& cell, const QString& text);

    int ColWidth(int col) const { return At(0, col).width; }
    int RowHeight(int row) const { return At(row, 0).height; }
    struct Axis;
    Axis ColumnAxis() const;
    Axis RowAxis() const;
    int ColLeft(int col) const;  // -1 when the column is not in view
    int RowTop(int row) const;
    QRect CellRect(int row, int col) const;
    int ColAt(int x) const;
    int RowAt(int y) const;
    int ColBorderAt(int x) const;  // the column whose right edge is within 2 px, or -1
    int RowBorderAt(int y) const;
    int FittingCols() const;
    int FittingRows() const;

    void Changed();  // repaint, scroll bars follow
    void Recolor(QColor& colour, const QColor& to);
    void UpdateScrollBars();
    void OnScrolled(Qt::Orientation orientation, int value);
    static quint32 FontKey(const Cell& cell) {
        return quint32(cell.font) << 4 | (cell.flags & (kBold | kItalic | kUnderline));
    }
    static int TextFlags(int align);
    static QString VisibleText(const QString& text, int align, int widthPx);
    void PaintCell(QPainter& painter, const QRect& box, const Cell& cell, const QString& text,
                   const QColor& fill, const QColor& ink, const QColor& line, quint32& fontKey) const;

    void StartEditing();
    void HideEditBox();
    void EditBoxKeyReleased();
    bool ArrowReleased(int key);
    void Select(int row, int col);
    void ScrollIntoView(int row, int col);

    std::vector<Cell> cells_;  // row-major, (rows_ + 1) x (cols_ + 1), spare room for 50 more rows
    QString block_;
    std::vector<QString> written_;
    QStringList fontNames_;
    mutable QHash<quint32, QFont> fontCache_;
    int rows_ = 1;
    int cols_ = 1;
    int firstRow_ = 1;
    int firstCol_ = 1;
    int selectedRow_ = 0;
    int selectedCol_ = 0;

    QColor backColor_;
    QColor foreColor_;
    QColor backColorFixed_;
    QColor foreColorFixed_;
    QColor backColorSelected_;
    QColor foreColorSelected_;
    QColor backColorContainer_;
    QColor gridColor_;
    QColor gridColorFixed_;

    bool editable_ = true;
    bool sizable_ = true;
    bool autoAddNextRow_ = true;
    int rowFixedData_ = 2;

    Resizing resizing_ = Resizing::None;
    int resizeIndex_ = 0;
    int guide_ = -1;  // x or y of the guide line while resizing
    bool settingBars_ = false;
    int caretBeforeArrow_ = -1;  // caret when an arrow went down in the edit box; -2: text selected
    QLineEdit* editBox_ = nullptr;
};

}  // namespace kov::screen
