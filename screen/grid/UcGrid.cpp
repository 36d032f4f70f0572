// The grid control's cell matrix: rebuilding, cell properties, appending and the fills.
#include "screen/grid/UcGrid.h"

#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

namespace kov::screen {

namespace {

// Spare row capacity reserved whenever the cell vector must grow, so AddRow and the auto-appended
// entry row usually append without a reallocation.
constexpr int kSpareRows = 50;

}  // namespace

GridError::GridError() : std::runtime_error("Invalid property value") {}

// Colours come first, then the scroll bars and edit box; Rebuild runs last, on the default 1 x 1
// size, which gives a 2 x 2 cell matrix counting the fixed row and column.
UcGrid::UcGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    backColor_ = QColor(255, 255, 255);
    foreColor_ = QColor(0, 0, 0);
    backColorFixed_ = palette().color(QPalette::Button);
    foreColorFixed_ = QColor(0, 0, 0);
    backColorSelected_ = QColor(255, 255, 255);
    foreColorSelected_ = QColor(0, 0, 0);
    backColorContainer_ = palette().color(QPalette::Dark);
    gridColor_ = QColor(0xC0, 0xC0, 0xC0);
    gridColorFixed_ = QColor(0, 0, 0);

    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setMouseTracking(true);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { OnScrolled(Qt::Horizontal, value); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { OnScrolled(Qt::Vertical, value); });

    // The box is a child of the viewport, so CellRect's viewport coordinates place it directly;
    // the event filter routes its keys and double clicks through eventFilter.
    editBox_ = new QLineEdit(viewport());
    editBox_->setFrame(false);
    editBox_->hide();
    editBox_->installEventFilter(this);

    Rebuild(rows_, cols_);
}

UcGrid::~UcGrid() = default;

// --- the matrix ---------------------------------------------------------------------------------

quint16 UcGrid::FontIndex(const QString& name) {
    // Each distinct name is stored once, and a cell keeps only its quint16 index into fontNames_.
    const qsizetype found = fontNames_.indexOf(name);
    if (found >= 0) return quint16(found);
    // Once 65535 names are stored, every further new name maps to index 0 rather than overflowing
    // the quint16.
    if (fontNames_.size() >= 0xFFFF) return 0;
    fontNames_.append(name);
    return quint16(fontNames_.size() - 1);
}

// New rows take the control's font name and style; column 0 is right-aligned and not editable.
void UcGrid::AppendRows(int count) {
    const QFont base = font();
    Cell data;
    data.font = FontIndex(base.family());
    data.flags = quint8(kEditable | (base.bold() ? kBold : 0) | (base.italic() ? kItalic : 0) |
                        (base.underline() ? kUnderline : 0));
    Cell fixed = data;
    fixed.flags &= quint8(~kEditable);
    fixed.align = 2;
    // Column 0 is the fixed column, so each row holds cols_ + 1 cells.
    const std::size_t stride = std::size_t(cols_) + 1;
    const std::size_t needed = cells_.size() + std::size_t(count) * stride;
    // Growth reserves whole rows plus kSpareRows: with cols_ = 3 (stride 4) and an empty vector,
    // appending 11 rows needs 44 cells and reserves (11 + 50) * 4 = 244.
    if (needed > cells_.capacity()) {
        const std::size_t rowsAfter = needed / stride;
        cells_.reserve((rowsAfter + kSpareRows) * stride);
    }
    // One fill of data cells, then the fixed column's cell of each new row.
    const std::size_t first = cells_.size();
    // The vector always holds whole rows, so first is a row start and stepping by stride lands on
    // column 0 of each new row.
    cells_.resize(needed, data);
    for (std::size_t at = first; at < needed; at += stride) cells_[at] = fixed;
}

void UcGrid::Rebuild(int rows, int cols) {
    // The box would otherwise stay over a cell that the new matrix no longer has.
    HideEditBox();
    rows_ = rows;
    cols_ = cols;
    firstRow_ = 1;
    firstCol_ = 1;
    // clear() would keep the old capacity; swapping with an empty vector releases it.
    std::vector<Cell>().swap(cells_);  // give back the memory of a large previous result
    // Cell offsets and indexes into these would be meaningless for the new cells.
    block_.clear();
    written_.clear();
    // One extra row for row 0, the title row.
    AppendRows(rows + 1);
}

