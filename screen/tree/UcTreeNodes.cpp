// The tree control's nodes: adding, removing, moving, sorting, expanding and collapsing, the selection
// and the exposed list (the nodes not inside a collapsed one, in display order).
#include <QTime>
#include <algorithm>
#include <limits>

#include "screen/tree/UcTree.h"

namespace kov::screen {

namespace {

// Chunks grow from 16 nodes to 4096, so a small tree stays small and a large one makes few allocations.
constexpr int kFirstChunk = 16;
constexpr int kLargestChunk = 4096;

// Each chunk holds twice as many nodes as the one before it, up to the largest size. Index 0 holds
// 16, index 3 holds 128, and index 8 holds 4096. Any index from 8 up returns the largest size
// directly, so 16 is never shifted by a count that would overflow an int.
int ChunkCapacity(std::size_t index) {
    return index >= 8 ? kLargestChunk : std::min(kFirstChunk << index, kLargestChunk);
}

// One level below parent; a chain deeper than the counter holds stays at its largest value.
qint16 DepthBelow(const TreeNode* parent) {
    return parent->depth < std::numeric_limits<qint16>::max() ? qint16(parent->depth + 1) : parent->depth;
}

// Visits the nodes below root depth first, in their order, without recursion (a deep chain must not
// exhaust the stack); visit(parent, child) says whether to go below child.
template <typename Visit>
void WalkDepthFirst(const TreeNode& root, Visit visit) {
    // Each entry is a node and the index of its next child to visit. The entry is read again from
    // back() on every pass because emplace_back can move the vector. next is incremented before a
    // child is pushed, so the parent resumes at its following child once that child's subtree is
    // done. Visit runs before descending, which gives display order.
    std::vector<std::pair<const TreeNode*, std::size_t>> stack;
    stack.emplace_back(&root, 0);
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next == node->children.size()) {
            stack.pop_back();
            continue;
        }
        TreeNode* child = node->children[next++];
        if (visit(*node, child) && !child->children.empty()) stack.emplace_back(child, 0);
    }
}

}  // namespace

// Nodes live in chunk arrays that are never resized, so the pointers held by hash_, children and
// the selection stay valid as more nodes are added. The last chunk is full when lastChunkUsed_
// reaches its capacity. The new chunk's capacity comes from the current chunk count, which is its
// own index: after 16 nodes, a chunk of 32 is made.
TreeNode* UcTree::NewNode() {
    if (chunks_.empty() || lastChunkUsed_ == ChunkCapacity(chunks_.size() - 1)) {
        chunks_.push_back(std::make_unique<TreeNode[]>(std::size_t(ChunkCapacity(chunks_.size()))));
        lastChunkUsed_ = 0;
    }
    return &chunks_.back()[std::size_t(lastChunkUsed_++)];
}

// Visits live nodes in allocation order, not tree order, and skips removed slots. Only the last
// chunk is partly used. root_ is a member and not in any chunk, so it is never visited.
template <typename F>
void UcTree::ForEachNode(F&& visit) {
    for (std::size_t c = 0; c < chunks_.size(); ++c) {
        const int used = c + 1 == chunks_.size() ? lastChunkUsed_ : ChunkCapacity(c);
        TreeNode* nodes = chunks_[c].get();
        for (int i = 0; i < used; ++i)
            if (!nodes[i].removed_) visit(&nodes[i]);
    }
}

// The earliest allocated node that is still live, or nullptr when there is none.
TreeNode* UcTree::FirstAdded() const {
    for (std::size_t c = 0; c < chunks_.size(); ++c) {
        const int used = c + 1 == chunks_.size() ? lastChunkUsed_ : ChunkCapacity(c);
        for (int i = 0; i < used; ++i)
            if (!chunks_[c][std::size_t(i)].removed_) return &chunks_[c][std::size_t(i)];
    }
    return nullptr;
}

// The time alone would give two failures within one second the same key; the counter keeps them apart.
QString UcTree::FailedKey() {
    // The time is written as seconds, minutes, hours. At 14:05:09 with failures_ at 2, the key is
    // "090514" followed by "3". The counter keeps climbing until the key is not already in hash_.
    const QString time = QTime::currentTime().toString(QStringLiteral("ssmmhh"));
    QString key;
    do {
        key = time + QString::number(++failures_);
    } while (hash_.contains(key));
    return key;
}

