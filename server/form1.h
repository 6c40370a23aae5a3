#pragma once

#include "common/protocol.h"
#include "server/flextools.h"
#include "server/paperdispatch.h"
#include "server/papervalues.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <span>

class Grid;
class LogPane;
class QFrame;
class QLabel;
class QPushButton;
class QozRibbon;
class QuestionBank;
class SessionServer;

// The exam server's main window: the command ribbon (which is also the caption bar), the online
// grid, the log pane with the score grid that can cover it, and the status strip with the online
// count and the bank folder. It owns the bank and the session server for the life of the
// program, and turns the ribbon's button clicks into the server's commands.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        // The program folder (native); unless set, the executable's folder or, for the
        // installed copy, the user's (programfolder::forProgram).
        QString programFolder;
        quint16 port = protocol::Port;
    };

    // Design sizes in twips.
    static constexpr int WidthTwips = 12660;
    static constexpr int HeightTwips = 7230;
    static constexpr int HeaderClickTwips = 270;
    static constexpr quint32 BackColor = 0x404040;
    static constexpr quint32 FirstLogColor = 0xFFD18A;

    // mdbDir: the open bank's folder in the programs' form, ending in "\".
    Form1(std::unique_ptr<QuestionBank> bank, const QString &mdbDir, Options options);
    ~Form1() override;

    // Lays the window out, shows it, prepares "DATALIST", the grids and the session server.
    // False when the program has to end (the old paper files cannot be removed).
    bool Form_Load();

    // Commands of the ribbon's big buttons ("1" to "7").
    void QozRibbon1_ButtonClick(const QString &ID, const QString &Caption);
    void QozRibbon1_MainMenuClick();
    // Switches to the bank the examiner picks. A bank that does not open leaves the old one in
    // use, unchanged, and the examiner is told why.
    void openMDB();
    void Label3_DblClick();
    // The bank check: flags every question that is not blocked as usable or not.
    void checkWORD();
    // Dispatch to every online examinee not yet served; nothing before the paper settings are
    // finished. The examinee's files come from the make-paper hook.
    void SendPaper();
    // Score view toggle (command "3").
    void toggleScoreView();
    // Saves the score grid as today's score record.
    void XPButton1_Click();
    void AppendLog(const QString &message);

    // Hooks filled by the paper composition: the paper settings window (command "1") and the
    // paper files of the examinee on slot curSlot, made at dispatch.
    void setPaperSettingsHook(std::function<void()> hook) { m_paperSettings = std::move(hook); }
    void setMakePaperHook(paperdispatch::MakePaper hook) { m_makePaper = std::move(hook); }
    // The paper settings window's question-settings mode, set at the end of the load, and its
    // unloading when this window closes.
    void setPaperSettingsModeHook(std::function<void()> hook) { m_paperMode = std::move(hook); }
    void setPaperSettingsUnloadHook(std::function<void()> hook) { m_paperUnload = std::move(hook); }

    // The finished paper settings, published once by the paper settings window; nothing before
    // (never reset).
    const std::optional<PaperValues> &paper() const { return m_paper; }
    void setPaper(const PaperValues &values) { m_paper = values; }
    // The paper was dispatched (set by the first dispatch, never reset); kept by the session
    // server, which dispatches at every later login while it is set.
    qint32 AutoSendPaperFlag() const;
    // The slot being served while the dispatch makes an examinee's paper files.
    qint32 curSlot = 0;
    // Same-paper mode: the one paper was made (set once, never reset).
    bool paperMadeFlag = false;

    QString appDir() const { return m_appDir; }
    QString mdbDir() const { return m_mdbDir; }
    QString mdbFile() const { return m_mdbFile; }
    QuestionBank &bank() { return *m_bank; }
    SessionServer &sessionServer() { return *m_sessions; }

    // Controls, by their names in the layout.

    // The ribbon with the commands.
    QozRibbon *QozRibbon1 = nullptr;
    // The online grid: one row per station.
    Grid *Flex = nullptr;
    // The title "---信息区---" over the log.
    QLabel *Label2 = nullptr;
    // The log pane.
    LogPane *txtRecive = nullptr;
    // The score grid.
    Grid *Flex2 = nullptr;
    // Saves the scores "保存考试成绩"; shown once scores have come.
    QPushButton *XPButton1 = nullptr;
    // The grey line across the window.
    QFrame *Line1 = nullptr;
    // The caption "在线数：".
    QLabel *Label1 = nullptr;
    // The number of stations online.
    QLabel *number = nullptr;
    // The bank's folder; a double click on it opens another bank.
    QLabel *Label3 = nullptr;
    // The grey strip on the left edge.
    QWidget *Picture1 = nullptr;
    // The grey strip on the right edge.
    QWidget *Picture2 = nullptr;
    // The grey strip along the bottom edge.
    QWidget *Picture3 = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The ribbon's commands, in the order their buttons are added.
    struct RibbonCommand;
    static std::span<const RibbonCommand> ribbonCommands();
    static const RibbonCommand *ribbonCommand(const QString &id);
    void paperSettingsCommand();
    void dispatchCommand();
    void openBankCommand();
    void recordViewerCommand();

    void buildControls();
    void fillRibbon();
    void Form_Resize();
    void Form_Unload();
    void gridMouseUp(Grid &grid, Qt::MouseButton button, int x, int y);
    void setAutoSendPaperFlag(qint32 flag);
    void placeLabel3();

    std::unique_ptr<QuestionBank> m_bank;
    QString m_mdbDir;
    QString m_mdbFile;
    QString m_appDir;
    Options m_options;
    SessionServer *m_sessions = nullptr;
    std::unique_ptr<FlexTools> m_flexTools;
    std::function<void()> m_paperSettings;
    paperdispatch::MakePaper m_makePaper;
    std::optional<PaperValues> m_paper;
    bool m_dispatching = false;
    bool m_dispatchAgain = false;
    std::function<void()> m_paperMode;
    std::function<void()> m_paperUnload;
    bool m_unloaded = false;
};
