// The grid control on screen: geometry of the cells in view, painting, scrolling, the mouse, the arrow
// keys and the in-place edit box.
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "screen/grid/UcGrid.h"

namespace kov::screen {

namespace {

bool IsArrow(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

// Text sits centred between the cell's top and bottom, on one line.
int UcGrid::TextFlags(int align) {
    const Qt::Alignment across = align == 0 ? Qt::AlignLeft : align == 1 ? Qt::AlignHCenter : Qt::AlignRight;
    return int(across | Qt::AlignVCenter | Qt::TextSingleLine);
}

// A cell shows at most about one character per pixel, so a very long text is cut before the painter
// lays it out; which end stays depends on the alignment.
QString UcGrid::VisibleText(const QString& text, int align, int widthPx) {
    const qsizetype keep = qsizetype(std::max(widthPx, 0)) + 16;
    if (text.size() <= keep) return text;
    if (align == 2) return text.right(keep);
    if (align == 1) return text.mid((text.size() - keep) / 2, keep);
    return text.left(keep);
}

QFont UcGrid::CellFont(const Cell& cell) const {
    const quint32 key = FontKey(cell);
    auto found = fontCache_.constFind(key);
    if (found != fontCache_.cend()) return *found;
    QFont cellFont = font();
    cellFont.setFamilies({fontNames_.value(cell.font)});
    cellFont.setBold(cell.flags & kBold);
    cellFont.setItalic(cell.flags & kItalic);
    cellFont.setUnderline(cell.flags & kUnderline);
    fontCache_.insert(key, cellFont);
    return cellFont;
}

void UcGrid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) fontCache_.clear();
    QAbstractScrollArea::changeEvent(event);
}

// --- geometry -----------------------------------------------------------------------------------

// One direction of the view: the fixed line (index 0), then the lines from the first visible one to
// the last; a line's size is a column's width or a row's height. Only the lines in view are walked.
struct UcGrid::Axis {
    const UcGrid& grid;
    bool columns;
    int first;
    int last;

    int Size(int index) const { return columns ? grid.ColWidth(index) : grid.RowHeight(index); }

    // Where a line starts, or -1 when it is not in view within limit.
    int Start(int index, int limit) const {
        if (index == 0) return 0;
        if (index < first || index > last) return -1;
        int at = Size(0);
        for (int i = first; i < index && at < limit; ++i) at += Size(i);
        return at < limit ? at : -1;
    }
    // The line under pos: 0 within the fixed line, -1 past the last.
    int IndexAt(int pos) const {
        int end = Size(0);
        if (pos < end) return 0;
        for (int i = first; i <= last; ++i) {
            end += Size(i);
            if (pos < end) return i;
        }
        return -1;
    }
    // The line whose far edge is within 2 px of pos, or -1.
    int BorderAt(int pos) const {
        int end = Size(0);
        if (std::abs(pos - end) <= 2) return 0;
        for (int i = first; i <= last && end - 2 <= pos; ++i) {
            end += Size(i);
            if (std::abs(pos - end) <= 2) return i;
        }
        return -1;
    }
    // How many lines from the first visible one fit wholly within limit.
    int Fitting(int limit) const {
        int end = Size(0);
        int count = 0;
        for (int i = first; i <= last; ++i) {
            end += Size(i);
            if (end > limit) break;
            ++count;
        }
        return count;
    }
};

UcGrid::Axis UcGrid::ColumnAxis() const {
    return Axis{*this, true, firstCol_, cols_};
}
UcGrid::Axis UcGrid::RowAxis() const {
    return Axis{*this, false, firstRow_, rows_};
}

int UcGrid::ColLeft(int col) const {
    return ColumnAxis().Start(col, viewport()->width());
}
int UcGrid::RowTop(int row) const {
    return RowAxis().Start(row, viewport()->height());
}
int UcGrid::ColAt(int x) const {
    return ColumnAxis().IndexAt(x);
}
int UcGrid::RowAt(int y) const {
    return RowAxis().IndexAt(y);
}
int UcGrid::ColBorderAt(int x) const {
    return ColumnAxis().BorderAt(x);
}
int UcGrid::RowBorderAt(int y) const {
    return RowAxis().BorderAt(y);
}
int UcGrid::FittingCols() const {
    return ColumnAxis().Fitting(viewport()->width());
}
int UcGrid::FittingRows() const {
    return RowAxis().Fitting(viewport()->height());
}

QRect UcGrid::CellRect(int row, int col) const {
    if (row < 0 || col < 0) return {};
    const int left = ColLeft(col);
    const int top = RowTop(row);
    if (left < 0 || top < 0) return {};
    return QRect(left, top, ColWidth(col), RowHeight(row));
}

// --- painting and scrolling ---------------------------------------------------------------------

void UcGrid::Changed() {
    UpdateScrollBars();
    viewport()->update();
}

void UcGrid::UpdateScrollBars() {
    settingBars_ = true;
    const auto follow = [](QScrollBar* bar, int count, int first, int fitting) {
        bar->setRange(1, std::max(count, 1));
        bar->setPageStep(std::max(fitting, 1));
        bar->setValue(first);
        bar->setEnabled(fitting < count);
    };
    follow(horizontalScrollBar(), cols_, firstCol_, FittingCols());
    follow(verticalScrollBar(), rows_, firstRow_, FittingRows());
    settingBars_ = false;
}

void UcGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

// The whole view is drawn anew from the first visible row and column; nothing is shifted.
void UcGrid::scrollContentsBy(int, int) {}

void UcGrid::OnScrolled(Qt::Orientation orientation, int value) {
    if (settingBars_) return;
    QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    (orientation == Qt::Horizontal ? firstCol_ : firstRow_) = value;
    HideEditBox();
    setFocus();
    Changed();
    if (value == bar->maximum()) {
        if (orientation == Qt::Horizontal)
            emit ScrollColumnsToEnd();
        else
            emit ScrollRowsToEnd();
    }
}

void UcGrid::PaintCell(QPainter& painter, const QRect& box, const Cell& cell, const QString& text,
                       const QColor& fill, const QColor& ink, const QColor& line, quint32& fontKey) const {
    painter.fillRect(box, fill);
    painter.setPen(line);
    painter.drawRect(box);
    if (cell.align > 2 || text.isEmpty()) return;
    const quint32 key = FontKey(cell);
    if (key != fontKey) {
        painter.setFont(CellFont(cell));
        fontKey = key;
    }
    painter.setPen(ink);
    const QRect inner = box.adjusted(2, 2, -2, -2);
    painter.drawText(inner, TextFlags(cell.align), VisibleText(text, cell.align, inner.width()));
}

void UcGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const int width = viewport()->width();
    const int height = viewport()->height();
    painter.fillRect(viewport()->rect(), backColorContainer_);
    quint32 fontKey = ~0u;
    const int fixedWidth = ColWidth(0);
    const int fixedHeight = RowHeight(0);

