#include "server/form1.h"

#include "common/pathtext.h"
#include "platform/bgrcolor.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/nativepath.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "platform/twipsgeometry.h"
#include "platform/widgetcolors.h"
#include "server/bankcheck.h"
#include "server/bankschema.h"
#include "server/form4.h"
#include "server/logpane.h"
#include "server/questionbank.h"
#include "server/ribbon/qozribbon.h"
#include "server/scorerecord.h"
#include "server/servericons.h"
#include "server/servertexts.h"
#include "server/sessiongrids.h"
#include "server/sessionserver.h"
#include "server/slotlimitbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;
using namespace twipsgeometry;

namespace {

const QString kSubtitle = u"考试服务器"_s;
const QString kLogTitle = u"---信息区---"_s;
const QString kScoreTitle = u"---考生成绩查看---"_s;
const QString kEnvironmentError
    = u"软件运行环境监测错误，可能是由于系统权限造成的，可以尝试将软件安装到D盘，软件即将关闭"_s;
const QString kDispatched = u"当前考试试卷已发，不能更改考试数据库！"_s;
const QString kPaperSet = u"试卷设置已完成，不能更改考试数据库！"_s;

constexpr quint32 kGrey = 0x808080;
constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kGreen = 0xC000;

// Design places (twips).
constexpr Place kRibbon{0, 0, 12465, 2130};
constexpr Place kFlex{60, 2190, 4485, 4515};
constexpr Place kLabel2{4590, 2160, 8085, 255};
constexpr Place kLog{4590, 2190, 8040, 4320};
constexpr Place kFlex2{4590, 2490, 9135, 4215};
constexpr Place kButton{11040, 6120, 1515, 465};
constexpr int kLineY = 6750;
constexpr Point kLabel1{120, 6900};
constexpr Point kNumber{930, 6870};
constexpr int kNumberMinWidth = 600;
constexpr int kPicture1Width = 75;
constexpr int kPicture2Width = 50;
constexpr int kPicture3Height = 60;
constexpr int kFrameTop = 2040;

// What the layout keeps when the window is resized (twips).
// The online grid ends this far above the window's bottom, below the ribbon's height.
constexpr int kFlexBelow = 600;
// The log title and the score grid end this far short of the window's right edge, the online
// grid's width aside.
constexpr int kLabel2RightGap = 180;
constexpr int kFlex2RightGap = 240;
// The score grid is this much shorter than the online grid, the log pane than the score grid.
constexpr int kFlex2Shorter = 220;
constexpr int kLogShorter = 30;
// The save button's corner, back from the score grid's right and bottom edges.
constexpr int kButtonFromRight = 1600;
constexpr int kButtonFromBottom = 600;
// The status line lies this far above the window's bottom; the online count's caption below it,
// the count itself raised against its caption.
constexpr int kLineFromBottom = 480;
constexpr int kLabel1BelowLine = 120;
constexpr int kNumberRaise = 40;
// The bottom frame strip is this much shorter than the window.
constexpr int kPicture3Shorter = 50;
// The bank folder label ends this far short of the window's right edge.
constexpr int kLabel3RightGap = 200;

QWidget *strip(QWidget *parent, int red, int green, int blue)
{
    auto *w = new QWidget(parent);
    widgetcolors::setBackColor(w, bgrcolor::rgb(red, green, blue));
    return w;
}

} // namespace

Form1::Form1(std::unique_ptr<QuestionBank> bank, const QString &mdbDir, Options options)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_bank(std::move(bank))
    , m_mdbDir(mdbDir)
    , m_mdbFile(mdbDir + bankschema::fileName())
    , m_options(std::move(options))
{
    if (m_options.programFolder.isEmpty())
        m_options.programFolder
            = programfolder::forProgram(u"invigil"_s, programfolder::thisProgram());
    setWindowTitle(u"Ombrelinvigil - "_s + kSubtitle);
    setWindowIcon(servericons::programIcon());
    widgetcolors::setBackColor(this, BackColor);
    resize(twips::toPixels(WidthTwips), twips::toPixels(HeightTwips));
    buildControls();
}

Form1::~Form1()
{
    Form_Unload();
    // The session server's records are shown in the grids: it goes before they do.
    delete m_sessions;
    m_sessions = nullptr;
}