void UcGrid::SetRows(int rows) {
    // At least one data row is kept, so a zero or negative count leaves the grid as it is.
    if (rows <= 0) return;
    Rebuild(rows, cols_);
    Changed();
}

void UcGrid::SetCols(int cols) {
    if (cols < 0) return;
    Rebuild(rows_, cols);
    Changed();
}

void UcGrid::AddRow() {
    // Unlike SetRows, existing cells and texts are kept; the new row takes the defaults of
    // AppendRows.
    ++rows_;
    AppendRows(1);
    Changed();
}

void UcGrid::AddCol() {
    // A changed stride moves every cell, so the old cells are copied into a fresh matrix row by
    // row; block_ and written_ are untouched, so their offsets and indexes stay valid.
    const int oldStride = cols_ + 1;
    std::vector<Cell> old;
    old.swap(cells_);
    ++cols_;
    AppendRows(rows_ + 1);
    for (int r = 0; r <= rows_; ++r) {
        for (int c = 0; c < oldStride; ++c) At(r, c) = std::move(old[std::size_t(r) * oldStride + c]);
    }
    // AppendRows made the new title cell editable like a data cell; only column 0 is fixed there.
    At(0, cols_).flags &= quint8(~kEditable);
    Changed();
}

const UcGrid::Cell& UcGrid::Checked(int row, int col) const {
    // Bounds are inclusive and admit row 0 and column 0, since the matrix is (rows_ + 1) x (cols_
    // + 1).
    if (row < 0 || col < 0 || row > rows_ || col > cols_) throw GridError();
    return At(row, col);
}

UcGrid::Cell& UcGrid::Checked(int row, int col) {
    // The object is non-const here, so casting away the const of the shared check's result is
    // sound.
    return const_cast<Cell&>(std::as_const(*this).Checked(row, col));
}

// --- cell texts ---------------------------------------------------------------------------------

QString UcGrid::Data(int row, int col) const {
    // Clamping means Data never reads the fixed row or column: Data(0, 0) returns cell (1, 1).
    row = std::max(row, 1);
    col = std::max(col, 1);
    if (row > rows_ || col > cols_) return {};
    return TextOf(At(row, col));
}

QString UcGrid::CellText(int row, int col) const {
    if (row < 0 || col < 0 || row > rows_ || col > cols_) return {};
    return TextOf(At(row, col));
}

QString UcGrid::ShownText(const Cell& cell) const {
    // A filled slice is viewed in place without copying the characters.
    if (cell.flags & kOwnText) return written_[cell.text];
    return QString::fromRawData(block_.constData() + cell.text, qsizetype(cell.length));
}

QString UcGrid::TextOf(const Cell& cell) const {
    if (cell.flags & kOwnText) return written_[cell.text];
    // Unlike ShownText, mid gives a QString of its own, so the result may be kept past a rebuild.
    return block_.mid(cell.text, cell.length);
}

void UcGrid::SetText(Cell& cell, const QString& text) {
    // A cell with its own string is overwritten in place; otherwise a new entry is appended, so
    // written_ only grows until the next Rebuild.
    if (cell.flags & kOwnText) {
        written_[cell.text] = text;
        return;
    }
    cell.text = quint32(written_.size());
    cell.flags |= kOwnText;
    written_.push_back(text);
}

QString UcGrid::FixedText(int row) const {
    // Any mode other than 0, 1 or 2 shows nothing.
    switch (rowFixedData_) {
        case 0:
            return CellText(row, 0);
        case 1:
            return QString::number(row);
        case 2:
            return row == selectedRow_ ? QStringLiteral("*") : QString();
        default:
            return {};
    }
}

