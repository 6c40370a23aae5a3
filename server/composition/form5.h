#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The strategy name window: asks for the name under which the paper settings' grid is saved as
// a composition strategy, lists the strategies that exist, asks before replacing one, has the
// settings window write the file and closes. Made anew for each save.
class Form5 : public QDialog
{
    Q_OBJECT

public:
    // Writes the strategy file at a full strategy path; false when it was not written (the
    // writer has told the examiner why).
    using SaveZujuan = std::function<bool(const QString &zjname)>;

    // Design sizes in twips: the outer height holds the caption bar and the borders.
    static constexpr int WidthTwips = 6000;
    static constexpr int OuterHeightTwips = 6120;
    static constexpr int CaptionAndBordersTwips = 405;
    static constexpr int FrameTopTwips = 600;
    static constexpr quint32 BackColor = 0xC0FFC0;

    // mdbDir: the bank folder in the programs' form, ending in "\".
    Form5(QString mdbDir, SaveZujuan saveZujuan, QWidget *parent = nullptr);

    // Save mode is 1; the caller sets it before showing the window.
    qint32 formType = 0;

    // Runs when the window is first shown: caption and layout by formType, the list filled.
    void Form_Load();
    // Adds every strategy name to the list.
    void loadlist();
    void List1_Click();
    void Command1_Click();

    // The captions "输入组卷策略名称" and "已经存在的组卷策略".
    std::array<QLabel *, 2> Label1{};
    // The strategy's name.
    QLineEdit *Text1 = nullptr;
    // Saves the strategy "保存".
    QPushButton *Command1 = nullptr;
    // The frame around the existing strategies.
    QGroupBox *Frame2 = nullptr;
    // The existing strategies.
    QListWidget *List1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_mdbDir;
    SaveZujuan m_saveZujuan;
    bool m_loaded = false;
};
