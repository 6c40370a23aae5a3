/*
 * Builds the exam station's window in code: the full-width frame, the bar, the paper panel with
 * the login panel inside it, the status strip and the grid. Small factories create a control, put
 * it at a Place and set its look, and the build methods keep the results in Ceping's members,
 * which ExamRun and the view methods then use. Order matters: the frame comes before its panels
 * and the panels before their labels. The mouse set-up comes last, when every control it has to
 * reach exists.
 */
#include "client/ceping.h"

#include "client/admissionvalidator.h"
#include "client/stationicon.h"
#include "client/stationlayout.h"
#include "client/stationtexts.h"
#include "controls/command.h"
#include "controls/fallbackfont.h"
#include "platform/bgrcolor.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "platform/widgetcolors.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace stationlayout;

namespace {

const QString kFontFamily = u"宋体"_s;
constexpr qreal kFontSize = 9;
constexpr qreal kTitleSize = 14.25;
constexpr qreal kScoreSize = 26.25;
constexpr int kTimer1Interval = 50;
// In milliseconds, so one timeout a minute: Timer2 drives the countdown of the minutes left.
constexpr int kTimer2Interval = 60000;
constexpr int kGridColumns = 14;

void fill(QWidget *widget, quint32 back, quint32 text)
{
    widgetcolors::setBackColor(widget, back);
    widgetcolors::setCaptionColor(widget, text);
}

// Like the other factories here, it gives the new control to its parent, which deletes it; callers
// only keep the pointer.
QWidget *box(QWidget *parent, const Place &where, quint32 back, quint32 text)
{
    auto *w = new QWidget(parent);
    place(w, where);
    fill(w, back, text);
    return w;
}

// The plain push buttons keep the system's button colours inside the dark panels.
QPushButton *pushButton(QWidget *parent, const Place &where, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    widgetcolors::setCaptionColor(b, kDarkText);
    place(b, where);
    return b;
}

QLabel *label(QWidget *parent, const Place &where, const QString &text)
{
    auto *l = new QLabel(text, parent);
    // Labels show the server's texts as they are, never as markup.
    l->setTextFormat(Qt::PlainText);
    place(l, where);
    return l;
}

Command *command(QWidget *parent, const Place &where, const QString &caption)
{
    auto *c = new Command(parent);
    c->setFont(fallbackFont(kFontFamily, kFontSize));
    c->setCaption(caption);
    place(c, where);
    return c;
}

// The design places of the true/false and self-evaluation panels, which start-up moves onto the
// choice panel.
constexpr Place kTrueFalsePanel{600, 600, 3345, 465};
constexpr Place kSelfEvaluationPanel{600, 1125, 3345, 465};

} // namespace

