#include "server/composition/form5.h"

#include "common/pathtext.h"
#include "platform/dialogs.h"
#include "platform/nativepath.h"
#include "platform/twips.h"
#include "platform/twipsgeometry.h"
#include "platform/widgetcolors.h"
#include "server/composition/strategyfile.h"
#include "server/servericons.h"
#include "server/servertexts.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

using widgetcolors::setBackColor;

QLabel *label(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    setBackColor(l, Form5::BackColor);
    return l;
}

} // namespace

Form5::Form5(QString mdbDir, SaveZujuan saveZujuan, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_mdbDir(std::move(mdbDir))
    , m_saveZujuan(std::move(saveZujuan))
{
    setModal(true);
    setBackColor(this, BackColor);

    Label1[0] = label(this, u"输入组卷策略名称"_s);
    twipsgeometry::place(Label1[0], 120, 180, 1575, 255);
    Text1 = new QLineEdit(this);
    twipsgeometry::place(Text1, 1740, 120, 2775, 345);
    Text1->installEventFilter(this);
    Command1 = new QPushButton(u"保存"_s, this);
    twipsgeometry::place(Command1, 4620, 90, 1215, 405);
    // Enter in the name box saves once, through the box's own key handling.
    Command1->setAutoDefault(false);
    Command1->setDefault(false);

    Frame2 = new QGroupBox(this);
    setBackColor(Frame2, BackColor);
    twipsgeometry::place(Frame2, 60, FrameTopTwips, WidthTwips - 120, 5055);
    Label1[1] = label(Frame2, u"已经存在的组卷策略"_s);
    twipsgeometry::place(Label1[1], 120, 120, 2415, 255);
    List1 = new QListWidget(Frame2);
    twipsgeometry::place(List1, 120, 420, WidthTwips - 360, 4515);

    // Qt sizes the area inside the frame, so the caption and borders come off first: 6120 - 405 =
    // 5715 twips.
    setFixedSize(twips::toPixels(WidthTwips),
                 twips::toPixels(OuterHeightTwips - CaptionAndBordersTwips));

    connect(List1, &QListWidget::itemSelectionChanged, this, &Form5::List1_Click);
    connect(Command1, &QPushButton::clicked, this, &Form5::Command1_Click);
}

void Form5::showEvent(QShowEvent *event)
{
    // loadlist appends without clearing, so a second show of the same window would list every name
    // twice without this flag.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void Form5::Form_Load()
{
    setWindowIcon(servericons::programIcon());
    if (formType >= 1) {
        setWindowTitle(u"保存组卷策略文件"_s);
        Frame2->move(Frame2->x(), twips::toPixels(FrameTopTwips));
        setFixedHeight(twips::toPixels(OuterHeightTwips - CaptionAndBordersTwips));
    }
    loadlist();
}

void Form5::loadlist()
{
    List1->addItems(strategyfile::names(m_mdbDir));
}

void Form5::List1_Click()
{
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    // The signal also comes when a selection is cleared, and first() needs a non-empty list.
    if (formType >= 1 && !selected.isEmpty())
        Text1->setText(selected.first()->text());
}

void Form5::Command1_Click()
{
    const QString name = trimSpaces(Text1->text());
    Text1->setText(name);
    if (name.isEmpty())
        return;
    if (!strategyfile::checkName(name))
        return;
    const QString zjname = strategyfile::path(m_mdbDir, name);
    if (nativepath::exists(zjname)
        && dialogs::msgBox(u"已经存在同名组卷策略文件,是否替换?"_s,
                           dialogs::YesNo | dialogs::Question,
                           servertexts::Title)
               != dialogs::Yes)
        return;
    // Without a callback, or when it returns false, the window stays open with the name still in
    // the box for another try.
    if (!m_saveZujuan || !m_saveZujuan(zjname))
        return;
    accept();
}

bool Form5::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Command1_Click();
            // Ends the key press here, so that neither the line edit nor the dialog's own Enter
            // handling acts on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
