/*
 * Keeps a key-addressed tree by pairing the widget's items with two indexes: a hash from key to
 * item and a list in order of insertion. Both public add methods end in add(), which creates the
 * item, stores its key and image key in data roles and enters it in both indexes. Lookups and
 * listings read the indexes, not the widget, so items must go through add() and clearNodes() to
 * stay in step.
 */
#include "platform/treeview.h"

namespace {

constexpr int KeyRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;

} // namespace

TreeView::TreeView(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(16, 16));
    setEditTriggers(NoEditTriggers);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int) {
        emit nodeClick(item);
    });
    connect(this, &QTreeWidget::itemExpanded, this, &TreeView::nodeExpand);
}

void TreeView::setImageList(const QHash<QString, QIcon> &images)
{
    // Icons are looked up when a node is added, so nodes already in the tree keep theirs.
    m_images = images;
}

TreeView::Node *TreeView::addRoot(const QString &key, const QString &text, const QString &imageKey)
{
    return add(nullptr, key, text, imageKey);
}

TreeView::Node *TreeView::addNode(const QString &parentKey,
                                  const QString &key,
                                  const QString &text,
                                  const QString &imageKey)
{
    Node *parent = m_nodes.value(parentKey);
    // A null parent would make add() create a top node instead.
    if (!parent)
        return nullptr;
    return add(parent, key, text, imageKey);
}

TreeView::Node *TreeView::add(Node *parent,
                              const QString &key,
                              const QString &text,
                              const QString &imageKey)
{
    if (key.isEmpty() || m_nodes.contains(key))
        return nullptr;
    auto *node = new QTreeWidgetItem;
    node->setText(0, text);
    node->setData(0, KeyRole, key);
    node->setData(0, ImageRole, imageKey);
    // An image key without an entry yields a null icon, and the node shows none.
    if (!imageKey.isEmpty())
        node->setIcon(0, m_images.value(imageKey));
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    m_nodes.insert(key, node);
    m_order.append(node);
    return node;
}

TreeView::Node *TreeView::findNode(const QString &key) const
{
    return m_nodes.value(key);
}

void TreeView::clearNodes()
{
    // clear() deletes the items, so the bare pointers in both indexes must go with them.
    clear();
    m_nodes.clear();
    m_order.clear();
}

QString TreeView::key(const Node *node)
{
    return node ? node->data(0, KeyRole).toString() : QString();
}

QString TreeView::nodeText(const Node *node)
{
    return node ? node->text(0) : QString();
}

void TreeView::setNodeText(Node *node, const QString &text)
{
    if (node)
        node->setText(0, text);
}

QString TreeView::imageKey(const Node *node)
{
    return node ? node->data(0, ImageRole).toString() : QString();
}

TreeView::Node *TreeView::parentNode(const Node *node)
{
    return node ? node->parent() : nullptr;
}

QList<TreeView::Node *> TreeView::nodes() const
{
    return m_order;
}
