// The tree control: a self-drawn hierarchy of nodes (key, caption, pictures) over a flat list of the
// nodes not hidden inside collapsed ones, of which only the rows in the window are drawn, so a tree
// of any size costs the same to draw. It knows nothing of process files or commands.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

namespace kov::screen {

class UcTree;

// One node. Trees of a hundred thousand nodes are common, so a node holds no more than this.
struct TreeNode {
    QString key;
    QString caption;
    QString imageKey;
    QString expandedImageKey;  // shown while expanded, when not empty
    TreeNode* parent = nullptr;
    std::vector<TreeNode*> children;
    qint16 depth = 0;  // parent's + 1; the hidden root 0, top-level nodes 1
    bool expanded = false;

private:
    friend class UcTree;
    bool removed_ = false;
    int row_ = -1;  // place in the exposed list when it was last built
};

class UcTree : public QAbstractScrollArea {
    Q_OBJECT
public:
    static inline const QString kRootKey = QStringLiteral("-|*MASTER*|-");

    explicit UcTree(QWidget* parent = nullptr);
    ~UcTree() override;

    // --- the nodes --------------------------------------------------------------------------------

    // Returns the key the node got. A parent key that no node has (the node goes to the top level)
    // or a key that is taken gives the node the time "ssmmhh" followed by a counter instead.
    QString Add(const QString& parentKey, const QString& key, const QString& caption, const QString& imageKey,
                const QString& expandedImageKey);
    // Removes the node and its descendants; afterwards the parent is selected when the node was an
    // only child, else the next sibling, else the previous one.
    bool Remove(const QString& key);
    void Clear();  // also forgets every picture
    int Count() const { return count_; }
    const TreeNode* Item(const QString& key) const { return hash_.value(key, nullptr); }
    const TreeNode* Root() const { return &root_; }

    void ExpandAll();
    void CollapseAll();  // selects the first node
    // Expanding scrolls to show the node's exposed descendants, never past bringing the node to the
    // first row; collapsing a node that holds the selection selects the node.
    void Expand(const QString& key, bool cascade);
    void Collapse(const QString& key, bool cascade);
    // Moves the node under newParentKey ("" the top level) and expands the new parent. Refused
    // (false) for the current parent, the node itself or one of its descendants.
    bool SetParent(const QString& key, const QString& newParentKey);
    bool IsDescendentOf(const QString& key, const QString& ancestorKey) const;
    void Sort();  // every node's children by caption, case-insensitive; equal captions keep their order

    QString SelectedKey() const;
    void Select(const QString& key);  // emits NodeSelected
    // The selected node, else the first node added that is still there, else nullptr.
    const TreeNode* SelectedItem() const;

    // "node=" parent "," key "," caption "," image "," expanded image "," per node in display order
    // (parent empty for the top level), collapsed ones included.
    QStringList NodeLines() const;

    // Pictures of image keys come from here; each key is asked for once, until Clear.
    void SetImageLoader(std::function<QPixmap(const QString&)> loader);

    // --- properties -------------------------------------------------------------------------------

    int IconSize() const { return iconSize_; }
    void SetIconSize(int px);
    int Indentation() const { return indentation_; }
    void SetIndentation(int px);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int points);
    QColor NodeColour() const { return nodeColour_; }
    void SetNodeColour(const QColor& colour);
    QColor SelectedNodeColour() const { return selectedNodeColour_; }
    void SetSelectedNodeColour(const QColor& colour);
    double AnimationSpeed() const { return animationSpeed_; }
    void SetAnimationSpeed(double speed);  // below 1: 0, no animation
    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& colour);
    QPixmap Picture() const { return picture_; }
    void SetPicture(const QPixmap& picture);

    void Refresh();
    void StartLabelEdit();
    bool IsEditing() const { return editing_ != nullptr; }
    QLineEdit* EditBox() const { return editBox_; }

    // --- the exposed list and the window over it ---------------------------------------------------

    int ExposedCount() const;
    QString ExposedKey(int index) const;     // 0-based; "" outside
    int Position() const { return first_; }  // 1-based first row shown, as the scroll bar
    int PageSize() const;                    // whole rows that fit
    int LastPosition() const;
    void SetPosition(int position);
    int RowHeight() const { return rowHeight_; }
    QRect CaptionRect(const QString& key) const;   // empty when not in the window
    QRect ExpanderRect(const QString& key) const;  // likewise; also when the node has no children
    QRect IconRect(const QString& key) const;
    // A scroll by rows is animated in these steps: 2, 4, 8 ... (none above 1022), then the rest.
    static std::vector<int> AnimationSteps(int rows);