void Form1::buildControls()
{
    QozRibbon1 = new QozRibbon(this);
    place(QozRibbon1, kRibbon);

    Flex = new Grid(this);
    place(Flex, kFlex);

    txtRecive = new LogPane(this);
    place(txtRecive, kLog);

    Label2 = new QLabel(kLogTitle, this);
    place(Label2, kLabel2);
    Label2->setAlignment(Qt::AlignCenter);
    // Its text keeps the system's button-text colour; only the background is set.
    widgetcolors::setCaptionColor(Label2,
                                  bgrcolor::fromColor(
                                      QApplication::palette().color(QPalette::ButtonText)));
    widgetcolors::setBackColor(Label2, kGrey);
    QFont titleFont = Label2->font();
    titleFont.setPointSizeF(10.5);
    Label2->setFont(titleFont);

    Flex2 = new Grid(this);
    place(Flex2, kFlex2);
    Flex2->hide();

    XPButton1 = new QPushButton(u"保存考试成绩"_s, this);
    place(XPButton1, kButton);
    XPButton1->hide();

    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::NoFrame);
    widgetcolors::setBackColor(Line1, kGrey);
    Line1->setGeometry(0, twips::toPixels(kLineY) - 1, twips::toPixels(WidthTwips), 2);

    Label1 = new QLabel(u"在线数："_s, this);
    widgetcolors::setCaptionColor(Label1, kWhite);
    Label1->adjustSize();
    twipsgeometry::move(Label1, kLabel1);

    number = new QLabel(u"0"_s, this);
    widgetcolors::setCaptionColor(number, kGreen);
    QFont countFont = number->font();
    countFont.setPointSize(12);
    number->setFont(countFont);
    number->setMinimumWidth(twips::toPixels(kNumberMinWidth));
    number->adjustSize();
    twipsgeometry::move(number, kNumber);

    Label3 = new QLabel(this);
    widgetcolors::setCaptionColor(Label3, kWhite);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3->installEventFilter(this);

    Picture1 = strip(this, 77, 77, 77);
    Picture2 = strip(this, 77, 77, 77);
    Picture3 = strip(this, 101, 101, 101);
    Picture1->resize(twips::toPixels(kPicture1Width), 1);
    Picture2->resize(twips::toPixels(kPicture2Width), 1);
    Picture3->resize(1, twips::toPixels(kPicture3Height));

    m_sessions = new SessionServer(this);
    connect(m_sessions, &SessionServer::logLine, this, &Form1::AppendLog);
    const SessionRecords &records = m_sessions->records();
    connect(&records, &SessionRecords::onlineChanged, this, [this, &records] {
        sessiongrids::showOnline(*Flex, records.online());
    });
    connect(&records, &SessionRecords::scoresChanged, this, [this, &records] {
        sessiongrids::showScores(*Flex2, records.scores());
    });
    auto *slotLimitBox = new SlotLimitBox(this);
    connect(m_sessions, &SessionServer::slotLimitRefused, slotLimitBox, &SlotLimitBox::refused);
    connect(m_sessions, &SessionServer::onlineCountChanged, this, [this](int count) {
        number->setText(QString::number(count));
        number->adjustSize();
    });
    m_sessions->setSendPaperHook([this] { SendPaper(); });

    connect(QozRibbon1, &QozRibbon::buttonClick, this, &Form1::QozRibbon1_ButtonClick);
    connect(QozRibbon1, &QozRibbon::mainMenuClick, this, &Form1::QozRibbon1_MainMenuClick);
    connect(XPButton1, &QPushButton::clicked, this, &Form1::XPButton1_Click);
    connect(Flex, &Grid::gridMouseUp, this, [this](Qt::MouseButton b, int x, int y) {
        gridMouseUp(*Flex, b, x, y);
    });
    connect(Flex2, &Grid::gridMouseUp, this, [this](Qt::MouseButton b, int x, int y) {
        gridMouseUp(*Flex2, b, x, y);
    });
}

bool Form1::Form_Load()
{
    QString folder = QDir::cleanPath(m_options.programFolder);
    m_appDir = fixPath(folder);
    Label3->setText(u"当前题库路径："_s + nativepath::shown(m_mdbDir));
    placeLabel3();
    fillRibbon();

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();

    const QString datalist = nativepath::resolve(m_appDir + u"DATALIST"_s);
    if (!nativepath::makeFolder(datalist) || nativepath::deleteMatching(datalist, u"*.txt"_s) < 0) {
        dialogs::notice(kEnvironmentError, servertexts::Title, dialogs::Modality::System);
        return false;
    }

    sessiongrids::prepareOnlineGrid(*Flex);
    sessiongrids::prepareScoreGrid(*Flex2, widthOf(Flex2));

    m_sessions->setAppDir(nativepath::resolve(m_appDir));
    m_sessions->setMdbDir(nativepath::resolve(m_mdbDir));
    m_sessions->setPort(m_options.port);
    // A port in use leaves the window without listening, as any later failure of the load does.
    if (!m_sessions->listen())
        qWarning("invigil: cannot listen on port %u", unsigned(m_options.port));

    txtRecive->setSelColor(FirstLogColor);
    AppendLog(u"系统初始化完毕！请进行【试卷设置】！"_s);
    if (m_paperMode)
        m_paperMode();
    return true;
}

