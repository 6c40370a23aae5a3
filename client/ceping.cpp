#include "client/ceping.h"

#include "client/admissionvalidator.h"
#include "client/clientsettings.h"
#include "client/examrun.h"
#include "client/stationicon.h"
#include "client/stationlayout.h"
#include "client/stationlink.h"
#include "client/stationtexts.h"
#include "controls/command.h"
#include "controls/fallbackfont.h"
#include "platform/bgrcolor.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/nativepath.h"
#include "platform/office/wordapplication.h"
#include "platform/programfolder.h"
#include "platform/singleinstance.h"
#include "platform/twips.h"
#include "platform/widgetcolors.h"
#include "platform/windowfocus.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <utility>

using namespace Qt::StringLiterals;
using namespace stationlayout;

namespace {

const QString kFontFamily = u"宋体"_s;
constexpr qreal kFontSize = 9;
constexpr qreal kTitleSize = 14.25;
constexpr qreal kScoreSize = 26.25;
constexpr int kTimer1Interval = 50;
constexpr int kTimer2Interval = 60000;
constexpr int kGridColumns = 14;
constexpr int kGridRowHeightMin = 300;

// Grid headings of row 0, columns 1 to 12.
const QString kHeadings[] = {u"试题ID"_s,
                             u"题号"_s,
                             u"分值"_s,
                             u"标准答案"_s,
                             u"测评答案"_s,
                             u"保存"_s,
                             u"章"_s,
                             u"节"_s,
                             u"题型"_s,
                             u"难度"_s,
                             u"试题来源"_s,
                             u"试题内容"_s};

void fill(QWidget *widget, quint32 back, quint32 text)
{
    widgetcolors::setBackColor(widget, back);
    widgetcolors::setCaptionColor(widget, text);
}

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

Ceping::Ceping()
    : Ceping(Options())
{}

Ceping::Ceping(Options options)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_options(std::move(options))
{
    if (m_options.programFolder.isEmpty())
        m_options.programFolder
            = programfolder::forProgram(u"testee"_s, programfolder::thisProgram(u"client.ini"_s));
    m_programFolder = QDir::cleanPath(m_options.programFolder);
    m_appFolder = m_programFolder.endsWith(u'\\') ? m_programFolder : m_programFolder + u'\\';
    setObjectName(u"测评"_s);
    setWindowTitle(stationtexts::Product);
    setWindowIcon(stationIcon());
    setFont(fallbackFont(kFontFamily, kFontSize));
    fill(this, kDark, kLightText);
    resize(twips::toPixels(kWindowWidth), twips::toPixels(kFull.windowHeight));

    m_link = new StationLink(m_programFolder, this);
    m_link->setPort(m_options.port);
    buildControls();
    connectLink();
    m_exam = new ExamRun(*this);
    setGradePaperHook([this] { m_exam->gradePaper(); });
}

Ceping::~Ceping() = default;

QString Ceping::instanceName(const QString &programFolder)
{
    const QString folder = QDir(programFolder).canonicalPath().isEmpty()
                               ? QDir::cleanPath(QDir(programFolder).absolutePath())
                               : QDir(programFolder).canonicalPath();
    const QByteArray hash = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1);
    return u"testee-"_s + QString::fromLatin1(hash.toHex().left(16));
}