signals:
    void Message(const QString& text);
    void NodeCaptionChanged(const QString& oldCaption, const QString& newCaption);
    void NodeSelected(const QString& key);
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Part { None, Row, Expander, Icon, Caption };
    struct Hit {
        TreeNode* node = nullptr;
        Part part = Part::None;
    };

    // Nodes live in chunks that never move, so pointers to them stay good until Clear.
    TreeNode* NewNode();
    TreeNode* Find(const QString& key) const { return hash_.value(key, nullptr); }
    TreeNode* FirstAdded() const;
    QString FailedKey();
    void RemoveSubtree(TreeNode* node);
    template <typename F>
    void ForEachNode(F&& visit);
    static void SetDepths(TreeNode* node);
    static bool IsUnder(const TreeNode* node, const TreeNode* ancestor);

    void Invalidate();  // the exposed list is built again before it is next read
    void EnsureExposed() const;
    bool IsExposed(const TreeNode* node) const;
    int RowOf(const TreeNode* node) const;  // place in the exposed list, -1 when hidden
    int ExposedDescendants(const TreeNode* node) const;

    static void SetExpanded(TreeNode* node, bool expanded, bool cascade);
    void ExpandNode(TreeNode* node, bool cascade);
    void CollapseNode(TreeNode* node, bool cascade);
    void Toggle(TreeNode* node);
    void SelectNode(TreeNode* node, bool notify);

    int FontHeight() const;
    void UpdateMetrics();
    void Changed();   // scroll bar follows, repaint
    void Relayout();  // Changed once the caller returns to the event loop: adds come in long runs
    void UpdateScrollBar();
    void ScrollTo(int position);  // animated when the speed says so
    void ScrollIntoView(const TreeNode* node);
    int NodeX(const TreeNode* node) const { return indentation_ * (node->depth - 1); }
    int CaptionX(const TreeNode* node) const { return NodeX(node) + iconSize_ + 16; }
    int CaptionWidth(const TreeNode* node) const;
    QRect RowRect(int row) const;  // in the viewport, row 0-based in the exposed list
    Hit HitAt(QPoint at) const;
    QPixmap Image(const QString& key) const;
    void PaintRow(class QPainter& painter, const TreeNode* node, int y) const;
    static void PaintExpander(class QPainter& painter, const QRect& box, bool expanded, const QColor& ink);

    void KeySelect(TreeNode* node);
    void CancelEdit();
    void CommitEdit();
    void FitEditBox();
    void EndDrag();

    std::vector<std::unique_ptr<TreeNode[]>> chunks_;
    int lastChunkUsed_ = 0;
    QHash<QString, TreeNode*> hash_;
    TreeNode root_;
    int count_ = 0;
    int failures_ = 0;
    TreeNode* selected_ = nullptr;

    mutable std::vector<TreeNode*> exposed_;
    mutable bool exposedDirty_ = false;
    int first_ = 1;

    std::function<QPixmap(const QString&)> loader_;
    mutable QHash<QString, QPixmap> images_;

    int iconSize_ = 16;
    int indentation_ = 16;
    int fontSize_ = 10;
    QFont captionFont_;
    int rowHeight_ = 18;
    QColor nodeColour_;
    QColor selectedNodeColour_;
    double animationSpeed_ = 0;
    QColor backColor_;
    QPixmap picture_;
    bool settingBar_ = false;
    bool relayoutPending_ = false;

    QLineEdit* editBox_ = nullptr;
    TreeNode* editing_ = nullptr;

    TreeNode* pressed_ = nullptr;  // caption or icon under a left press: may become a drag
    QPoint pressAt_;
    bool dragging_ = false;
    TreeNode* dropTarget_ = nullptr;
    QPoint dragAt_;
};

// The lines of a node file's text that hold "node=" become nodes of the tree, in order: "node="
// parent "," key "," caption "," image "," expanded image (the last only for top-level nodes).
void AddNodeText(UcTree& tree, QStringView text);

}  // namespace kov::screen
