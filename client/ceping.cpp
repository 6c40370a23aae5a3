/*
 * Runs the station window from start-up to shut-down and passes events between the server link,
 * the controls and the exam run. The constructor builds the controls, wires the link's signals to
 * them and creates the exam run; Form_Load() then takes the folder's lock, shows the window and
 * fills it from the stored settings. Button and timer handlers for the exam hand straight over to
 * ExamRun. The program ends either through closeEvent(), which saves settings, quits the office
 * and clears DATALIST, or through endProgram(), which skips all that; m_loaded and m_unloaded
 * decide whether the shut-down steps may still run. Layout sizes are kept in twips and turned into
 * pixels when applied to a widget.
 */
#include "client/ceping.h"

#include "client/clientsettings.h"
#include "client/examrun.h"
#include "client/stationicon.h"
#include "client/stationlayout.h"
#include "client/stationlink.h"
#include "client/stationtexts.h"
#include "controls/command.h"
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
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <utility>

using namespace Qt::StringLiterals;
using namespace stationlayout;

namespace {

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
    // Ends in a backslash whatever the option held, so names such as DATALIST can be appended
    // directly.
    m_appFolder = m_programFolder.endsWith(u'\\') ? m_programFolder : m_programFolder + u'\\';
    setObjectName(u"测评"_s);
    setWindowTitle(stationtexts::Product);
    setWindowIcon(stationIcon());
    resize(twips::toPixels(kWindowWidth), twips::toPixels(kFull.windowHeight));

    m_link = new StationLink(m_programFolder, this);
    m_link->setPort(m_options.port);
    // The control pointers are null until this has run, and connectLink() and ExamRun use them, so
    // it has to come first.
    buildControls();
    connectLink();
    m_exam = new ExamRun(*this);
    setGradePaperHook([this] { m_exam->gradePaper(); });
}

// Defined here because the header only forward-declares office::WordApplication, and unique_ptr
// needs the complete type to delete it. Destroying the window does not send a close event, so
// Form_Unload() does not run from here.
Ceping::~Ceping() = default;

