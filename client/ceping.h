#pragma once

#include "common/protocol.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class Command;
class ExamRun;
class Grid;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class SingleInstance;
class StationLink;

namespace office {
class WordApplication;
}
namespace stationlayout {
struct Plan;
}

// The exam station's window "测评": a borderless bar that stays on top of every other window.
// Before the exam and after grading it shows the paper panel with the login panel over it and the
// status strip; during the exam only the bar with the answer panels, the navigation, progress,
// time and hand-in buttons. The paper grid lies below the bar and is seen when the window is
// rolled down. The window owns the link to the exam server and, once the exam has started it,
// the office that shows the questions.
class Ceping : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        // The program folder (native); unless set, the executable's folder or, for the
        // installed copy, the user's (programfolder::forProgram).
        QString programFolder;
        quint16 port = protocol::Port;
        // Ends the program at once (after the server closed the connection): the shut-down
        // steps do not run. Unset: the event loop is left and the window hidden.
        std::function<void()> endProgram;
    };

    Ceping();
    explicit Ceping(Options options);
    ~Ceping() override;

    // Start-up. False when another copy runs in the same program folder: the box was shown and
    // the program has to end. `instance` holds the folder's lock for the life of the program.
    bool Form_Load(SingleInstance &instance);
    void fullLayout();
    void barLayout();
    // The views after grading: the result (the paper panel with the score if it is shown, the
    // status strip and a short grid below it, the button "查看详情", disabled without the score)
    // and, shown or hidden over it, the details (the window rolled down over a longer grid).
    void showResult(bool scoreShown);
    void showDetails(bool shown);
    // Exit: refused with a box while the exam runs.
    void command3_Click();
    void Image1_DblClick();
    // The window above the office's and with the keyboard focus.
    void bringToFront();

    // The link's connect button.
    void XPButton1_Click();
    void Timer1_Timer();

    // The exam run's: the start and details button, hand-in, the answer display and the
    // count-down.
    void Command8_Click();
    void Command7_Click();
    void Command4_Click();
    void Timer2_Timer();
    // Called when the key file is complete.
    void setGradePaperHook(std::function<void()> hook) { m_gradePaper = std::move(hook); }

    // The name of the single-copy lock of a program folder.
    static QString instanceName(const QString &programFolder);

    // The program folder in the programs' form, ending in "\".
    QString appFolder() const { return m_appFolder; }
    QString programFolder() const { return m_programFolder; }
    QString clientId() const { return ClientID; }
    StationLink &link() { return *m_link; }
    // The exam: start, questions, answers, hand-in and grading.
    ExamRun &examRun() { return *m_exam; }
    // The office once the exam run has started it (nothing before); shut-down restores its view
    // and quits it.
    office::WordApplication *word() const { return m_word.get(); }
    void setWord(std::unique_ptr<office::WordApplication> word);

    // Window geometry in twips.
    int leftTwips() const;
    int topTwips() const;
    int heightTwips() const;
    void setHeightTwips(int height);

    bool examRunning = false;
    QString ClientID;

    // Controls, by their names in the layout.

    // The bar: the whole window during the exam, with the paper panel over it before.
    QFrame *Frame1 = nullptr;
    // The exit button "退出".
    QPushButton *command3 = nullptr;
    // The program icon; a double click rolls the window down to the grid or back up.
    QLabel *Image1 = nullptr;
    // The three answer panels: choices, true or false, self evaluation.
    std::array<QWidget *, 3> Picture1{};
    // The choice boxes A to E.
    std::array<QCheckBox *, 5> Check1{};
    // The true and false buttons.
    std::array<QRadioButton *, 2> Option1{};
    // The self-evaluation notice "该题需要自行评价".
    QLabel *Label1 = nullptr;
    // Shows the answer "显示答案" of a self-evaluated question.
    Command *Command4 = nullptr;
    // Goes to the previous question "上一道".
    Command *Command1 = nullptr;
    // Goes to the next question "下一道".
    Command *Command2 = nullptr;
    // The progress box.
    QWidget *Picture2 = nullptr;
    // The progress: the question shown of the questions in all.
    QLabel *Label2 = nullptr;
    // The time box.
    QWidget *Picture3 = nullptr;
    // The minutes left.
    QLabel *Labeltime = nullptr;
    // The caption "还剩    分钟" around the minutes.
    QLabel *Label_Time = nullptr;
    // The hand-in button "交卷".
    Command *Command7 = nullptr;
    // The status strip below the paper panel.
    QWidget *Picture4 = nullptr;
    // The caption "考生姓名：".
    QLabel *Label_ID = nullptr;
    // The examinee's name.
    QLabel *LabelID = nullptr;
    // The caption "操作信息：".
    QLabel *Label_cz = nullptr;
    // The last thing the station did or was told.
    QLabel *LabelCZ = nullptr;
    // The paper panel: the paper's values, the score and the start button.
    QWidget *Picture5 = nullptr;
    // The paper panel's heading.
    QLabel *Label3 = nullptr;
    // The paper panel's header strip.
    QLabel *Label11 = nullptr;
    // The line below the header strip.
    QLabel *Label16 = nullptr;
    // The caption "试卷名称：".
    QLabel *Label4 = nullptr;
    // The paper's title.
    QLabel *lblSJtitle = nullptr;
    // The caption "试题总数：".
    QLabel *Label6 = nullptr;
    // The paper's number of questions.
    QLabel *lblSTnums = nullptr;
    // The caption "试卷难度：".
    QLabel *Label5 = nullptr;
    // The paper's difficulty.
    QLabel *lblSTND = nullptr;
    // The caption "试卷总分：".
    QLabel *Label12 = nullptr;
    // The paper's total score.
    QLabel *lblSJzongfen = nullptr;
    // The unit "分" after the total.
    QLabel *Label10 = nullptr;
    // The caption "考试时间：".
    QLabel *Label8 = nullptr;
    // The exam's minutes.
    QLabel *lblKStime = nullptr;
    // The score after grading.
    QLabel *lblzongFen = nullptr;
    // The start button: waits for the paper, starts the exam; after grading it shows or hides
    // the details.
    Command *Command8 = nullptr;
    // The login panel over the paper panel.
    QFrame *loginFRM = nullptr;
    // The caption "连接服务器IP：".
    QLabel *Label7 = nullptr;
    // The server's address.
    QLineEdit *Text2 = nullptr;
    // The caption "考生姓名：" of the name box.
    QLabel *Label9 = nullptr;
    // The examinee's name, as typed.
    QLineEdit *Text3 = nullptr;
    // The caption "准考证号：".
    QLabel *Label13 = nullptr;
    // The admission number.
    QLineEdit *Text4 = nullptr;
    // The caption "机器编号：".
    QLabel *Label14 = nullptr;
    // The station's machine number.
    QLabel *Label15 = nullptr;
    // Connects to the server "连接考试服务器".
    QPushButton *XPButton1 = nullptr;
    // The question grid, seen when the window is rolled down.
    Grid *Flex = nullptr;
    // Sends the start request a moment after a file was announced.
    QTimer *Timer1 = nullptr;
    // Counts the minutes left, once a minute.
    QTimer *Timer2 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildBar();
    void placeMinutes();
    void buildStatusStrip();
    void buildPaperPanel();
    void buildLoginPanel();
    void buildGrid();
    void connectLink();
    void applyPlan(const stationlayout::Plan &plan);
    void placeAtStart();
    void Form_Unload();
    void endProgram();
    void startupError(int number, const QString &description);

    Options m_options;
    QString m_programFolder;
    QString m_appFolder;
    StationLink *m_link = nullptr;
    ExamRun *m_exam = nullptr;
    std::unique_ptr<office::WordApplication> m_word;
    std::function<void()> m_gradePaper;
    // Where the left button went down on a drag surface, until the window move starts.
    std::optional<QPoint> m_pressedAt;
    bool m_loaded = false;
    bool m_unloaded = false;
};