    for (int r = firstRow_, y = fixedHeight; r <= rows_ && y < height; y += RowHeight(r), ++r) {
        for (int c = firstCol_, x = fixedWidth; c <= cols_ && x < width; x += ColWidth(c), ++c) {
            const Cell& cell = At(r, c);
            const bool selected = r == selectedRow_ && c == selectedCol_;
            PaintCell(painter, QRect(x, y, ColWidth(c), RowHeight(r)), cell, ShownText(cell),
                      selected ? backColorSelected_ : backColor_, selected ? foreColorSelected_ : foreColor_,
                      gridColor_, fontKey);
        }
    }

    PaintCell(painter, QRect(0, 0, fixedWidth, fixedHeight), At(0, 0), ShownText(At(0, 0)), backColorFixed_,
              foreColorFixed_, gridColorFixed_, fontKey);
    for (int c = firstCol_, x = fixedWidth; c <= cols_ && x < width; x += ColWidth(c), ++c) {
        PaintCell(painter, QRect(x, 0, ColWidth(c), fixedHeight), At(0, c), ShownText(At(0, c)),
                  backColorFixed_, foreColorFixed_, gridColorFixed_, fontKey);
    }
    for (int r = firstRow_, y = fixedHeight; r <= rows_ && y < height; y += RowHeight(r), ++r) {
        PaintCell(painter, QRect(0, y, fixedWidth, RowHeight(r)), At(r, 0), FixedText(r), backColorFixed_,
                  foreColorFixed_, gridColorFixed_, fontKey);
    }

    if (guide_ >= 0) {
        painter.setPen(gridColorFixed_);
        if (resizing_ == Resizing::Column)
            painter.drawLine(guide_, 0, guide_, fixedHeight);
        else if (resizing_ == Resizing::Row)
            painter.drawLine(0, guide_, fixedWidth, guide_);
    }
}

QImage UcGrid::Picture() {
    return grab().toImage();
}

// --- the mouse ----------------------------------------------------------------------------------

void UcGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (sizable_) {
        if (const int col = ColBorderAt(at.x()); col >= 0) {
            resizing_ = Resizing::Column;
            resizeIndex_ = col;
        } else if (const int row = RowBorderAt(at.y()); row >= 0) {
            resizing_ = Resizing::Row;
            resizeIndex_ = row;
        }
    }
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void UcGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (resizing_ == Resizing::Column) {
        guide_ = at.x();
        const int left = ColLeft(resizeIndex_);
        if (left >= 0 && at.x() - left > 10) At(0, resizeIndex_).width = at.x() - left;
        Changed();
    } else if (resizing_ == Resizing::Row) {
        guide_ = at.y();
        const int top = RowTop(resizeIndex_);
        if (top >= 0 && at.y() - top > 10) At(resizeIndex_, 0).height = at.y() - top;
        Changed();
    } else if (ColBorderAt(at.x()) >= 0) {
        viewport()->setCursor(Qt::SizeHorCursor);
    } else if (RowBorderAt(at.y()) >= 0) {
        viewport()->setCursor(Qt::SizeVerCursor);
    } else {
        viewport()->unsetCursor();
    }
    emit MouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
}

