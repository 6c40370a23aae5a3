#pragma once

#include "server/flextools.h"

#include <QDialog>
#include <QString>

class Grid;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The score-record viewer: the list of saved score records, the chosen record in a grid that
// sorts on a header click, and a button that deletes the chosen record file. Made anew for each
// opening; it keeps nothing between openings.
class Form4 : public QDialog
{
    Q_OBJECT

public:
    // Design places in twips.
    static constexpr int WidthTwips = 14655;
    static constexpr int HeightTwips = 6735;

    explicit Form4(const QString &appDir, QWidget *parent = nullptr);

    // The score record files.
    QListWidget *File1 = nullptr;
    // The heading "考试记录名称" over the records.
    QLabel *Label1 = nullptr;
    // The chosen record's scores.
    Grid *Flex = nullptr;
    // Deletes the chosen record "删除考试记录".
    QPushButton *XPButton1 = nullptr;

    // Shows the chosen record (a click on a file in the list, or a choice from the keyboard).
    void File1_Click();
    // Deletes the chosen record file; nothing when no record is chosen.
    void XPButton1_Click();
    // Re-reads the list of record files.
    void refreshList();

private:
    // The record chosen in the list, if any.
    QListWidgetItem *chosenItem() const;
    void Flex_MouseUp(Qt::MouseButton button, int x, int y);

    QString m_folder; // the record folder, native
    FlexTools m_tools;
};