void Ceping::buildControls()
{
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setGeometry(0, 0, twips::toPixels(kWindowWidth), twips::toPixels(kFull.frameHeight));
    fill(Frame1, kDark, kLightText);
    buildBar();
    buildPaperPanel();
    buildStatusStrip();
    buildGrid();

    command3 = pushButton(Frame1, kExit, u"退出"_s);
    command3->raise();
    connect(command3, &QPushButton::clicked, this, &Ceping::command3_Click);

    List1 = new QListWidget(this);
    List1->hide();
    List2 = new QListWidget(this);
    List2->hide();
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

    const Place panels[] = {kAnswerPanel, kTrueFalsePanel, kSelfEvaluationPanel};
    for (int i = 0; i < 3; ++i)
        Picture1[i] = box(Frame1, panels[i], kLightGreen, kDarkText);
    for (int i = 0; i < 5; ++i) {
        Check1[i] = new QCheckBox(QString(QChar(u'A' + i)), Picture1[0]);
        place(Check1[i], kChoices[i]);
    }
    Option1[0] = new QRadioButton(u"√"_s, Picture1[1]);
    Option1[1] = new QRadioButton(u"×"_s, Picture1[1]);
    for (int i = 0; i < 2; ++i)
        place(Option1[i], kTrueFalse[i]);
    Label1 = label(Picture1[2], kSelfEvaluation, u"该题需要自行评价"_s);
    Command4 = command(Picture1[2], kShowAnswer, u"显示答案"_s);
    connect(Command4, &Command::Click, this, &Ceping::Command4_Click);

    Command1 = command(Frame1, kPrevious, u"上一道"_s);
    Command2 = command(Frame1, kNext, u"下一道"_s);

    Picture2 = box(Frame1, kProgressBox, kLightGreen, kDarkText);
    Label2 = label(Picture2, kProgress, {});
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setToolTip(u"测评试题数/试题总数  剩余试题数"_s);

    Picture3 = box(Frame1, kTimeBox, kLightGreen, kDarkText);
    Label_Time = label(Picture3, kMinutesText, u"还剩    分钟"_s);
    Labeltime = label(Picture3, kMinutes, {});
    Labeltime->setAlignment(Qt::AlignCenter);
    QFont bold = Labeltime->font();
    bold.setBold(true);
    Labeltime->setFont(bold);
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
    font.setWordSpacing(0);
    const int wanted = QFontMetrics(Labeltime->font()).horizontalAdvance(u"888"_s);
    const int plain = QFontMetrics(font).horizontalAdvance(blanks);
    if (plain < wanted)
        font.setWordSpacing(qreal(wanted - plain) / qreal(blanks.size()));
    Label_Time->setFont(font);

    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(Label_Time->text()) + 1;
    const QRect caption = Label_Time->geometry();
    const int left = std::max(0, (Picture3->width() - textWidth) / 2);
    Label_Time->setGeometry(left, caption.y(), textWidth, caption.height());
    Label_Time->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int gapLeft = left + metrics.horizontalAdvance(prefix);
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
    lblzongFen = label(Picture5, kScore, u"100分"_s);
    QFont score = fallbackFont(kFontFamily, kScoreSize);
    score.setItalic(true);
    lblzongFen->setFont(score);

    Command8 = command(Picture5, kStartButton, stationtexts::WaitForPaper);
    Command8->setEnabled(false);
    connect(Command8, &Command::Click, this, &Ceping::Command8_Click);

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
    Text4->setValidator(new AdmissionValidator(Text4));
    Text4->installEventFilter(this);
    Label14 = label(loginFRM, kMachineCaption, u"机器编号："_s);
    Label15 = label(loginFRM, kMachine, {});
    XPButton1 = pushButton(loginFRM, kConnect, u"连接考试服务器"_s);
    connect(XPButton1, &QPushButton::clicked, this, &Ceping::XPButton1_Click);
}

void Ceping::buildGrid()
{
    Flex = new Grid(this);
    place(Flex, kGrid);
    // The headings and the grading marks sit in the fixed cells, drawn in the system's button
    // colours: the window's light text would vanish on them.
    QPalette p = Flex->palette();
    p.setColor(QPalette::ButtonText, bgrcolor::toColor(kDarkText));
    Flex->setPalette(p);
    Flex->setCols(kGridColumns);
    Flex->setRows(1);
}

