// The tree control on screen: the window over the exposed list, painting, scrolling, the keyboard,
// the mouse (expander, double click, dragging a node onto another) and the caption edit box.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <algorithm>

#include "screen/tree/UcTree.h"

namespace kov::screen {

namespace {

// Pixels of the column at the start of each node that holds the expander triangle, before the
// icon.
constexpr int kExpanderWidth = 14;
// The largest single jump of the scroll animation, in rows.
constexpr int kLargestStep = 1022;

}  // namespace

UcTree::UcTree(QWidget* parent)
    : QAbstractScrollArea(parent),
      captionFont_(QStringLiteral("Tahoma"), 10),
      nodeColour_(0, 128, 0),
      selectedNodeColour_(255, 255, 0),
      backColor_(0xC0, 0xFF, 0xFF) {
    root_.key = kRootKey;
    root_.caption = QStringLiteral("Root");
    // The root must be expanded, or IsExposed and the flat list would hide its children.
    root_.expanded = true;
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // settingBar_ is true while UpdateScrollBar moves the bar itself, so only the user's own
    // scrolling reaches here. That scrolling ends any caption edit, because the edit box would be
    // left over the wrong row.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (settingBar_) return;
        CancelEdit();
        first_ = value;
        viewport()->update();
    });

    // A child of the viewport, hidden until an edit starts. The event filter turns Enter, Escape
    // and focus loss into a commit or a cancel, and each text change refits its width.
    editBox_ = new QLineEdit(viewport());
    editBox_->setFrame(false);
    editBox_->hide();
    editBox_->installEventFilter(this);
    connect(editBox_, &QLineEdit::textChanged, this, [this] { FitEditBox(); });
    // The row height must exist before anything asks for a page size.
    UpdateMetrics();
}

UcTree::~UcTree() = default;

// --- properties ---------------------------------------------------------------------------------

void UcTree::SetIconSize(int px) {
    // The row height depends on the icon size, so the metrics are recomputed.
    iconSize_ = px;
    UpdateMetrics();
}

void UcTree::SetIndentation(int px) {
    indentation_ = px;
    Changed();
}

void UcTree::SetFontSize(int points) {
    // Sizes below one point are ignored.
    if (points < 1) return;
    fontSize_ = points;
    captionFont_.setPointSize(points);
    UpdateMetrics();
}

void UcTree::SetNodeColour(const QColor& colour) {
    nodeColour_ = colour;
    viewport()->update();
}

void UcTree::SetSelectedNodeColour(const QColor& colour) {
    selectedNodeColour_ = colour;
    viewport()->update();
}

void UcTree::SetAnimationSpeed(double speed) {
    // Anything below 1 turns the scroll animation off; ScrollTo only animates at 1 or more.
    animationSpeed_ = speed < 1 ? 0 : speed;
}

void UcTree::SetBackColor(const QColor& colour) {
    backColor_ = colour;
    viewport()->update();
}

void UcTree::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    viewport()->update();
}

void UcTree::SetImageLoader(std::function<QPixmap(const QString&)> loader) {
    loader_ = std::move(loader);
    // The cached pictures came from the old loader, so they are dropped.
    images_.clear();
    viewport()->update();
}

void UcTree::Refresh() {
    Changed();
}

// --- the window over the exposed list -----------------------------------------------------------

int UcTree::FontHeight() const {
    return QFontMetrics(captionFont_).height();
}

// A row is as high as a caption, and never lower than an icon with a pixel either side.
void UcTree::UpdateMetrics() {
    // With a font 16 high and icons of 16, rows are 18 high.
    rowHeight_ = std::max(FontHeight(), iconSize_ + 2);
    Changed();
}

int UcTree::PageSize() const {
    // Counts whole rows only, so a partly shown bottom row is left out. The result is 0 when the
    // viewport is lower than one row.
    return viewport()->height() / rowHeight_;
}

int UcTree::LastPosition() const {
    // The largest first_ that still fills the last page, never below 1. With 50 exposed rows and a
    // page of 10 it is 41, which shows rows 40 to 49. A page of 0 is treated as 1.
    return std::max(1, ExposedCount() - std::max(PageSize(), 1) + 1);
}

void UcTree::SetPosition(int position) {
    first_ = position;
    Changed();
}

void UcTree::Changed() {
    // Every change passes through here, so first_ always stays within 1 to LastPosition after a
    // change.
    first_ = std::clamp(first_, 1, LastPosition());
    UpdateScrollBar();
    viewport()->update();
}