void Ceping::buildControls()
{
    // Set before any child is made: a child without its own font inherits this one, and
    // placeMinutes measures text with the inherited font while the bar is being built.
    setFont(fallbackFont(kFontFamily, kFontSize));
    fill(this, kDark, kLightText);
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setGeometry(0, 0, twips::toPixels(kWindowWidth), twips::toPixels(kFull.frameHeight));
    fill(Frame1, kDark, kLightText);
    buildBar();
    buildPaperPanel();
    buildStatusStrip();
    buildGrid();

    command3 = pushButton(Frame1, kExit, u"退出"_s);
    // Keeps the exit button above its siblings in Frame1 wherever their places overlap.
    command3->raise();
    connect(command3, &QPushButton::clicked, this, &Ceping::command3_Click);

    // Neither timer is started here. ExamRun starts Timer2 once the paper is loaded and stops it
    // at the hand-in.
    Timer1 = new QTimer(this);
    Timer1->setInterval(kTimer1Interval);
    connect(Timer1, &QTimer::timeout, this, &Ceping::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setInterval(kTimer2Interval);
    connect(Timer2, &QTimer::timeout, this, &Ceping::Timer2_Timer);

    // The six surfaces that drag the window; a press anywhere else stays with its own control
    // instead of reaching a surface below it.
    const QList<QWidget *> surfaces{Frame1, Image1, Label11, Label16, Label3, Picture5};
    for (QWidget *surface : surfaces)
        surface->installEventFilter(this);
    // findChildren also returns the controls nested in the panels. A plain label ignores mouse
    // presses, so without the attribute a press on Label4 would go on to Picture5 and count as a
    // drag. A control added to Frame1 after this loop would not be covered.
    for (QWidget *child : Frame1->findChildren<QWidget *>()) {
        if (!surfaces.contains(child))
            child->setAttribute(Qt::WA_NoMousePropagation);
    }
}

void Ceping::buildBar()
{
    Image1 = new QLabel(Frame1);
    place(Image1, kImage1);
    Image1->setPixmap(stationIcon());
    Image1->setScaledContents(true);

    // The order fixes the meaning of the Picture1 index used below and in ExamRun's panel view: 0
    // is the choice panel, 1 true/false, 2 self-evaluation.
    const Place panels[] = {kAnswerPanel, kTrueFalsePanel, kSelfEvaluationPanel};
    for (int i = 0; i < 3; ++i)
        Picture1[i] = box(Frame1, panels[i], kLightGreen, kDarkText);
    for (int i = 0; i < 5; ++i) {
        // The letter follows the index: 0 gives A and 4 gives E.
        Check1[i] = new QCheckBox(QString(QChar(u'A' + i)), Picture1[0]);
        place(Check1[i], kChoices[i]);
    }
    // Both radio buttons have Picture1[1] as parent, which makes Qt keep them exclusive: checking
    // one clears the other.
    Option1[0] = new QRadioButton(u"√"_s, Picture1[1]);
    Option1[1] = new QRadioButton(u"×"_s, Picture1[1]);
    for (int i = 0; i < 2; ++i)
        place(Option1[i], kTrueFalse[i]);
    Label1 = label(Picture1[2], kSelfEvaluation, u"该题需要自行评价"_s);
    Command4 = command(Picture1[2], kShowAnswer, u"显示答案"_s);
    connect(Command4, &Command::Click, this, &Ceping::Command4_Click);

    // The clicks of these two buttons are connected in ExamRun's constructor, as is the grid's.
    Command1 = command(Frame1, kPrevious, u"上一道"_s);
    Command2 = command(Frame1, kNext, u"下一道"_s);

    Picture2 = box(Frame1, kProgressBox, kLightGreen, kDarkText);
    Label2 = label(Picture2, kProgress, {});
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setToolTip(u"测评试题数/试题总数  剩余试题数"_s);

    Picture3 = box(Frame1, kTimeBox, kLightGreen, kDarkText);
    Label_Time = label(Picture3, kMinutesText, u"还剩    分钟"_s);
    // Made after Label_Time in the same panel, so it is stacked above the caption whose blanks it
    // covers.
    Labeltime = label(Picture3, kMinutes, {});
    Labeltime->setAlignment(Qt::AlignCenter);
    QFont bold = Labeltime->font();
    bold.setBold(true);
    Labeltime->setFont(bold);
    // Needs both labels and the bold font in place, because it reads their geometry and measures
    // the digits in that font.
    placeMinutes();

    Command7 = command(Frame1, kHandIn, u"交卷"_s);
    connect(Command7, &Command::Click, this, &Ceping::Command7_Click);
}

// The minutes sit in the blanks of "还剩    分钟": the blanks are widened to hold three bold
// digits, and the caption is centred in its box.
void Ceping::placeMinutes()
{
    static const QString prefix = u"还剩"_s;
    static const QString blanks = u"    "_s;
    QFont font = Label_Time->font();
    // Clears the spacing left by an earlier call, so that the blanks are measured at their natural
    // width each time.
    font.setWordSpacing(0);
    // Measured in the bold font of Labeltime, which draws the digits, and not in the caption's
    // lighter one.
    const int wanted = QFontMetrics(Labeltime->font()).horizontalAdvance(u"888"_s);
    const int plain = QFontMetrics(font).horizontalAdvance(blanks);
    if (plain < wanted)
        font.setWordSpacing(qreal(wanted - plain) / qreal(blanks.size()));
    Label_Time->setFont(font);

    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(Label_Time->text()) + 1;
    const QRect caption = Label_Time->geometry();
    // A box of 120 pixels and a text of 90 give a left of 15. A text wider than the box would give
    // a negative left; 0 keeps its beginning visible.
    const int left = std::max(0, (Picture3->width() - textWidth) / 2);
    Label_Time->setGeometry(left, caption.y(), textWidth, caption.height());
    // The gap below is computed from the label's left edge, so the text has to begin exactly
    // there; centred text could be shifted against the digits.
    Label_Time->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int gapLeft = left + metrics.horizontalAdvance(prefix);
    // The difference of two measurements in the caption's final font, so any word spacing is
    // included: 24 pixels for the prefix and 60 with the blanks leave a gap of 36.
    const int gapWidth
        = metrics.horizontalAdvance(prefix + blanks) - metrics.horizontalAdvance(prefix);
    const QRect minutes = Labeltime->geometry();
    Labeltime->setGeometry(gapLeft, minutes.y(), gapWidth, minutes.height());
}

void Ceping::buildStatusStrip()
{
    Picture4 = box(Frame1, kStatusStrip, kDark, kLightText);
    Label_ID = label(Picture4, kNameCaption, u"考生姓名："_s);
    LabelID = label(Picture4, kName, {});
    Label_cz = label(Picture4, kStatusCaption, u"操作信息："_s);
    // Empty at first; ExamRun writes the state of the exam here, such as running, graded or a
    // failed hand-in.
    LabelCZ = label(Picture4, kStatus, {});
}

void Ceping::buildPaperPanel()
{
    Picture5 = box(Frame1, kPaperPanel, kDark, kLightText);
    Label11 = label(Picture5, kHeaderStrip, {});
    fill(Label11, kDark, kLightText);
    Label16 = label(Picture5, kHeaderLine, {});
    fill(Label16, kLightGreen, kDarkText);
    Label3 = label(Picture5, kTitle, {});
    Label3->setFont(fallbackFont(kFontFamily, kTitleSize, QFont::Bold));

    Label4 = label(Picture5, kTitleCaption, u"试卷名称："_s);
    lblSJtitle = label(Picture5, kTitleValue, u"等待发卷..."_s);
    Label6 = label(Picture5, kCountCaption, u"试题总数："_s);
    lblSTnums = label(Picture5, kCountValue, {});
    Label5 = label(Picture5, kDifficultyCaption, u"试卷难度："_s);
    lblSTND = label(Picture5, kDifficultyValue, {});
    Label12 = label(Picture5, kTotalCaption, u"试卷总分："_s);
    lblSJzongfen = label(Picture5, kTotalValue, {});
    Label10 = label(Picture5, kTotalUnit, u"分"_s);
    Label8 = label(Picture5, kTimeCaption, u"考试时间："_s);
    lblKStime = label(Picture5, kTimeValue, {});
    // Stands only until grading, when gradePaper replaces it with the score reached.
    lblzongFen = label(Picture5, kScore, u"100分"_s);
    QFont score = fallbackFont(kFontFamily, kScoreSize);
    score.setItalic(true);
    lblzongFen->setFont(score);

    Command8 = command(Picture5, kStartButton, stationtexts::WaitForPaper);
    // Disabled until there is something to start. ExamRun::Command8_Click gives the button its
    // later uses: it starts the exam and, after grading, opens and closes the details.
    Command8->setEnabled(false);
    connect(Command8, &Command::Click, this, &Ceping::Command8_Click);

    // Comes last so that the login panel is stacked above the labels already made in Picture5.
    buildLoginPanel();
}

void Ceping::buildLoginPanel()
{
    loginFRM = new QFrame(Picture5);
    loginFRM->setFrameShape(QFrame::NoFrame);
    place(loginFRM, kLoginPanel);
    fill(loginFRM, kDark, kLightText);
    Label7 = label(loginFRM, kAddressCaption, u"连接服务器IP："_s);
    Text2 = new QLineEdit(u"127.0.0.1"_s, loginFRM);
    place(Text2, kAddress);
    Label9 = label(loginFRM, kNameBoxCaption, u"考生姓名："_s);
    Text3 = new QLineEdit(loginFRM);
    place(Text3, kNameBox);
    Label13 = label(loginFRM, kTicketCaption, u"准考证号："_s);
    Text4 = new QLineEdit(loginFRM);
    place(Text4, kTicket);
    // setValidator does not take ownership, so the validator is made a child of Text4 and is
    // deleted with it.
    Text4->setValidator(new AdmissionValidator(Text4));
    // The same filter object also watches the drag surfaces, so the handler has to tell the
    // watched objects apart.
    Text4->installEventFilter(this);
    Label14 = label(loginFRM, kMachineCaption, u"机器编号："_s);
    Label15 = label(loginFRM, kMachine, {});
    XPButton1 = pushButton(loginFRM, kConnect, u"连接考试服务器"_s);
    connect(XPButton1, &QPushButton::clicked, this, &Ceping::XPButton1_Click);
}

void Ceping::buildGrid()
{
    // A child of the window and not of Frame1: its place is in window coordinates, and the mouse
    // loop over Frame1's children does not reach it.
    Flex = new Grid(this);
    place(Flex, kGrid);
    // The headings and the grading marks sit in the fixed cells, drawn in the system's button
    // colours: the window's light text would vanish on them.
    QPalette p = Flex->palette();
    p.setColor(QPalette::ButtonText, bgrcolor::toColor(kDarkText));
    Flex->setPalette(p);
    Flex->setCols(kGridColumns);
    // Just the heading row; showPaper resets the grid to it and then adds one row for each
    // question.
    Flex->setRows(1);
}