void Form1::placeLabel3()
{
    Label3->adjustSize();
    Label3->move(this->QWidget::width() - Label3->width() - twips::toPixels(kLabel3RightGap),
                 Label1->y());
}

void Form1::Form_Resize()
{
    if (isMinimized())
        return;
    const int W = twips::fromPixels(QWidget::width());
    const int H = twips::fromPixels(QWidget::height());
    const int R = heightOf(QozRibbon1);

    place(Picture1, 0, kFrameTop, widthOf(Picture1), H - kFrameTop);
    place(Picture2, W - widthOf(Picture1), kFrameTop, widthOf(Picture2), H - kFrameTop);
    place(Picture3,
          widthOf(Picture1),
          H - heightOf(Picture3),
          W - kPicture3Shorter,
          heightOf(Picture3));
    place(Flex, leftOf(Flex), topOf(Flex), widthOf(Flex), H - R - kFlexBelow);
    place(Label2,
          leftOf(Label2),
          topOf(Label2),
          W - widthOf(Flex) - kLabel2RightGap,
          heightOf(Label2));
    place(Flex2,
          leftOf(Flex2),
          topOf(Flex2),
          W - widthOf(Flex) - kFlex2RightGap,
          heightOf(Flex) - kFlex2Shorter);
    place(txtRecive, leftOf(Flex2), topOf(Flex2), widthOf(Flex2), heightOf(Flex2) - kLogShorter);
    XPButton1->move(twips::toPixels(leftOf(Flex2) + widthOf(Flex2) - kButtonFromRight),
                    twips::toPixels(topOf(Flex2) + heightOf(Flex2) - kButtonFromBottom));
    const int lineY = H - kLineFromBottom;
    Line1->setGeometry(0, twips::toPixels(lineY) - 1, QWidget::width(), 2);
    Label1->move(Label1->x(), twips::toPixels(lineY + kLabel1BelowLine));
    number->move(number->x(), twips::toPixels(topOf(Label1) - kNumberRaise));
    placeLabel3();
    // The frame strips lie over everything else at the window's edges.
    Picture1->raise();
    Picture2->raise();
    Picture3->raise();
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void Form1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void Form1::paperSettingsCommand()
{
    if (m_paper) {
        dialogs::notice(u"已经成功设置试卷，不能重新设置！"_s,
                        servertexts::Title,
                        dialogs::Modality::System);
        return;
    }
    if (m_paperSettings)
        m_paperSettings();
}

void Form1::dispatchCommand()
{
    if (!m_paper) {
        dialogs::notice(u"请先进行【试卷设置】！"_s, servertexts::Title);
        return;
    }
    if (m_sessions->records().online().isEmpty()) {
        dialogs::notice(u" 登录到服务器的考生数为 0，不能发卷！"_s, servertexts::Title);
        return;
    }
    // The flag goes on before the first dispatch: a login that completes while this one
    // runs (a box of the paper making lets events in) was skipped or not yet reached, and
    // is then served when this dispatch is done.
    setAutoSendPaperFlag(-1);
    SendPaper();
}

void Form1::openBankCommand()
{
    if (AutoSendPaperFlag() == -1) {
        dialogs::notice(kDispatched, servertexts::Title, dialogs::Modality::System);
        return;
    }
    // The finished paper holds question ids of the bank in use.
    if (m_paper) {
        dialogs::notice(kPaperSet, servertexts::Title, dialogs::Modality::System);
        return;
    }
    openMDB();
}

void Form1::recordViewerCommand()
{
    Form4 viewer(m_appDir, this);
    viewer.exec();
}

void Form1::QozRibbon1_MainMenuClick()
{
    dialogs::notice(u"欢迎进入Ombrel网络invigil"_s, servertexts::Title);
}

void Form1::toggleScoreView()
{
    Flex2->setGeometry(txtRecive->geometry());
    Flex2->setVisible(!Flex2->isVisible());
    XPButton1->setVisible(Flex2->isVisible());
    if (XPButton1->isVisible())
        XPButton1->raise();
    Label2->setText(Flex2->isVisible() ? kScoreTitle : kLogTitle);
}

void Form1::XPButton1_Click()
{
    scorerecord::save(m_sessions->records().scores(),
                      m_appDir,
                      m_paper ? m_paper->STtitle : QString());
}

void Form1::AppendLog(const QString &message)
{
    txtRecive->AppendLog(message);
}

void Form1::SendPaper()
{
    if (!m_paper)
        return;
    // A login handled while a box of the paper making is open asks for a dispatch as well: it
    // runs when the current one is done, so no examinee is served twice at once.
    if (m_dispatching) {
        m_dispatchAgain = true;
        return;
    }
    m_dispatching = true;
    do {
        m_dispatchAgain = false;
        paperdispatch::sendPaper(*m_sessions,
                                 *m_paper,
                                 curSlot,
                                 m_makePaper,
                                 [this](const QString &line) { AppendLog(line); });
    } while (m_dispatchAgain);
    m_dispatching = false;
}

qint32 Form1::AutoSendPaperFlag() const
{
    return m_sessions->autoSendPaperFlag();
}

void Form1::setAutoSendPaperFlag(qint32 flag)
{
    m_sessions->setAutoSendPaperFlag(flag);
}

void Form1::gridMouseUp(Grid &grid, Qt::MouseButton button, int x, int y)
{
    if (button != Qt::LeftButton || y >= HeaderClickTwips)
        return;
    if (!m_flexTools)
        m_flexTools = std::make_unique<FlexTools>();
    const std::optional<FlexTools::Choice> choice = m_flexTools->markHeader(grid, x, y);
    if (!choice)
        return;
    // The grids show the session server's records: the records take the new order.
    if (&grid == Flex)
        sessiongrids::sortOnline(m_sessions->records(), choice->col, choice->order);
    else
        sessiongrids::sortScores(m_sessions->records(), choice->col, choice->order);
}

void Form1::Label3_DblClick()
{
    if (AutoSendPaperFlag()) {
        dialogs::notice(kDispatched, servertexts::Title, dialogs::Modality::System);
        return;
    }
    if (m_paper) {
        dialogs::notice(kPaperSet, servertexts::Title, dialogs::Modality::System);
        return;
    }
    openMDB();
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label3 && event->type() == QEvent::MouseButtonDblClick) {
        Label3_DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::openMDB()
{
    const QString chosen = dialogs::getOpenFileName(u"更改考试系统题库(打开题库的obqbpro.mdb)"_s,
                                                    u"Ombrel题库(*.mdb)|*.mdb"_s,
                                                    nativepath::resolve(m_mdbDir));
    if (chosen.isEmpty())
        return;
    // The chosen file in the programs' form: its folder ends in "\".
    const QFileInfo info(chosen);
    QString d = QDir::cleanPath(info.absolutePath());
    d = fixPath(d);
    if (!nativepath::isNormalFile(nativepath::resolve(d + bankschema::fileName())))
        return;
    if (info.fileName() != bankschema::fileName()) {
        dialogs::msgBox(u"题库文件名必须是 obqbpro.mdb，题库切换不成功！"_s,
                        dialogs::Critical | dialogs::SystemModal,
                        servertexts::Title);
        return;
    }
    // The same folder, however it is written, is the bank in use.
    const QString current = QFileInfo(nativepath::resolve(m_mdbDir)).canonicalFilePath();
    if (d == m_mdbDir
        || (!current.isEmpty() && QFileInfo(info.absolutePath()).canonicalFilePath() == current))
        return;

    const QString file = d + bankschema::fileName();
    if (!m_bank->reopen(file)) {
        const DbError &error = m_bank->lastError();
        dialogs::msgBox(u"题库打开失败，仍在使用原题库："_s + nativepath::shown(m_mdbDir)
                            + u"\r\n"_s + nativepath::shown(file) + u"\r\n"_s
                            + QString::number(error.code) + error.text,
                        dialogs::Critical | dialogs::SystemModal,
                        servertexts::Title);
        return;
    }
    m_mdbFile = file;
    m_mdbDir = d;
    m_sessions->setMdbDir(nativepath::resolve(m_mdbDir));
    SettingsStore().saveSetting(u"setting"_s, u"MdbPath"_s, nativepath::shown(m_mdbDir));
    Label3->setText(u"当前题库："_s + nativepath::shown(m_mdbDir));
    placeLabel3();
    const dialogs::Answer answer = dialogs::msgBox(
        u"考试系统题库切换成功！如果是第一次使用该题库，需要进行一次题库安全检测，是否现在检测？"_s,
        dialogs::YesNo | dialogs::Question | dialogs::SystemModal,
        servertexts::Title);
    if (answer == dialogs::Yes)
        checkWORD();
}

void Form1::checkWORD()
{
    BankCheck check(*m_bank, m_mdbDir, this);
    check.run();
}

void Form1::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
    QCoreApplication::quit();
}

void Form1::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (m_bank)
        m_bank->close();
    if (m_sessions)
        m_sessions->closeAll();
    // The paper settings window stays loaded once the settings are finished: it goes now. The
    // strategy-name and check windows belong to their own commands and are gone by the time the
    // window closes; the record viewer is modal and closes before this.
    if (m_paperUnload)
        m_paperUnload();
}