// Returns the key actually stored, which callers must use. An unknown parent key puts the node
// under the root and replaces the requested key with a generated one. An empty parent key means
// the root.
QString UcTree::Add(const QString& parentKey, const QString& key, const QString& caption,
                    const QString& imageKey, const QString& expandedImageKey) {
    TreeNode* parent = &root_;
    QString given = key;
    if (!parentKey.isEmpty()) {
        parent = Find(parentKey);
        if (!parent) {
            parent = &root_;
            given = FailedKey();
        }
    }
    // The root's own key and any key already in use are refused, because hash_ maps each key to
    // one node.
    if (given == kRootKey || hash_.contains(given)) given = FailedKey();

    TreeNode* node = NewNode();
    node->key = given;
    node->caption = caption;
    node->imageKey = imageKey;
    node->expandedImageKey = expandedImageKey;
    node->parent = parent;
    node->depth = DepthBelow(parent);
    // New nodes go last among their siblings.
    parent->children.push_back(node);
    hash_.insert(given, node);
    ++count_;
    // A node under a collapsed one leaves the exposed list as it is.
    if (parent->expanded && IsExposed(parent)) Invalidate();
    // Deferred, so many Adds in a row cost a single scroll bar and window update.
    Relayout();
    return given;
}

// Does not unlink top from its parent, so the caller must erase it from its siblings first. The
// slot is not reused, because NewNode only ever takes from the end of the last chunk. Each node
// removed lowers count_ by one.
void UcTree::RemoveSubtree(TreeNode* top) {
    // Without recursion: a deep chain must not exhaust the stack.
    std::vector<TreeNode*> stack{top};
    while (!stack.empty()) {
        TreeNode* node = stack.back();
        stack.pop_back();
        // The children are copied onto the stack before the reset below clears them; otherwise the
        // rest of the subtree would never be reached.
        stack.insert(stack.end(), node->children.begin(), node->children.end());
        hash_.remove(node->key);
        if (editing_ == node) CancelEdit();
        if (pressed_ == node) pressed_ = nullptr;
        if (dropTarget_ == node) dropTarget_ = nullptr;
        // The slot stays; its texts and children go.
        *node = TreeNode();
        // Set after the reset, because assigning a fresh TreeNode overwrites every field.
        node->removed_ = true;
        --count_;
    }
}

// Returns false for an unknown key. The new selection is chosen before erasing. An only child
// hands the selection to its parent, or to nothing when the parent is the root. Otherwise the
// following sibling is chosen, or the preceding one for the last child. Removing C from A, B, C
// selects B. The selection is replaced even if the removed node was not selected.
bool UcTree::Remove(const QString& key) {
    TreeNode* node = Find(key);
    if (!node) return false;
    std::vector<TreeNode*>& siblings = node->parent->children;
    const auto at = std::find(siblings.begin(), siblings.end(), node);
    TreeNode* next = nullptr;
    if (siblings.size() == 1)
        next = node->parent == &root_ ? nullptr : node->parent;
    else if (at + 1 != siblings.end())
        next = *(at + 1);
    else
        next = *(at - 1);
    siblings.erase(at);
    RemoveSubtree(node);
    selected_ = next;
    Invalidate();
    Changed();
    return true;
}

void UcTree::Clear() {
    // Editing and dragging end first, so that no member still points into the chunks freed below.
    CancelEdit();
    EndDrag();
    pressed_ = nullptr;
    hash_.clear();
    chunks_.clear();
    lastChunkUsed_ = 0;
    root_.children.clear();
    root_.children.shrink_to_fit();
    count_ = 0;
    selected_ = nullptr;
    // Cached pictures are dropped along with the nodes.
    images_.clear();
    first_ = 1;
    Invalidate();
    Changed();
}

// --- moving and sorting -------------------------------------------------------------------------

bool UcTree::IsUnder(const TreeNode* node, const TreeNode* ancestor) {
    // Strict: a node is not under itself, and a null node is under nothing. Walks parents until a
    // null parent.
    for (const TreeNode* up = node ? node->parent : nullptr; up; up = up->parent)
        if (up == ancestor) return true;
    return false;
}

bool UcTree::IsDescendentOf(const QString& key, const QString& ancestorKey) const {
    // The root key stands for the root, which every attached node is under. An unknown key on
    // either side gives false.
    const TreeNode* ancestor = ancestorKey == kRootKey ? &root_ : Find(ancestorKey);
    return ancestor && IsUnder(Find(key), ancestor);
}