void Ceping::connectLink()
{
    StationLink *l = m_link;
    connect(l, &StationLink::statusChanged, LabelCZ, &QLabel::setText);
    connect(l, &StationLink::connectedAs, LabelID, &QLabel::setText);
    connect(l, &StationLink::loginAccepted, loginFRM, &QWidget::hide);
    connect(l, &StationLink::loginRefused, this, [](const QString &reason) {
        dialogs::msgBox(reason + stationtexts::LoginFailed,
                        dialogs::Information | dialogs::SystemModal,
                        stationtexts::Title);
    });
    connect(l, &StationLink::examMinutes, lblKStime, &QLabel::setText);
    connect(l, &StationLink::paperTitle, lblSJtitle, &QLabel::setText);
    connect(l, &StationLink::totalScore, lblSJzongfen, &QLabel::setText);
    connect(l, &StationLink::difficulty, lblSTND, &QLabel::setText);
    connect(l, &StationLink::questionCount, lblSTnums, &QLabel::setText);
    connect(l, &StationLink::startRequestDue, Timer1, qOverload<>(&QTimer::start));
    connect(l, &StationLink::paperComplete, this, [this] {
        Command8->setEnabled(true);
        Command8->setCaption(stationtexts::StartExam);
    });
    connect(l, &StationLink::keyFileReceived, this, [this] {
        if (m_gradePaper)
            m_gradePaper();
    });
    connect(l, &StationLink::keyMissing, this, [] {
        dialogs::msgBox(stationtexts::KeyMissing,
                        dialogs::Information | dialogs::SystemModal,
                        stationtexts::Title);
    });
    connect(l, &StationLink::serverClosed, this, [this] {
        dialogs::msgBox(stationtexts::ServerClosed,
                        dialogs::Information | dialogs::SystemModal,
                        stationtexts::Title);
        endProgram();
    });
}

void Ceping::startupError(int number, const QString &description)
{
    dialogs::msgBox(QString::number(number) + description,
                    dialogs::Information | dialogs::SystemModal,
                    stationtexts::ErrorTitle);
}

bool Ceping::Form_Load(SingleInstance &instance)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (!instance.tryAcquire(instanceName(m_programFolder))) {
        dialogs::msgBox(stationtexts::Product + stationtexts::AlreadyRunning,
                        dialogs::Exclamation | dialogs::SystemModal,
                        stationtexts::AppTitle);
        return false;
    }
    m_loaded = true;
    show();
    Label3->setText(u"  "_s + stationtexts::Product);
    loginFRM->move(loginFRM->x(), twips::toPixels(480));
    fullLayout();
    Frame1->move(0, 0);
    examRunning = false;

    const clientsettings::ClientIni ini = clientsettings::readClientIni(m_appFolder);
    ClientID = ini.clientId;
    m_link->setClientId(ClientID);
    Label15->setText(ClientID);
    Text2->setText(ini.serverAddress);

    const QString datalist = nativepath::resolve(m_appFolder + u"DATALIST"_s);
    if (!nativepath::isFolder(datalist) && !nativepath::makeFolder(datalist))
        startupError(75, u"路径/文件访问错误"_s);

    for (int c = 1; c <= 12; ++c)
        Flex->setTextMatrix(0, c, kHeadings[c - 1]);
    Flex->setRowHeightMin(kGridRowHeightMin);
    for (int c : {0, 1, 2, 3, 9})
        Flex->setColAlignment(c, Grid::AlignCenterCenter);
    for (int c : {6, 7, 8})
        Flex->setColAlignment(c, Grid::AlignLeftTop);
    Flex->setColWidth(4, 0);

    lblzongFen->hide();
    Label10->show();
    Label8->show();
    lblKStime->show();

    for (int i : {1, 2})
        Picture1[i]->move(Picture1[0]->pos());
    for (QWidget *panel : Picture1)
        panel->hide();

    placeAtStart();
    Labeltime->setText(u"-"_s);
    return true;
}

void Ceping::placeAtStart()
{
    const QRect screenArea = screen() ? screen()->geometry() : QRect();
    const clientsettings::Position position
        = clientsettings::startPosition(clientsettings::storedLeft(),
                                        clientsettings::storedTop(),
                                        twips::fromPixels(screenArea.width()),
                                        twips::fromPixels(screenArea.height()),
                                        twips::fromPixels(width()));
    move(twips::toPixels(position.left), twips::toPixels(position.top));
}

void Ceping::applyPlan(const Plan &plan)
{
    setHeightTwips(plan.windowHeight);
    Frame1->resize(Frame1->width(), twips::toPixels(plan.frameHeight));
    Picture5->setVisible(plan.paperPanelShown);
    if (plan.paperPanelShown)
        Picture5->move(0, 0);
    Picture4->move(0, twips::toPixels(plan.statusTop));
    if (plan.paperPanelShown)
        Picture4->show();
    command3->move(command3->x(), twips::toPixels(plan.exitTop));
}

void Ceping::fullLayout()
{
    applyPlan(kFull);
}

