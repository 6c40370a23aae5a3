#pragma once

#include <QHash>
#include <QIcon>
#include <QString>
#include <QTreeWidget>

// A tree whose nodes are addressed by a unique text key, with images taken by key from the
// tree's image list. Nodes are added under a parent given by its key; a key that exists already,
// or a parent that does not, adds nothing. nodeClick follows a click on a node, nodeExpand every
// expansion of a node (by the user or by setExpanded).
class TreeView : public QTreeWidget
{
    Q_OBJECT

public:
    using Node = QTreeWidgetItem;

    explicit TreeView(QWidget *parent = nullptr);

    // The images nodes refer to by key.
    void setImageList(const QHash<QString, QIcon> &images);
    const QHash<QString, QIcon> &imageList() const { return m_images; }

    // Adds a top node. Returns the new node, nothing when the key is empty or taken.
    Node *addRoot(const QString &key, const QString &text, const QString &imageKey = {});
    // Adds a node under the node keyed parentKey. Returns the new node, nothing when the key is
    // empty or taken or the parent is unknown.
    Node *addNode(const QString &parentKey,
                  const QString &key,
                  const QString &text,
                  const QString &imageKey = {});
    Node *findNode(const QString &key) const;
    // Removes every node.
    void clearNodes();
    int nodeCount() const { return int(m_nodes.size()); }

    static QString key(const Node *node);
    static QString nodeText(const Node *node);
    static void setNodeText(Node *node, const QString &text);
    static QString imageKey(const Node *node);
    // The parent node; nothing for a top node.
    static Node *parentNode(const Node *node);
    // Every node, parents before their children, in the order they were added.
    QList<Node *> nodes() const;

signals:
    void nodeClick(QTreeWidgetItem *node);
    void nodeExpand(QTreeWidgetItem *node);

private:
    Node *add(Node *parent, const QString &key, const QString &text, const QString &imageKey);

    QHash<QString, QIcon> m_images;
    QHash<QString, Node *> m_nodes;
    QList<Node *> m_order;
};
