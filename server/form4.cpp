/*
 * Lists the *.txt files of the record folder and loads the chosen one into a sortable grid. The
 * constructor resolves the folder path once, builds the controls and fills the list before it
 * connects a signal. From then on a change of selection leads through chosenItem() to
 * File1_Click(), which reads the file and adds its rows to the grid, while a successful deletion
 * ends in refreshList(), which takes the names from disk again.
 */
#include "server/form4.h"

#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/nativepath.h"
#include "platform/twips.h"
#include "platform/twipsgeometry.h"
#include "platform/widgetcolors.h"
#include "server/scorerecord.h"
#include "server/servericons.h"
#include "server/servertexts.h"
#include "server/sessiongrids.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kLabelText = 0x0080FF; // orange
constexpr quint32 kLabelBack = 0x808080;
constexpr int kHeaderClickTwips = 270;

constexpr int kGridWidth = 10695;

} // namespace

Form4::Form4(const QString &appDir, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_folder(nativepath::resolve(scorerecord::folder(appDir)))
{
    setWindowIcon(servericons::programIcon());
    nativepath::makeFolder(m_folder);
    setWindowTitle(u"历次考试成绩记录"_s);
    setFixedSize(twips::toPixels(WidthTwips), twips::toPixels(HeightTwips));

    File1 = new QListWidget(this);
    File1->setGeometry(twipsgeometry::rect(30, 120, 3735, 5670));

    Label1 = new QLabel(this);
    Label1->setGeometry(twipsgeometry::rect(3930, 60, 10620, 390));
    Label1->setAlignment(Qt::AlignCenter);
    widgetcolors::setCaptionColor(Label1, kLabelText);
    widgetcolors::setBackColor(Label1, kLabelBack);
    QFont font(u"微软雅黑"_s);
    font.setPointSize(15);
    Label1->setFont(font);
    Label1->setText(u"考试记录名称"_s);

    Flex = new Grid(this);
    Flex->setGeometry(twipsgeometry::rect(3870, 570, kGridWidth, 6045));
    sessiongrids::prepareScoreGrid(*Flex, kGridWidth);

    XPButton1 = new QPushButton(u"删除考试记录"_s, this);
    XPButton1->setGeometry(twipsgeometry::rect(330, 5970, 2925, 435));

    refreshList();

    // A record is shown when it is chosen, by a click or from the keyboard. The list's current
    // row alone (set when the list takes the focus) chooses nothing.
    File1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The signal also comes when a selection is cleared, hence the test for a chosen item.
    connect(File1, &QListWidget::itemSelectionChanged, this, [this] {
        if (chosenItem())
            File1_Click();
    });
    connect(XPButton1, &QPushButton::clicked, this, &Form4::XPButton1_Click);
    connect(Flex, &Grid::gridMouseUp, this, &Form4::Flex_MouseUp);
}

void Form4::refreshList()
{
    File1->clear();
    File1->addItems(nativepath::listMatching(m_folder, u"*.txt"_s));
}

// The item belongs to the list, so the pointer holds only until refreshList() clears it.
QListWidgetItem *Form4::chosenItem() const
{
    const QList<QListWidgetItem *> chosen = File1->selectedItems();
    return chosen.isEmpty() ? nullptr : chosen.first();
}

void Form4::File1_Click()
{
    const QListWidgetItem *item = chosenItem();
    if (!item)
        return;
    const QString name = item->text();
    // The listing asks for "*.txt" only, so the last four characters are the extension: "math.txt"
    // gives the heading "math".
    Label1->setText(name.left(name.size() - 4));
    // Cut back to the first row before the read, so that a failed read leaves no scores of the
    // previous record under the new heading.
    Flex->setRows(1);
    QString error;
    const auto lines = scorerecord::read(QDir(m_folder).filePath(name), &error);
    if (!lines) {
        dialogs::msgBox(u"读取成绩记录失败！\r\n"_s + name + u"\r\n"_s + error,
                        dialogs::Information | dialogs::SystemModal,
                        servertexts::Title);
        return;
    }
    // One grid row per record line; the tabs separate the columns, so three cells go in as one
    // string with two tabs.
    for (const QStringList &cells : *lines)
        Flex->addItem(cells.join(u'\t'));
}

void Form4::XPButton1_Click()
{
    const QListWidgetItem *item = chosenItem();
    if (!item)
        return;
    if (!nativepath::removeFile(QDir(m_folder).filePath(item->text()))) {
        dialogs::msgBox(u"删除成绩记录失败！"_s,
                        dialogs::Information | dialogs::SystemModal,
                        servertexts::Title);
        return;
    }
    // Clearing the list deletes its items, so item must not be used after this call.
    refreshList();
}

void Form4::Flex_MouseUp(Qt::MouseButton button, int x, int y)
{
    // Only the top band of the grid sorts: a left click at y = 269 does, one at 270 does not.
    if (button == Qt::LeftButton && y < kHeaderClickTwips)
        m_tools.Sort(*Flex, x, y);
}
