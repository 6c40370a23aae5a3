// The ribbon of the main window: its tabs, the commands' table, and a click's dispatch.
#include "server/form1.h"

#include "server/ribbon/qozribbon.h"
#include "server/servericons.h"

using namespace Qt::StringLiterals;

namespace {

// Ribbon content: the tabs, in the order they are added. The groups and big buttons are the
// commands' table, Form1::ribbonCommands().
struct RibbonTab
{
    QString id;
    QString caption;
};

const RibbonTab kTabs[]
    = {{u"1"_s, u"考试管理"_s}, {u"2"_s, u"题库管理"_s}, {u"3"_s, u"成绩管理"_s}};
// The commands' groups are added in tab order: the bank tab's check group comes before the
// score tab's group, while the buttons follow the commands' table.
const QString kGroupOrder[] = {u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"7"_s, u"6"_s};
const QString kButtonCaption = QString(19, u' ');

} // namespace

// The ribbon's commands: each one's group and button, and what a click on it does.
struct Form1::RibbonCommand
{
    QString id;
    QString tab;
    QString group;
    servericons::ButtonIcon icon;
    QString toolTip;
    void (Form1::*action)();
};

std::span<const Form1::RibbonCommand> Form1::ribbonCommands()
{
    using servericons::ButtonIcon;
    static const RibbonCommand commands[] = {
        {u"1"_s,
         u"1"_s,
         u"试卷设置"_s,
         ButtonIcon::Paper,
         u"设置考试试题和考试时间"_s,
         &Form1::paperSettingsCommand},
        {u"2"_s,
         u"1"_s,
         u" 发 卷 "_s,
         ButtonIcon::Dispatch,
         u"给已经连接到服务器端的考生发卷"_s,
         &Form1::dispatchCommand},
        {u"3"_s,
         u"1"_s,
         u"成绩查看"_s,
         ButtonIcon::Scores,
         u"查看已交卷考生的成绩"_s,
         &Form1::toggleScoreView},
        {u"5"_s,
         u"2"_s,
         u"打开题库"_s,
         ButtonIcon::OpenBank,
         u"打开考试系统用的题库 obqbpro.mdb"_s,
         &Form1::openBankCommand},
        {u"6"_s,
         u"3"_s,
         u"成绩查看"_s,
         ButtonIcon::Paper,
         u"查看历次考试成绩"_s,
         &Form1::recordViewerCommand},
        {u"7"_s,
         u"2"_s,
         u"题库安检"_s,
         ButtonIcon::CheckBank,
         u"检查当前题库中的WORD试题是否适合考试系统"_s,
         &Form1::checkWORD},
    };
    return commands;
}

const Form1::RibbonCommand *Form1::ribbonCommand(const QString &id)
{
    for (const RibbonCommand &command : ribbonCommands()) {
        if (command.id == id)
            return &command;
    }
    return nullptr;
}

void Form1::fillRibbon()
{
    QozRibbon1->setPicture(servericons::programPicture());
    QozRibbon1->setCaption(windowTitle());
    QozRibbon1->setShowCustomMenu(false);
    for (const RibbonTab &tab : kTabs)
        QozRibbon1->addTab(tab.id, tab.caption);
    // Each command has a group of its own, named by the command's ID, holding its one button.
    for (const QString &id : kGroupOrder) {
        const RibbonCommand *command = ribbonCommand(id);
        QozRibbon1->addCat(command->id, command->tab, command->group, false);
    }
    for (const RibbonCommand &command : ribbonCommands()) {
        QozRibbon1->addButton(command.id,
                              command.id,
                              kButtonCaption,
                              servericons::buttonPicture(command.icon),
                              false,
                              command.toolTip);
    }
    QozRibbon1->refresh();
}

void Form1::QozRibbon1_ButtonClick(const QString &ID, const QString &Caption)
{
    Q_UNUSED(Caption);
    if (const RibbonCommand *command = ribbonCommand(ID))
        (this->*command->action)();
}
