#pragma once

#include "compositionbank.h"

#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/settingsstore.h"
#include "platform/treeview.h"
#include "platform/twips.h"
#include "server/composition/droplist.h"
#include "server/composition/form2.h"
#include "server/form1.h"
#include "server/questionbank.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// A pick in a drop-down list, as its pop-up makes it: the entry becomes current and is reported.
inline void pick(DropList &list, int index)
{
    list.setCurrentIndex(index);
    emit list.activated(index);
}

inline QStringList entries(const QComboBox &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.itemText(i));
    return texts;
}

// "1" to last.
inline QStringList numbers(int last)
{
    QStringList texts;
    for (int i = 1; i <= last; ++i)
        texts.append(QString::number(i));
    return texts;
}

// The centre of a cell, in the grid's viewport.
inline QPoint cellCentre(Grid &grid, int row, int col)
{
    const QPoint topLeft(twips::toPixels(grid.colPos(col)), twips::toPixels(grid.rowPos(row)));
    const QPoint inWidget = topLeft
                            + QPoint(twips::toPixels(grid.colWidth(col)) / 2,
                                     twips::toPixels(grid.rowHeight(row)) / 2);
    return grid.viewport()->mapFrom(&grid, inWidget);
}

// One selection row as the examiner makes it: a tree node and the positions in the lists.
struct RowSpec
{
    QString node;
    int type = 0;
    int difficulty = 0;
    int level = 0;
    int count = 1;
};

// A main window on a bank made for the test, and a paper settings window loaded on it. Boxes are
// answered by a scripted responder that the test can read.
class CompositionFixture
{
public:
    bool make(const CompositionBank &content)
    {
        m_dir.emplace();
        SettingsStore::setRootFolder(m_dir->filePath(QStringLiteral("settings")));
        const QString folder = m_dir->filePath(QStringLiteral("bank"));
        if (!makeCompositionBank(folder, content))
            return false;
        auto bank = std::make_unique<QuestionBank>();
        if (!bank->open(folder + QStringLiteral("\\obqbpro.mdb")))
            return false;
        Form1::Options options;
        options.programFolder = m_dir->filePath(QStringLiteral("program"));
        options.port = 0;
        main = std::make_unique<Form1>(std::move(bank), folder + u'\\', options);
        return true;
    }

    // Loads a window of the fixture's own; helpers act on `form`, which a test may point at a
    // window loaded elsewhere.
    Form2 &load()
    {
        owned = std::make_unique<Form2>(*main);
        form = owned.get();
        QObject::connect(form, &Form2::paperFinished, main.get(), &Form1::setPaper);
        form->Form_Load();
        return *form;
    }

    void reset()
    {
        form = nullptr;
        owned.reset();
        main.reset();
        boxes.clear();
    }

    // Chooses in the tree and the lists as the examiner does, then presses "添 加".
    void addRow(const RowSpec &spec)
    {
        TreeView::Node *node = form->Tree1->findNode(spec.node);
        QVERIFY2(node, qPrintable(spec.node));
        form->Tree1_NodeClick(node);
        pick(*form->CTTX, spec.type);
        pick(*form->CTND, spec.difficulty);
        pick(*form->CTSYJB, spec.level);
        QVERIFY2(form->CTTS->count() >= spec.count, qPrintable(form->Label1->text()));
        pick(*form->CTTS, spec.count - 1);
        QTest::mouseClick(form->Command1, Qt::LeftButton);
    }

    void clickCell(int row, int col)
    {
        QTest::mouseClick(form->Flex->viewport(),
                          Qt::LeftButton,
                          {},
                          cellCentre(*form->Flex, row, col));
    }

    QString folder() const { return m_dir->filePath(QStringLiteral("bank")); }

    dialogs::ScriptedResponder boxes;
    std::unique_ptr<Form1> main;
    std::unique_ptr<Form2> owned;
    Form2 *form = nullptr;

private:
    std::optional<QTemporaryDir> m_dir;
};