void UcGrid::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (resizing_ != Resizing::None) {
        resizing_ = Resizing::None;
        guide_ = -1;
        HideEditBox();
    } else {
        const int lastRow = selectedRow_;
        const int lastCol = selectedCol_;
        selectedRow_ = RowAt(at.y());
        selectedCol_ = ColAt(at.x());
        emit Click(lastRow, lastCol, selectedRow_, selectedCol_);
        HideEditBox();
        StartEditing();
    }
    Changed();
    emit MouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void UcGrid::mouseDoubleClickEvent(QMouseEvent*) {
    emit DblClick();
}

// --- keys and the edit box ----------------------------------------------------------------------

void UcGrid::keyPressEvent(QKeyEvent* event) {
    if (IsArrow(event->key())) return;  // arrows move the selection on release, never the scroll bars
    QAbstractScrollArea::keyPressEvent(event);
}

void UcGrid::keyReleaseEvent(QKeyEvent* event) {
    if (IsArrow(event->key()) && ArrowReleased(event->key())) return;
    QAbstractScrollArea::keyReleaseEvent(event);
}

bool UcGrid::eventFilter(QObject* watched, QEvent* event) {
    // The edit box opens on the first click of a double click: the second is still the grid's, so
    // that an editable grid runs its double-click commands as a read-only one does.
    if (watched == editBox_ && event->type() == QEvent::MouseButtonDblClick) {
        mouseDoubleClickEvent(static_cast<QMouseEvent*>(event));
        return false;
    }
    if (watched == editBox_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (event->type() == QEvent::KeyPress) {
            // The caret rules look at the box as it was before the key moved its caret.
            if (IsArrow(key))
                caretBeforeArrow_ = editBox_->hasSelectedText() ? -2 : editBox_->cursorPosition();
        } else if (IsArrow(key)) {
            return ArrowReleased(key);
        } else {
            EditBoxKeyReleased();
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void UcGrid::HideEditBox() {
    if (editBox_) editBox_->hide();
}

// Editing opens on a data cell that is editable, when the grid is.
void UcGrid::StartEditing() {
    const int row = selectedRow_;
    const int col = selectedCol_;
    if (!editable_ || row < 1 || col < 1 || row > rows_ || col > cols_) return;
    const Cell& cell = At(row, col);
    if (!(cell.flags & kEditable)) return;
    const QRect box = CellRect(row, col);
    if (box.isEmpty()) return;
    editBox_->setGeometry(box.adjusted(2, 2, 0, 0));
    QPalette colours = editBox_->palette();
    colours.setColor(QPalette::Base, backColorSelected_);
    colours.setColor(QPalette::Text, foreColorSelected_);
    editBox_->setPalette(colours);
    editBox_->setFont(CellFont(cell));
    editBox_->setText(TextOf(cell));
    editBox_->selectAll();
    editBox_->show();
    editBox_->setFocus();
}

// The cell follows the edit box key by key; there is no separate commit.
void UcGrid::EditBoxKeyReleased() {
    const int row = selectedRow_;
    const int col = selectedCol_;
    if (row < 0 || col < 0 || row > rows_ || col > cols_) return;
    SetText(At(row, col), editBox_->text());
    FinishRowWrite(row);
    Changed();
    emit ChangeData(row, col);
}

// Left and Right first move the caret inside the edit box while it has somewhere to go; with the text
// selected (as a freshly opened box has it) they move to the next cell at once.
bool UcGrid::ArrowReleased(int key) {
    const bool editing = editBox_->isVisible();
    int caret = caretBeforeArrow_;
    if (caret == -1) caret = editBox_->hasSelectedText() ? -2 : editBox_->cursorPosition();
    caretBeforeArrow_ = -1;
    const bool noSelection = caret != -2;
    int row = selectedRow_;
    int col = selectedCol_;
    switch (key) {
        case Qt::Key_Left:
            if (col < 2) return true;
            if (editing && noSelection && caret > 0) return true;
            --col;
            break;
        case Qt::Key_Right:
            if (col >= cols_) return true;
            if (editing && noSelection && caret < editBox_->text().size()) return true;
            ++col;
            break;
        case Qt::Key_Up:
            if (row <= 1) return true;
            --row;
            break;
        case Qt::Key_Down:
            if (row >= rows_) return true;
            ++row;
            break;
        default:
            return false;
    }
    HideEditBox();
    selectedRow_ = row;
    selectedCol_ = col;
    ScrollIntoView(row, col);
    Changed();
    StartEditing();
    return true;
}

// An arrow move past the view scrolls so that the edit box has a cell to sit on.
void UcGrid::ScrollIntoView(int row, int col) {
    if (row >= 1 && row <= rows_) {
        if (row < firstRow_) firstRow_ = row;
        while (firstRow_ < row && (RowTop(row) < 0 || RowTop(row) + RowHeight(row) > viewport()->height()))
            ++firstRow_;
    }
    if (col >= 1 && col <= cols_) {
        if (col < firstCol_) firstCol_ = col;
        while (firstCol_ < col && (ColLeft(col) < 0 || ColLeft(col) + ColWidth(col) > viewport()->width()))
            ++firstCol_;
    }
}

}  // namespace kov::screen