QString Ceping::instanceName(const QString &programFolder)
{
    // canonicalPath() resolves symbolic links, so two routes to one folder give the same lock
    // name. It is empty for a folder that does not exist; the cleaned absolute path then stands
    // in.
    const QString folder = QDir(programFolder).canonicalPath().isEmpty()
                               ? QDir::cleanPath(QDir(programFolder).absolutePath())
                               : QDir(programFolder).canonicalPath();
    const QByteArray hash = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1);
    // 16 hex digits are the first 8 bytes of the hash; with "testee-" the name is 23 characters
    // long for a folder path of any length.
    return u"testee-"_s + QString::fromLatin1(hash.toHex().left(16));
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
    // The empty overload picks start() without an interval. Starting a running timer restarts it,
    // so announcements in quick succession lead to one request after the last of them.
    connect(l, &StationLink::startRequestDue, Timer1, qOverload<>(&QTimer::start));
    connect(l, &StationLink::paperComplete, this, [this] {
        Command8->setEnabled(true);
        Command8->setCaption(stationtexts::StartExam);
    });
    connect(l, &StationLink::keyFileReceived, this, [this] {
        // Calling an empty std::function throws, and setGradePaperHook() accepts an empty one.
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
    // Number and text are joined without a separator: 75 and "路径/文件访问错误" show as "75路径/文件访问错误".
    dialogs::msgBox(QString::number(number) + description,
                    dialogs::Information | dialogs::SystemModal,
                    stationtexts::ErrorTitle);
}

bool Ceping::Form_Load(SingleInstance &instance)
{
    // Changing a window flag hides a visible widget, so this comes before show().
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (!instance.tryAcquire(instanceName(m_programFolder))) {
        dialogs::msgBox(stationtexts::Product + stationtexts::AlreadyRunning,
                        dialogs::Exclamation | dialogs::SystemModal,
                        stationtexts::AppTitle);
        return false;
    }
    // Set only once the lock is held. A refused copy keeps it false, so closing it makes
    // Form_Unload() return early instead of emptying the DATALIST folder the running copy is
    // using.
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
    // A folder that can't be made is reported, but start-up goes on and Form_Load() still returns
    // true.
    if (!nativepath::isFolder(datalist) && !nativepath::makeFolder(datalist))
        startupError(75, u"路径/文件访问错误"_s);

    // Row 0, column c takes kHeadings[c - 1]; column 0 gets no heading.
    for (int c = 1; c <= 12; ++c)
        Flex->setTextMatrix(0, c, kHeadings[c - 1]);
    Flex->setRowHeightMin(kGridRowHeightMin);
    for (int c : {0, 1, 2, 3, 9})
        Flex->setColAlignment(c, Grid::AlignCenterCenter);
    for (int c : {6, 7, 8})
        Flex->setColAlignment(c, Grid::AlignLeftTop);
    // Column 4 holds "标准答案" (kHeadings[3]); width 0 keeps the standard answers from being shown
    // while the column still exists.
    Flex->setColWidth(4, 0);

    lblzongFen->hide();
    Label10->show();
    Label8->show();
    lblKStime->show();

    // The three answer panels share the first one's place, so showing one and hiding the others
    // swaps them on the spot.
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
    // Without a screen the area is an empty rectangle and startPosition() gets 0 for its width and
    // height.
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
    // The status strip is shown along with the paper panel; a plan without that panel moves the
    // strip but leaves its visibility as it was.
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
    // An office set earlier is destroyed by this assignment; word() pointers taken before it must
    // not be used afterwards.
    m_word = std::move(word);
}

void Ceping::Image1_DblClick()
{
    // The height has been rounded to pixels and converted back, so the comparison needs
    // kRolledDownHeight to survive that round trip unchanged. From any other height, the full
    // layout's included, the window rolls down.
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
        // Each office step has its own try block, because the office may fail or be gone already:
        // a failure here must not skip restoring the view, nor a failure there the saving,
        // quitting and clearing below.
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
    // With a zkid of 1001 this empties DATALIST\1001_TKDATA\; the files directly in DATALIST
    // follow.
    nativepath::deleteMatching(nativepath::resolve(m_appFolder + u"DATALIST\\"_s + m_link->zkid()
                                                   + u"_TKDATA\\"_s),
                               u"*.*"_s);
    nativepath::deleteMatching(nativepath::resolve(m_appFolder + u"DATALIST\\"_s), u"*.*"_s);
}

void Ceping::endProgram()
{
    // The shut-down steps do not run.
    m_unloaded = true;
    // m_unloaded is already set, so a close event arriving from here on finds nothing left to do
    // in Form_Unload().
    m_link->close();
    if (m_options.endProgram) {
        m_options.endProgram();
        return;
    }
    hide();
    // exit() only tells the event loop to leave; control still returns to the caller, here the
    // serverClosed handler.
    QCoreApplication::exit(0);
}

void Ceping::XPButton1_Click()
{
    // Only a completely empty name is stopped here; blanks pass, and the address and admission
    // number go to the link as typed.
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
    // Stopping the timer gives one request per start, even if the timer is set to repeat.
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
        // False lets the key go on to the box, where other input handling applies.
        return false;
    }
    // Tested before the drag handling, since a double click on the icon rolls the window instead
    // of moving it.
    if (event->type() == QEvent::MouseButtonDblClick && watched == Image1) {
        Image1_DblClick();
        return true;
    }
    // The box's mouse events must not reach the switch below, which swallows them: clicking to
    // place the cursor or select text would stop working.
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
        // The distance is horizontal plus vertical: with a drag distance of 10, a pointer 6 pixels
        // right and 4 down of the press starts the move, one 5 right and 4 down does not.
        if (m_pressedAt && mouse->buttons().testFlag(Qt::LeftButton)
            && (mouse->globalPosition().toPoint() - *m_pressedAt).manhattanLength()
                   >= QApplication::startDragDistance()) {
            // Cleared before the move starts, so further mouse moves don't start it again; the
            // window system may take the release, which then never arrives here to clear it.
            m_pressedAt.reset();
            // windowHandle() is null until the native window has been created.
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