void UcTree::Relayout() {
    // Only one queued call is outstanding at a time. The flag is cleared inside the call, so a
    // later Add schedules a fresh one.
    if (relayoutPending_) return;
    relayoutPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            relayoutPending_ = false;
            Changed();
        },
        Qt::QueuedConnection);
}

void UcTree::UpdateScrollBar() {
    // Raised while the bar is moved, so its valueChanged handler does not treat this as a user
    // scroll. The bar's range 1 to LastPosition matches first_ one for one.
    settingBar_ = true;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(1, LastPosition());
    bar->setPageStep(std::max(PageSize(), 1));
    bar->setValue(first_);
    settingBar_ = false;
}

// The whole window is drawn anew from the first row shown; nothing is shifted.
void UcTree::scrollContentsBy(int, int) {}

std::vector<int> UcTree::AnimationSteps(int rows) {
    std::vector<int> steps;
    int left = std::abs(rows);
    // Steps double from 2 while they fit both the cap and what is left, and the remainder goes in
    // one last step. For 20 rows this gives 2, 4, 8 and then 6. The steps always sum to the
    // absolute value of rows, and 0 rows gives no steps.
    for (int step = 2; step <= kLargestStep && step <= left; step *= 2) {
        steps.push_back(step);
        left -= step;
    }
    if (left > 0) steps.push_back(left);
    return steps;
}

void UcTree::ScrollTo(int position) {
    CancelEdit();
    const int target = std::clamp(position, 1, LastPosition());
    if (animationSpeed_ >= 1 && isVisible()) {
        const int direction = target < first_ ? -1 : 1;
        // Each step is repainted at once, not queued. first_ is set to the target afterwards
        // anyway, so the steps only shape the drawing.
        for (int step : AnimationSteps(target - first_)) {
            first_ += direction * step;
            UpdateScrollBar();
            viewport()->repaint();
        }
    }
    first_ = target;
    Changed();
}

void UcTree::ScrollIntoView(const TreeNode* node) {
    const int row = RowOf(node);
    if (row < 0) return;
    const int page = std::max(PageSize(), 1);
    // A row above the window is brought to the top. A row below it is brought to the bottom: with
    // page 10, row 25 gives first_ 17, which shows rows 16 to 25.
    if (row < first_ - 1)
        ScrollTo(row + 1);
    else if (row > first_ - 1 + page - 1)
        ScrollTo(row - page + 2);
}

QRect UcTree::RowRect(int row) const {
    const int y = (row - (first_ - 1)) * rowHeight_;
    // Empty for row -1 and for rows above or below the window; a row that starts inside but runs
    // past the bottom still gets a rectangle.
    if (row < 0 || y < 0 || y >= viewport()->height()) return {};
    return QRect(0, y, viewport()->width(), rowHeight_);
}

int UcTree::CaptionWidth(const TreeNode* node) const {
    // Four pixels of padding around the text; PaintRow draws the text two pixels in from the left.
    return QFontMetrics(captionFont_).horizontalAdvance(node->caption) + 4;
}

QRect UcTree::CaptionRect(const QString& key) const {
    // These rectangles are empty when the key is unknown, the node is hidden, or its row is
    // outside the window.
    const TreeNode* node = Find(key);
    const QRect row = RowRect(RowOf(node));
    if (row.isEmpty()) return {};
    return QRect(CaptionX(node), row.top(), CaptionWidth(node), rowHeight_);
}

QRect UcTree::ExpanderRect(const QString& key) const {
    const TreeNode* node = Find(key);
    const QRect row = RowRect(RowOf(node));
    if (row.isEmpty()) return {};
    return QRect(NodeX(node), row.top(), kExpanderWidth, rowHeight_);
}

QRect UcTree::IconRect(const QString& key) const {
    const TreeNode* node = Find(key);
    const QRect row = RowRect(RowOf(node));
    if (row.isEmpty()) return {};
    return QRect(NodeX(node) + kExpanderWidth, row.top() + (rowHeight_ - iconSize_) / 2, iconSize_,
                 iconSize_);
}