// Writing into the last row makes the next one, so a filled grid always ends with a blank entry row.
void UcGrid::FinishRowWrite(int row) {
    // For example, with rows_ = 5 a write to row 5 makes rows_ 6, with a blank row 6.
    if (row == rows_ && autoAddNextRow_) {
        ++rows_;
        AppendRows(1);
    }
}

void UcGrid::SetData(int row, int col, const QString& text) {
    if (row < 0 || col < 0 || row > rows_ || col > cols_) return;
    SetText(At(row, col), text);
    FinishRowWrite(row);
    Changed();
}

void UcGrid::Fill(const QString& corner, const QStringList& titles, const QList<QStringList>& rows) {
    // Two titles and rows of 3 and 1 fields give 3 columns.
    int cols = int(titles.size());
    for (const QStringList& fields : rows) cols = std::max(cols, int(fields.size()));
    // An empty row list keeps the present row count, only blanked.
    Rebuild(rows.isEmpty() ? rows_ : int(rows.size()), cols);
    SetText(At(0, 0), corner);
    for (int c = 1; c <= int(titles.size()); ++c) SetText(At(0, c), titles[c - 1]);
    for (int r = 1; r <= int(rows.size()); ++r) {
        const QStringList& fields = rows[r - 1];
        // An empty row stays blank and does not trigger the auto-appended row.
        if (fields.isEmpty()) continue;
        for (int c = 1; c <= int(fields.size()); ++c) SetText(At(r, c), fields[c - 1]);
        FinishRowWrite(r);
    }
    Changed();
}

void UcGrid::FillFromText(const QString& text, const QString& corner) {
    // Empty text leaves only the fixed column and the corner, with the row count kept.
    if (text.isEmpty()) {
        Rebuild(rows_, 0);
        SetText(At(0, 0), corner);
        Changed();
        return;
    }
    // Lines end at LF, a CR before it belongs to the break; the text after the last break is a line too.
    std::vector<QStringView> lines;
    // "a,b\r\nc\n" splits into "a,b", "c" and a final empty line.
    const QStringView all(text);
    for (qsizetype start = 0;;) {
        const qsizetype end = all.indexOf(u'\n', start);
        if (end < 0) {
            lines.push_back(all.sliced(start));
            break;
        }
        qsizetype stop = end;
        // The stop > start test keeps an empty line from looking at the previous line's last
        // character.
        if (stop > start && all[stop - 1] == u'\r') --stop;
        lines.push_back(all.sliced(start, stop - start));
        start = end + 1;
    }

    // The loop always pushes at least one line, so lines[0] exists.
    const int titles = int(lines[0].count(u',')) + 1;
    // A line fills its row when it has two fields or more; a one-column result fills every
    // non-empty line.
    auto fills = [titles](QStringView line, int fields) {
        return fields >= 2 || (titles == 1 && !line.isEmpty());
    };
    // A zero count marks a line left blank; index 0 is the title line and is not used.
    std::vector<int> fieldCounts(lines.size(), 0);
    int cols = titles;
    for (std::size_t r = 1; r < lines.size(); ++r) {
        const int fields = int(lines[r].count(u',')) + 1;
        if (!fills(lines[r], fields)) continue;
        fieldCounts[r] = fields;
        cols = std::max(cols, fields);
    }

    const int breaks = int(lines.size()) - 1;
    Rebuild(breaks > 0 ? breaks : rows_, cols);
    // The cells keep slices of the text itself: no string per cell is made.
    block_ = text;
    const QChar* base = text.constData();
    // Fields fill columns from 1 onward; no line has more fields than cols, so column indexes stay
    // inside the row.
    auto split = [this, base](int row, QStringView line) {
        qsizetype from = 0;
        for (int c = 1;; ++c) {
            const qsizetype comma = line.indexOf(u',', from);
            const qsizetype end = comma < 0 ? line.size() : comma;
            Cell& cell = At(row, c);
            // The slice's offset is its distance in characters from the start of the text.
            cell.text = quint32(line.data() + from - base);
            cell.length = quint32(end - from);
            if (comma < 0) return;
            from = comma + 1;
        }
    };
    // The corner is not part of the text, so it gets its own string in written_.
    SetText(At(0, 0), corner);
    split(0, lines[0]);
    for (int r = 1; r <= breaks; ++r) {
        if (fieldCounts[std::size_t(r)] == 0) continue;
        split(r, lines[std::size_t(r)]);
        FinishRowWrite(r);
    }
    Changed();
}