void Ceping::barLayout()
{
    applyPlan(kBar);
}

int Ceping::leftTwips() const
{
    return twips::fromPixels(x());
}

int Ceping::topTwips() const
{
    return twips::fromPixels(y());
}

int Ceping::heightTwips() const
{
    return twips::fromPixels(height());
}

void Ceping::setHeightTwips(int height)
{
    resize(width(), twips::toPixels(height));
}

void Ceping::setWord(std::unique_ptr<office::WordApplication> word)
{
    m_word = std::move(word);
}

void Ceping::Image1_DblClick()
{
    setHeightTwips(heightTwips() == kRolledDownHeight ? kRolledUpHeight : kRolledDownHeight);
}

// Without a window manager the window raised last lies on top; with one, the bar is kept above
// every normal window. Either way it takes back the keyboard focus, which the office takes when
// its window appears.
void Ceping::bringToFront()
{
    windowfocus::bringToFront(*this);
}

void Ceping::command3_Click()
{
    if (examRunning) {
        dialogs::msgBox(stationtexts::ExitDuringExam, dialogs::Information, stationtexts::Title);
        return;
    }
    close();
}

void Ceping::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void Ceping::Form_Unload()
{
    // A window that never started up has nothing to save or clear.
    if (m_unloaded || !m_loaded)
        return;
    m_unloaded = true;
    if (m_word) {
        try {
            m_word->setScreenUpdating(false);
        } catch (...) {
        }
        try {
            office::View view = m_word->activeWindow().view();
            view.setType(office::ViewType::Print);
            view.setFullScreen(false);
            view.setZoomPercentage(100);
        } catch (...) {
        }
    }
    clientsettings::savePosition({leftTwips(), topTwips()});
    if (m_word) {
        try {
            m_word->quit();
        } catch (...) {
        }
    }
    // The taskbar is never hidden on this system: nothing to show again.
    clientsettings::writeServerAddress(m_appFolder, Text2->text());
    nativepath::deleteMatching(nativepath::resolve(m_appFolder + u"DATALIST\\"_s + m_link->zkid()
                                                   + u"_TKDATA\\"_s),
                               u"*.*"_s);
    nativepath::deleteMatching(nativepath::resolve(m_appFolder + u"DATALIST\\"_s), u"*.*"_s);
}

void Ceping::endProgram()
{
    // The shut-down steps do not run.
    m_unloaded = true;
    m_link->close();
    if (m_options.endProgram) {
        m_options.endProgram();
        return;
    }
    hide();
    QCoreApplication::exit(0);
}

void Ceping::XPButton1_Click()
{
    if (Text3->text().isEmpty()) {
        dialogs::msgBox(stationtexts::NameEmpty,
                        dialogs::Information | dialogs::SystemModal,
                        stationtexts::Title);
        return;
    }
    m_link->connectToServer(Text2->text(), Text3->text(), Text4->text());
}

void Ceping::Timer1_Timer()
{
    m_link->sendStartRequest();
    Timer1->stop();
}

void Ceping::Command8_Click()
{
    m_exam->Command8_Click();
}

void Ceping::Command7_Click()
{
    m_exam->Command7_Click();
}

void Ceping::Command4_Click()
{
    m_exam->Command4_Click();
}

void Ceping::Timer2_Timer()
{
    m_exam->Timer2_Timer();
}

bool Ceping::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text4 && event->type() == QEvent::KeyPress) {
        // Backspace is one of the characters the admission-number box discards.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace)
            return true;
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == Image1) {
        Image1_DblClick();
        return true;
    }
    if (watched == Text4)
        return QWidget::eventFilter(watched, event);
    // The move starts only once the pointer has left the press by the drag distance: until then
    // the window system has not taken the pointer, so clicks and double-clicks reach the bar.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            m_pressedAt = mouse->globalPosition().toPoint();
        return true;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_pressedAt && mouse->buttons().testFlag(Qt::LeftButton)
            && (mouse->globalPosition().toPoint() - *m_pressedAt).manhattanLength()
                   >= QApplication::startDragDistance()) {
            m_pressedAt.reset();
            if (windowHandle())
                windowHandle()->startSystemMove();
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_pressedAt.reset();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