UcTree::Hit UcTree::HitAt(QPoint at) const {
    EnsureExposed();
    if (at.y() < 0) return {};
    // Points below the last row give an empty hit. x is measured from the node's own indent, so
    // the expander and icon tests do not depend on depth.
    const std::size_t row = std::size_t(first_ - 1 + at.y() / rowHeight_);
    if (row >= exposed_.size()) return {};
    TreeNode* node = exposed_[row];
    const int x = at.x() - NodeX(node);
    Part part = Part::Row;
    if (x >= 0 && x < kExpanderWidth)
        part = node->children.empty() ? Part::Row : Part::Expander;
    else if (x >= kExpanderWidth && x < kExpanderWidth + iconSize_)
        part = Part::Icon;
    else if (at.x() >= CaptionX(node) && at.x() < CaptionX(node) + CaptionWidth(node))
        part = Part::Caption;
    return {node, part};
}

// --- painting -----------------------------------------------------------------------------------

QPixmap UcTree::Image(const QString& key) const {
    if (key.isEmpty()) return {};
    // Misses are cached too, as null pixmaps, so the loader is asked once per key.
    auto found = images_.constFind(key);
    if (found != images_.cend()) return *found;
    const QPixmap picture = loader_ ? loader_(key) : QPixmap();
    images_.insert(key, picture);
    return picture;
}

// A small filled triangle: pointing right when collapsed, down when expanded.
void UcTree::PaintExpander(QPainter& painter, const QRect& box, bool expanded, const QColor& ink) {
    // The triangle's size is a quarter of the box's smaller side, never under 2: a 14 by 18 box
    // gives 3.5.
    const double half = std::max(2.0, std::min(box.width(), box.height()) / 4.0);
    const QPointF centre = QRectF(box).center();
    QPainterPath path;
    if (expanded) {
        path.moveTo(centre.x() - half, centre.y() - half / 2);
        path.lineTo(centre.x() + half, centre.y() - half / 2);
        path.lineTo(centre.x(), centre.y() + half);
    } else {
        path.moveTo(centre.x() - half / 2, centre.y() - half);
        path.lineTo(centre.x() + half, centre.y());
        path.lineTo(centre.x() - half / 2, centre.y() + half);
    }
    path.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, ink);
    painter.restore();
}

void UcTree::PaintRow(QPainter& painter, const TreeNode* node, int y) const {
    const int x = NodeX(node);
    if (!node->children.empty())
        PaintExpander(painter, QRect(x, y, kExpanderWidth, rowHeight_), node->expanded, nodeColour_);
    const QPixmap icon =
        Image(node->expanded && !node->expandedImageKey.isEmpty() ? node->expandedImageKey : node->imageKey);
    if (!icon.isNull())
        painter.drawPixmap(QRect(x + kExpanderWidth, y + (rowHeight_ - iconSize_) / 2, iconSize_, iconSize_),
                           icon);
    const QRect caption(CaptionX(node), y, CaptionWidth(node), rowHeight_);
    if (node == dropTarget_)
        painter.fillRect(caption, Qt::red);
    else if (node == SelectedItem())
        painter.fillRect(caption, selectedNodeColour_);
    painter.setPen(nodeColour_);
    painter.drawText(caption.adjusted(2, 0, 0, 0), int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine),
                     node->caption);
}

void UcTree::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), backColor_);
    // The picture is drawn unscaled at the top left, over the background and under the rows.
    if (!picture_.isNull()) painter.drawPixmap(0, 0, picture_);
    painter.setFont(captionFont_);
    EnsureExposed();
    const int height = viewport()->height();
    // Rows are drawn from the top of the window until y passes the viewport's height, so a partial
    // last row is drawn too.
    for (std::size_t row = std::size_t(first_ - 1), y = 0; row < exposed_.size() && int(y) < height;
         ++row, y += std::size_t(rowHeight_))
        PaintRow(painter, exposed_[row], int(y));
    // The dragged node's icon (its caption when it has none) follows the pointer, below and right of it
    // so that the drop target stays readable.
    if (dragging_ && pressed_) {
        const QPoint at = dragAt_ + QPoint(6, 6);
        const QPixmap icon = Image(pressed_->imageKey);
        painter.setOpacity(0.6);
        if (!icon.isNull())
            painter.drawPixmap(QRect(at, QSize(iconSize_, iconSize_)), icon);
        else
            painter.drawText(at + QPoint(0, QFontMetrics(captionFont_).ascent()), pressed_->caption);
    }
}

