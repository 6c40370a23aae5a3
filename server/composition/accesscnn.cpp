/*
 * Fills the chapter tree from two bank tables: LoadChapterTree() adds the root and the chapters,
 * then calls LoadSectionNodes() for each chapter it added. Both read through the bank's auxiliary
 * recordset, so whatever that held before is closed. Keys carry the stored names, while the shown
 * texts pass through StripSortPrefix().
 */
#include "server/composition/accesscnn.h"

#include "platform/recordset.h"
#include "platform/treeview.h"
#include "server/questionbank.h"

using namespace Qt::StringLiterals;

namespace accesscnn {
namespace {

bool isPrefixChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')
           || u == u'-' || u == u'－';
}

bool isHyphen(QChar c)
{
    return c == u'-' || c == u'－';
}

} // namespace

QString StripSortPrefix(const QString &name)
{
    const qsizetype slash = name.indexOf(u'\\');
    // Each part is stripped on its own: "01-A\02-B" becomes "A\B".
    if (slash >= 0)
        return StripSortPrefix(name.left(slash)) + u'\\' + StripSortPrefix(name.mid(slash + 1));
    // "01-集合" becomes "集合"; "1-集合" stays as it is, because its third character is no hyphen.
    if (name.size() >= 3 && isHyphen(name.at(2)) && isPrefixChar(name.at(0))
        && isPrefixChar(name.at(1)))
        return name.mid(3);
    return name;
}

void LoadChapterTree(TreeView &tree, QuestionBank &bank)
{
    tree.clearNodes();
    tree.addRoot(RootKey, RootText, RootImage);

    Recordset &rs = bank.rsAux();
    rs.close();
    QStringList chapters;
    if (rs.open(bank.bankCnn(), u"SELECT 章Id,章名称  from 分类章 order by 章名称"_s)) {
        const int nameColumn = rs.columnIndex(u"章名称"_s);
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
            const QString name = rs.value(nameColumn).toString();
            // An empty or repeated name adds no node and is left out, so no chapter's sections are
            // loaded twice.
            if (tree.addNode(RootKey, name, StripSortPrefix(name), ChapterImage))
                chapters.append(name);
        }
    }
    // Done only after the loop above, because loading sections reopens the recordset that loop
    // reads.
    for (const QString &name : std::as_const(chapters))
        LoadSectionNodes(tree, bank, name);
    if (TreeView::Node *root = tree.findNode(RootKey))
        root->setExpanded(true);
}

void LoadSectionNodes(TreeView &tree, QuestionBank &bank, const QString &chapterName)
{
    Recordset &rs = bank.rsAux();
    rs.close();
    // Section rows are matched against the chapter name without its sort prefix, while the node
    // keys keep it.
    if (!rs.open(bank.bankCnn(),
                 u"SELECT 节Id,节名称,章名称 from 分类节 where 章名称 = ? order by 节名称"_s,
                 {StripSortPrefix(chapterName)}))
        return;
    const int nameColumn = rs.columnIndex(u"节名称"_s);
    const QString chapterKey = chapterName + KeySeparator;
    QString group;    // the current group of sub-sections
    QString previous; // the previous row's section name
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        const QString s = rs.value(nameColumn).toString();
        const qsizetype p = s.indexOf(u'\\');
        if (p < 0) {
            tree.addNode(chapterName, chapterKey + s, StripSortPrefix(s), SectionImage);
            group.clear();
        } else {
            const QString a = s.left(p);
            if (a != group) {
                group = a;
                // With the rows "A", "A\x", "A\y" the first adds node A, so the second adds only x
                // beneath it. Were "A\x" the first row, node A would be added here, since
                // addNode() needs an existing parent key.
                if (previous != a)
                    tree.addNode(chapterName, chapterKey + a, StripSortPrefix(a), SectionImage);
            }
            tree.addNode(chapterKey + a,
                         chapterKey + s,
                         StripSortPrefix(s.mid(p + 1)),
                         SectionImage);
        }
        previous = s;
    }
}

} // namespace accesscnn