// Only nodes below top are changed; the caller sets top's own depth first.
void UcTree::SetDepths(TreeNode* top) {
    std::vector<TreeNode*> stack{top};
    while (!stack.empty()) {
        TreeNode* node = stack.back();
        stack.pop_back();
        for (TreeNode* child : node->children) {
            child->depth = DepthBelow(node);
            stack.push_back(child);
        }
    }
}

bool UcTree::SetParent(const QString& key, const QString& newParentKey) {
    TreeNode* node = Find(key);
    TreeNode* parent = newParentKey.isEmpty() || newParentKey == kRootKey ? &root_ : Find(newParentKey);
    // Refuses an unknown node or parent, a move to the same parent, and a move onto the node
    // itself or into its own subtree, which would make a cycle. An empty key or the root key means
    // the root.
    if (!node || !parent || parent == node->parent || parent == node || IsUnder(parent, node)) return false;
    std::vector<TreeNode*>& siblings = node->parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), node));
    parent->children.push_back(node);
    node->parent = parent;
    // The new parent is expanded so that the moved node gets a row, unless an ancestor higher up
    // is collapsed.
    if (parent != &root_) parent->expanded = true;
    node->depth = DepthBelow(parent);
    SetDepths(node);
    Invalidate();
    Changed();
    return true;
}

// Sorts case-insensitively by caption. The stable sort keeps equal captions in their current
// order. The root's children are sorted separately because ForEachNode never reaches root_.
void UcTree::Sort() {
    const auto byCaption = [](const TreeNode* a, const TreeNode* b) {
        return a->caption.compare(b->caption, Qt::CaseInsensitive) < 0;
    };
    std::stable_sort(root_.children.begin(), root_.children.end(), byCaption);
    ForEachNode([&](TreeNode* node) {
        if (node->children.size() > 1)
            std::stable_sort(node->children.begin(), node->children.end(), byCaption);
    });
    Invalidate();
    Changed();
}

QStringList UcTree::NodeLines() const {
    QStringList lines;
    lines.reserve(count_);
    // Every node is listed, collapsed or not, in display order, so each parent's line comes before
    // its children's. Top-level nodes get an empty parent field, and each line ends with a comma.
    WalkDepthFirst(root_, [&](const TreeNode& parent, const TreeNode* child) {
        lines.append(QStringLiteral("node=") + (&parent == &root_ ? QString() : parent.key) + u',' + child->key +
                     u',' + child->caption + u',' + child->imageKey + u',' + child->expandedImageKey + u',');
        return true;
    });
    return lines;
}

// --- expanding and collapsing -------------------------------------------------------------------

void UcTree::ExpandAll() {
    // The root is not touched; it stays expanded from construction.
    ForEachNode([](TreeNode* node) { node->expanded = true; });
    Invalidate();
    Changed();
}

void UcTree::CollapseAll() {
    ForEachNode([](TreeNode* node) { node->expanded = false; });
    Invalidate();
    first_ = 1;
    // Only top-level nodes keep rows after collapsing everything, so the first of them is selected
    // and the window returns to the top.
    selected_ = root_.children.empty() ? nullptr : root_.children.front();
    Changed();
}

void UcTree::Expand(const QString& key, bool cascade) {
    if (TreeNode* node = Find(key)) ExpandNode(node, cascade);
}

void UcTree::Collapse(const QString& key, bool cascade) {
    if (TreeNode* node = Find(key)) CollapseNode(node, cascade);
}

void UcTree::SetExpanded(TreeNode* top, bool expanded, bool cascade) {
    top->expanded = expanded;
    if (!cascade) return;
    // With cascade set, every descendant is set, leaves included, not just top.
    std::vector<TreeNode*> stack(top->children.begin(), top->children.end());
    while (!stack.empty()) {
        TreeNode* node = stack.back();
        stack.pop_back();
        node->expanded = expanded;
        stack.insert(stack.end(), node->children.begin(), node->children.end());
    }
}