void UcTree::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // first_ is clamped to the new page size before the counts are taken. With 30 exposed rows,
    // first_ at 25 and a page of 10, seen is 6.
    Changed();
    const int shown = PageSize();
    const int exposed = ExposedCount();
    const int seen = std::clamp(exposed - (first_ - 1), 0, shown);
    emit Message(QStringLiteral("Tree contains %1 nodes and is capable of displaying %2 at any one time\r\n"
                                "...of these, %3 items are 'exposed' (i.e. they are not contained within "
                                "collapsed parent nodes)...\r\n%4 can be seen in the viewport above")
                     .arg(count_)
                     .arg(shown)
                     .arg(exposed)
                     .arg(seen));
}

// --- the keyboard -------------------------------------------------------------------------------

void UcTree::KeySelect(TreeNode* node) {
    SelectNode(node, true);
    ScrollIntoView(node);
    Changed();
}

void UcTree::keyPressEvent(QKeyEvent* event) {
    EnsureExposed();
    // Keys start from the selected node, or the nearest of its ancestors that is on show.
    auto* current = const_cast<TreeNode*>(SelectedItem());
    while (current && current != &root_ && !IsExposed(current)) current = current->parent;
    if (!current || current == &root_ || exposed_.empty()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Bringing the start row into the window first lets the page keys work from a first_ that
    // contains it.
    ScrollIntoView(current);
    const int row = RowOf(current);
    const int last = int(exposed_.size()) - 1;
    const bool hasChildren = !current->children.empty();
    switch (event->key()) {
        case Qt::Key_Up:
            if (row > 0) KeySelect(exposed_[std::size_t(row - 1)]);
            break;
        case Qt::Key_Down:
            if (row < last) KeySelect(exposed_[std::size_t(row + 1)]);
            break;
        case Qt::Key_PageUp: {
            // place is the row's 1-based position in the window. With a page of 10, first_ 21 and
            // row 24, place is 4 and the window moves to 15. The new top row, 14, is then
            // selected, and clamping at the top makes it row 0.
            const int place = row - (first_ - 1) + 1;
            ScrollTo(first_ - (PageSize() - place));
            KeySelect(exposed_[std::size_t(first_ - 1)]);
            break;
        }
        case Qt::Key_PageDown:
            // Puts the current row at the top, then selects the last full row shown, or the last
            // row when there are fewer.
            ScrollTo(row + 1);
            KeySelect(exposed_[std::size_t(std::min(first_ - 1 + std::max(PageSize(), 1) - 1, last))]);
            break;
        case Qt::Key_Home:
            KeySelect(exposed_.front());
            break;
        case Qt::Key_End:
            KeySelect(exposed_.back());
            break;
        case Qt::Key_Left:
            if (current->expanded && hasChildren)
                CollapseNode(current, false);
            else if (current->parent != &root_)
                KeySelect(current->parent);
            break;
        case Qt::Key_Right:
            // An expanded node with children has its first child on the very next row.
            if (current->expanded && hasChildren) {
                if (row < last) KeySelect(exposed_[std::size_t(row + 1)]);
            } else {
                ExpandNode(current, false);
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ExpandNode(current, false);
            break;
        case Qt::Key_Asterisk:
            // Only the keypad asterisk acts on the subtree; with Shift held it collapses it.
            if (!(event->modifiers() & Qt::KeypadModifier)) return QAbstractScrollArea::keyPressEvent(event);
            if (event->modifiers() & Qt::ShiftModifier)
                CollapseNode(current, true);
            else
                ExpandNode(current, true);
            break;
        case Qt::Key_Delete:
            // The current node may be an ancestor of the selected one, so the whole branch goes.
            Remove(current->key);
            break;
        case Qt::Key_F2:
            StartLabelEdit();
            break;
        default:
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    event->accept();
}

// --- the mouse ----------------------------------------------------------------------------------

void UcTree::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A press anywhere ends an edit. Expander clicks toggle without selecting, and only a left
    // press on the caption or icon can start a drag.
    CancelEdit();
    setFocus();
    const Hit hit = HitAt(at);
    if (hit.node) {
        if (hit.part == Part::Expander) {
            if (event->button() == Qt::LeftButton) Toggle(hit.node);
        } else {
            SelectNode(hit.node, true);
            if (event->button() == Qt::LeftButton && (hit.part == Part::Caption || hit.part == Part::Icon)) {
                pressed_ = hit.node;
                pressAt_ = at;
            }
        }
    }
    // The signal is sent for every press, including presses on empty space.
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void UcTree::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A drag begins once the pointer is the platform's drag distance from the press, measured as a
    // Manhattan length.
    if (pressed_ && !dragging_ && (at - pressAt_).manhattanLength() >= QApplication::startDragDistance())
        dragging_ = true;
    if (dragging_) {
        dragAt_ = at;
        const Hit hit = HitAt(at);
        // Only another node's caption is a drop target; the dragged node itself never is.
        dropTarget_ = hit.part == Part::Caption && hit.node != pressed_ ? hit.node : nullptr;
        // Held over the first or last row, the window creeps on by a row a move.
        const int place = at.y() / rowHeight_;
        if (place <= 0 && first_ > 1)
            SetPosition(first_ - 1);
        else if (place >= PageSize() - 1 && first_ < LastPosition())
            SetPosition(first_ + 1);
        viewport()->update();
    }
    emit MouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
}

void UcTree::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // SetParent quietly refuses moves such as dropping a node into its own subtree.
    if (dragging_ && pressed_ && dropTarget_) SetParent(pressed_->key, dropTarget_->key);
    EndDrag();
    // Cleared even when no drag took place, so the next move cannot start one.
    pressed_ = nullptr;
    emit MouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void UcTree::mouseDoubleClickEvent(QMouseEvent* event) {
    const Hit hit = HitAt(event->position().toPoint());
    // The second press of a double click on the expander counts as a click of its own.
    if (hit.node && event->button() == Qt::LeftButton &&
        (hit.part == Part::Caption || hit.part == Part::Icon || hit.part == Part::Expander))
        Toggle(hit.node);
}

void UcTree::EndDrag() {
    // Nothing changes when no drag or target is active, which saves a repaint.
    if (!dragging_ && !dropTarget_) return;
    dragging_ = false;
    dropTarget_ = nullptr;
    viewport()->update();
}

// --- the caption edit box -----------------------------------------------------------------------

void UcTree::StartLabelEdit() {
    auto* node = const_cast<TreeNode*>(SelectedItem());
    // A hidden node cannot be edited, because its caption has no place on screen.
    if (!node || !IsExposed(node)) return;
    ScrollIntoView(node);
    // Must be set before FitEditBox, which returns without doing anything while it is null.
    editing_ = node;
    editBox_->setFont(captionFont_);
    editBox_->setText(node->caption);
    editBox_->selectAll();
    FitEditBox();
    editBox_->show();
    editBox_->setFocus();
}

// The box is as wide as the wider of the old and the new text, each with "__" in front.
void UcTree::FitEditBox() {
    if (!editing_) return;
    const QRect caption = CaptionRect(editing_->key);
    // With the caption outside the window, the box keeps its last geometry.
    if (caption.isEmpty()) return;
    const QFontMetrics metrics(captionFont_);
    const int width = std::max(metrics.horizontalAdvance(QStringLiteral("__") + editing_->caption),
                               metrics.horizontalAdvance(QStringLiteral("__") + editBox_->text()));
    editBox_->setGeometry(caption.left(), caption.top(), width, rowHeight_);
}

void UcTree::CancelEdit() {
    if (!editing_) return;
    // Cleared before hiding. Hiding can take focus from the box and send a FocusOut through the
    // event filter, which then finds no edit and returns early.
    editing_ = nullptr;
    const bool hadFocus = editBox_->hasFocus();
    editBox_->hide();
    // Focus goes back to the tree only if the box had it, so focus elsewhere is left alone.
    if (hadFocus) setFocus();
}

void UcTree::CommitEdit() {
    if (!editing_) return;
    const QString key = editing_->key;
    const QString before = editing_->caption;
    const QString after = editBox_->text();
    CancelEdit();
    // Receivers see both texts before the caption changes. The node is then found again by key, so
    // if a receiver removed it there is nothing to write.
    emit NodeCaptionChanged(before, after);
    if (TreeNode* node = Find(key)) node->caption = after;
    Changed();
}

bool UcTree::eventFilter(QObject* watched, QEvent* event) {
    // Enter commits and Escape cancels, and both keys are consumed. Focus leaving the box discards
    // the edit. All other events pass on to the base class.
    if (watched == editBox_ && editing_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                CommitEdit();
                return true;
            }
            if (key == Qt::Key_Escape) {
                CancelEdit();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            CancelEdit();
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

}  // namespace kov::screen
