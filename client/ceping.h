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
    QFrame *Frame1 = nullptr;
    QPushButton *command3 = nullptr;
    QLabel *Image1 = nullptr;
    std::array<QWidget *, 3> Picture1{};
    std::array<QCheckBox *, 5> Check1{};
    std::array<QRadioButton *, 2> Option1{};
    QLabel *Label1 = nullptr;
    Command *Command4 = nullptr;
    Command *Command1 = nullptr;
    Command *Command2 = nullptr;
    QWidget *Picture2 = nullptr;
    QLabel *Label2 = nullptr;
    QWidget *Picture3 = nullptr;
    QLabel *Labeltime = nullptr;
    QLabel *Label_Time = nullptr;
    Command *Command7 = nullptr;
    QWidget *Picture4 = nullptr;
    QLabel *Label_ID = nullptr;
    QLabel *LabelID = nullptr;
    QLabel *Label_cz = nullptr;
    QLabel *LabelCZ = nullptr;
    QWidget *Picture5 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *lblSJtitle = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *lblSTnums = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *lblSTND = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *lblSJzongfen = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *lblKStime = nullptr;
    QLabel *lblzongFen = nullptr;
    Command *Command8 = nullptr;
    QFrame *loginFRM = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLabel *Label9 = nullptr;
    QLineEdit *Text3 = nullptr;
    QLabel *Label13 = nullptr;
    QLineEdit *Text4 = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Label15 = nullptr;
    QPushButton *XPButton1 = nullptr;
    Grid *Flex = nullptr;
    QTimer *Timer1 = nullptr;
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