// first_ is the 1-based position of the top row shown, while row is 0-based. Take page 10, first_
// 1, and a node at row 5 with 8 new rows. The last row shown is 9 and the last new row is 13, so
// wanted is min(5, 4) + 1 = 5, which shows rows 4 to 13. With 20 new rows, min(5, 16) + 1 = 6 puts
// the node at the top. ScrollTo ends in Changed, hence the early return.
void UcTree::ExpandNode(TreeNode* node, bool cascade) {
    SetExpanded(node, true, cascade);
    Invalidate();
    // Show the new rows, but keep the expanded node in the window.
    const int row = RowOf(node);
    if (row >= 0) {
        const int lastShown = first_ - 1 + PageSize() - 1;
        const int lastNew = row + ExposedDescendants(node);
        if (lastNew > lastShown) {
            const int wanted = std::min(row, lastNew - PageSize() + 1) + 1;
            if (wanted > first_) {
                ScrollTo(wanted);
                return;
            }
        }
    }
    Changed();
}

void UcTree::CollapseNode(TreeNode* node, bool cascade) {
    SetExpanded(node, false, cascade);
    // A selection inside the collapsed subtree moves to the collapsed node, which still has a row.
    // A null selection is not under anything.
    if (IsUnder(selected_, node)) selected_ = node;
    Invalidate();
    Changed();
}

void UcTree::Toggle(TreeNode* node) {
    if (node->expanded)
        CollapseNode(node, false);
    else
        ExpandNode(node, false);
}

// --- the selection ------------------------------------------------------------------------------

const TreeNode* UcTree::SelectedItem() const {
    // With nothing selected, the earliest added live node stands in, so a non-empty tree always
    // reports a selection.
    return selected_ ? selected_ : FirstAdded();
}

QString UcTree::SelectedKey() const {
    const TreeNode* node = SelectedItem();
    return node ? node->key : QString();
}

void UcTree::Select(const QString& key) {
    if (TreeNode* node = Find(key)) {
        SelectNode(node, true);
        // A hidden node is selected without expanding its ancestors or scrolling.
        if (IsExposed(node)) ScrollIntoView(node);
        Changed();
    }
}

// node may be null; the signal is sent only for a real node when notify is set.
void UcTree::SelectNode(TreeNode* node, bool notify) {
    selected_ = node;
    viewport()->update();
    if (notify && node) emit NodeSelected(node->key);
}

// --- the exposed list ---------------------------------------------------------------------------

void UcTree::Invalidate() {
    // Cheap, so every change can call it. The list is rebuilt only when next read, through
    // EnsureExposed.
    exposedDirty_ = true;
}

// Runs from const readers, so the list and its flag must be mutable. The walk goes below only
// expanded nodes. Each listed node records its row, which lets RowOf answer without a search.
void UcTree::EnsureExposed() const {
    if (!exposedDirty_) return;
    exposedDirty_ = false;
    exposed_.clear();
    WalkDepthFirst(root_, [this](const TreeNode&, TreeNode* child) {
        child->row_ = int(exposed_.size());
        exposed_.push_back(child);
        return child->expanded;
    });
}

int UcTree::RowOf(const TreeNode* node) const {
    EnsureExposed();
    // row_ keeps its value from the last rebuild in which the node was listed. A node hidden since
    // then therefore carries a stale row, so the slot is checked to hold this very node. The root
    // is never listed and gives -1.
    if (!node || node->row_ < 0 || std::size_t(node->row_) >= exposed_.size()) return -1;
    return exposed_[std::size_t(node->row_)] == node ? node->row_ : -1;
}

// Follows the parent chain instead of building the list. The root counts as exposed, but its own
// flag is not consulted for the others. A null node is not exposed.
bool UcTree::IsExposed(const TreeNode* node) const {
    if (node == &root_) return true;
    for (const TreeNode* up = node ? node->parent : nullptr; up && up != &root_; up = up->parent)
        if (!up->expanded) return false;
    return node != nullptr;
}

int UcTree::ExposedDescendants(const TreeNode* node) const {
    const int row = RowOf(node);
    if (row < 0) return 0;
    int end = row + 1;
    while (std::size_t(end) < exposed_.size() && exposed_[std::size_t(end)]->depth > node->depth) ++end;
    return end - row - 1;
}

int UcTree::ExposedCount() const {
    EnsureExposed();
    return int(exposed_.size());
}

QString UcTree::ExposedKey(int index) const {
    EnsureExposed();
    // An index outside the list gives an empty string.
    return index >= 0 && std::size_t(index) < exposed_.size() ? exposed_[std::size_t(index)]->key : QString();
}

}  // namespace kov::screen