// --- plain properties ---------------------------------------------------------------------------

void UcGrid::Recolor(QColor& colour, const QColor& to) {
    colour = to;
    Changed();
}

void UcGrid::SetEditable(bool editable) {
    // Only the edit box is hidden; no repaint is needed.
    editable_ = editable;
    HideEditBox();
}

void UcGrid::SetRowFixedData(int mode) {
    rowFixedData_ = mode;
    Changed();
}

void UcGrid::SetGridFont(const QFont& gridFont) {
    setFont(gridFont);
    Changed();
}

void UcGrid::SetSelectedRow(int row) {
    HideEditBox();  // the box would otherwise write into a cell it does not cover
    selectedRow_ = row;
    Changed();
}

void UcGrid::SetSelectedCol(int col) {
    // Hidden for the same reason as for a row change.
    HideEditBox();
    selectedCol_ = col;
    Changed();
}

// --- per-cell properties ------------------------------------------------------------------------

int UcGrid::FldAlign(int row, int col) const {
    const Cell& cell = Checked(row, col);
    // Title cells always read centred, whatever they store.
    return row == 0 ? 1 : cell.align;
}

void UcGrid::SetFldAlign(int row, int col, int align) {
    Cell& cell = Checked(row, col);
    // The cell is checked before the value, so a cell outside the matrix throws even for a valid
    // alignment.
    if (align < 0 || align > 255) throw GridError();
    // The corner cell always stores centred.
    cell.align = quint8(row == 0 && col == 0 ? 1 : align);
    Changed();
}

bool UcGrid::FldFontBold(int row, int col) const {
    return Checked(row, col).flags & kBold;
}
bool UcGrid::FldFontItalic(int row, int col) const {
    return Checked(row, col).flags & kItalic;
}
bool UcGrid::FldFontUnderline(int row, int col) const {
    return Checked(row, col).flags & kUnderline;
}
bool UcGrid::FldEditable(int row, int col) const {
    return Checked(row, col).flags & kEditable;
}

namespace {

// Sets or clears the given bit and leaves the others as they were.
void SetFlag(quint8& flags, quint8 flag, bool on) {
    flags = on ? quint8(flags | flag) : quint8(flags & ~flag);
}

}  // namespace

void UcGrid::SetFldFontBold(int row, int col, bool on) {
    SetFlag(Checked(row, col).flags, kBold, on);
    Changed();
}
void UcGrid::SetFldFontItalic(int row, int col, bool on) {
    SetFlag(Checked(row, col).flags, kItalic, on);
    Changed();
}
void UcGrid::SetFldFontUnderline(int row, int col, bool on) {
    SetFlag(Checked(row, col).flags, kUnderline, on);
    Changed();
}
void UcGrid::SetFldEditable(int row, int col, bool on) {
    SetFlag(Checked(row, col).flags, kEditable, on);
    Changed();
}

QString UcGrid::FldFontName(int row, int col) const {
    // QList::value gives an empty string for an index with no name.
    return fontNames_.value(Checked(row, col).font);
}

void UcGrid::SetFldFontName(int row, int col, const QString& name) {
    Cell& cell = Checked(row, col);
    // A new name is added to fontNames_; once the table is full, it maps to index 0.
    cell.font = FontIndex(name);
    Changed();
}

int UcGrid::FldWidth(int row, int col) const {
    return Checked(row, col).width;
}
int UcGrid::FldHeight(int row, int col) const {
    return Checked(row, col).height;
}

void UcGrid::SetFldWidth(int row, int col, int px) {
    // Only row 0's width is read as the column width, so values set on other rows are stored but
    // unused by layout.
    Checked(row, col).width = px;
    Changed();
}

void UcGrid::SetFldHeight(int row, int col, int px) {
    Checked(row, col).height = px;
    Changed();
}

}  // namespace kov::screen
