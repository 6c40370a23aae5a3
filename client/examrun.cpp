#include "client/examrun.h"

#include "client/answerpanel.h"
#include "client/answerpanelview.h"
#include "client/ceping.h"
#include "client/colourkey.h"
#include "client/examdocument.h"
#include "client/examstate.h"
#include "client/examtexts.h"
#include "client/grading.h"
#include "client/handin.h"
#include "client/keypad.h"
#include "client/questionhistory.h"
#include "client/stationgrid.h"
#include "client/stationlink.h"
#include "client/stationtexts.h"
#include "common/gbk.h"
#include "common/protocol.h"
#include "common/questionplaces.h"
#include "common/tolong.h"
#include "controls/command.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/nativepath.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace stationgrid;

namespace {

// Pixels of this colour are transparent while the exam runs.
constexpr quint32 kColourKey = 0xC7C7C7;

// Width in twips that shows the key column after grading.
constexpr int kKeyColumnWidth = 500;

} // namespace

ExamRun::ExamRun(Ceping &window)
    : QObject(&window)
    , w(window)
{
    connect(w.Command1, &Command::Click, this, &ExamRun::Command1_Click);
    connect(w.Command2, &Command::Click, this, &ExamRun::Command2_Click);
    connect(w.Flex, &Grid::gridClick, this, &ExamRun::Flex_Click);
    connect(&w.link(), &StationLink::paperTitle, this, [this](const QString &title) {
        m_paperTitle = title;
    });
    connect(&w.link(), &StationLink::examMinutes, this, [this](const QString &minutes) {
        m_examMinutes = toLong(minutes);
    });
    // A complete paper makes the button the exam's start again.
    connect(&w.link(), &StationLink::paperComplete, this, [this] {
        m_state.view = ExamView::Start;
    });
    m_panels = std::make_unique<AnswerPanelView>(w.Picture1, w.Check1, w.Option1);
    m_keys = new keypad::KeyPreview(&w, [this](const QKeyEvent &event) { Form_KeyUp(event); });
}

ExamRun::~ExamRun() = default;

// The text keeps its backslash form, so it goes through nativepath before a file is tested or
// opened. With the zkid 42 it ends in DATALIST\42_ASK.txt.
QString ExamRun::paperIndexPath() const
{
    return w.appFolder() + u"DATALIST\\"_s + w.link().zkid() + u"_ASK.txt"_s;
}

void ExamRun::Command8_Click()
{
    switch (m_state.view) {
    case ExamView::Result:
        m_state.view = ExamView::Details;
        w.showDetails(true);
        return;
    case ExamView::Details:
        m_state.view = ExamView::Result;
        w.showDetails(false);
        return;
    case ExamView::Start:
        break;
    }

    if (!w.link().paperReceived()) {
        dialogs::msgBox(examtexts::NoPaper, dialogs::Information, examtexts::NoticeTitle);
        return;
    }
    if (!nativepath::isNormalFile(paperIndexPath())) {
        dialogs::msgBox(examtexts::NoPaperIndex, dialogs::Information, examtexts::NoticeTitle);
        return;
    }
    w.examRunning = true;
    if (!m_colourKey)
        m_colourKey = new ColourKey(&w, kColourKey);
    m_colourKey->apply();
    if (!KS_Start()) {
        undoStart();
        return;
    }
    w.barLayout();
    loadPaper();
    w.LabelCZ->setText(examtexts::ExamRunning);
    setMinutesLeft(m_examMinutes);
    w.Timer2->start();
}

void ExamRun::setMinutesLeft(int minutes)
{
    m_state.minutesLeft = minutes;
    showMinutes();
}

void ExamRun::showMinutes()
{
    w.Labeltime->setText(examstate::minutesText(m_state));
}

// The office could not show the exam: the station is as before the start, so that the examinee
// can try again.
void ExamRun::undoStart()
{
    w.examRunning = false;
    w.Timer2->stop();
    w.fullLayout();
}

bool ExamRun::KS_Start()
{
    std::unique_ptr<office::WordApplication> word = examdocument::newWord(m_officeOptions);
    if (!word)
        return false;
    try {
        examdocument::prepareExamView(*word, m_paperTitle);
    } catch (const office::OfficeError &e) {
        dialogs::msgBox(QString::number(e.number()) + u"  "_s + e.description(),
                        dialogs::OkOnly,
                        stationtexts::Title);
        return false;
    }
    w.setWord(std::move(word));
    return true;
}

void ExamRun::loadPaper()
{
    QFile file(nativepath::resolve(paperIndexPath()));
    QString text;
    if (file.open(QIODevice::ReadOnly))
        text = gbk::decode(file.readAll());
    examstate::loadPaper(m_state, text);
    showPaper();
    FirstLoadTi();
}

void ExamRun::showPaper()
{
    w.Flex->setRows(1);
    for (const QStringList &cells : std::as_const(m_state.rows))
        w.Flex->addItem(cells.join(u'\t'));
}

void ExamRun::showCell(int row, int column)
{
    w.Flex->setTextMatrix(row, column, m_state.cell(row, stationgrid::Column(column)));
}

void ExamRun::FirstLoadTi()
{
    loadTi(questionhistory::Here);
}

void ExamRun::loadTi(int iFlag)
{
    recordKey();
    m_state.curRow = questionhistory::move(m_state.history, m_state.curRow, iFlag);
    const int row = m_state.curRow;
    w.Command1->setEnabled(row > 1);
    w.Command2->setEnabled(row < m_state.questionCount());
    m_panels->setTicks({});
    showLabel2();
    loadDoc(row);

    const answerpanel::Panel panel = answerpanel::panelFor(m_state.cell(row, Type));
    m_panels->show(panel);
    if (panel == answerpanel::Panel::Choice)
        m_panels->setTicks(answerpanel::ticksFor(m_state.cell(row, Answer)));
    m_state.answerRow = row;
}

void ExamRun::showLabel2()
{
    w.Label2->setText(examstate::progressText(m_state));
}

void ExamRun::loadDoc(int row)
{
    examdocument::loadDoc(w.word(),
                          tiDocPath(m_state.cell(row, FileName)),
                          row,
                          m_state.cell(row, QuestionId));
    // Once the office has shown the question, the bar lies above it again and has the keys.
    w.bringToFront();
}

QString ExamRun::tiDocPath(const QString &value) const
{
    return questionplaces::stationDocument(w.link().documentBase(), w.link().zkid(), value);
}

void ExamRun::Command1_Click()
{
    loadTi(questionhistory::Previous);
}

void ExamRun::Command2_Click()
{
    loadTi(questionhistory::Next);
}

void ExamRun::nextTi()
{
    loadTi(questionhistory::Next);
}

void ExamRun::Flex_Click()
{
    // Before the start the grid holds no question; while the heading row is the current one (no
    // question row chosen yet) a click on the headings names no question either.
    if (m_state.rows.isEmpty() || w.Flex->row() < w.Flex->fixedRows())
        return;
    m_state.curRow = toLong(m_state.cell(w.Flex->row(), Number));
    loadTi(questionhistory::Here);
}

void ExamRun::Timer2_Timer()
{
    const bool timeUp = examstate::countDown(m_state);
    showMinutes();
    // A question still open from an earlier minute is not asked a second time.
    if (timeUp && !m_asking)
        Command7_Click();
}

void ExamRun::Form_KeyUp(const QKeyEvent &event)
{
    const keypad::Key key = keypad::keyFor(event);
    // The keys answer and move only during the exam; after it the hand-in key asks again for a
    // key that has not come.
    if (!w.examRunning && !(key.action == keypad::Action::HandIn && m_handInPending))
        return;
    switch (key.action) {
    case keypad::Action::None:
        break;
    case keypad::Action::Next:
        if (w.Command2->isEnabled())
            Command2_Click();
        break;
    case keypad::Action::Previous:
        if (w.Command1->isEnabled())
            Command1_Click();
        break;
    case keypad::Action::HandIn:
        Command7_Click();
        break;
    case keypad::Action::Mark:
        m_state.setCell(m_state.curRow, Answer, keypad::MarkText);
        showCell(m_state.curRow, Answer);
        break;
    case keypad::Action::Answer:
        if (m_panels->isShown(answerpanel::Panel::Choice)) {
            const bool single
                = m_state.cell(m_state.curRow, Save).contains(keypad::SingleChoiceMark);
            m_panels->setTicks(keypad::choiceTicks(m_panels->ticks(), key.index, single));
        } else if (m_panels->isShown(answerpanel::Panel::TrueFalse)) {
            m_panels->setTrueFalse(keypad::trueFalseChoice(key.index));
        }
        break;
    }
}

void ExamRun::recordKey()
{
    w.Command4->setCaption(examdocument::ShowAnswerCaption);
    // After the hand-in the grid holds the answers that were graded.
    if (m_state.answerRow <= 0 || !w.examRunning)
        return;
    const int row = m_state.answerRow;
    examstate::recordAnswer(m_state, row, m_panels->answer());
    showCell(row, Answer);
    m_state.answerRow = 0;
}

void ExamRun::Command7_Click()
{
    // A hand-in whose key has not come within the wait asks for it again.
    if (m_handInPending && !w.link().awaitingKey()) {
        requestKey();
        return;
    }
    // Before the start there is no paper to hand in, after the hand-in nothing more to hand in.
    if (!w.examRunning || m_asking)
        return;
    const int shownRow = m_state.answerRow;
    recordKey();
    const int k = int(m_state.notLeft.size());
    m_asking = true;
    const dialogs::Answer answer
        = dialogs::msgBox(handin::question(k),
                          dialogs::YesNo | dialogs::Question | dialogs::SystemModal,
                          stationtexts::Title);
    m_asking = false;
    if (!w.examRunning)
        return;
    if (answer != dialogs::Yes) {
        // The examinee stays on the question shown: its answer is stored again when it is left.
        m_state.answerRow = shownRow;
        return;
    }
    w.Timer2->stop();
    w.link().setPaperReceived(false);
    w.examRunning = false;
    setMinutesLeft(0);
    requestKey();
}

void ExamRun::requestKey()
{
    if (!w.link().requestKey()) {
        w.LabelCZ->setText(examtexts::HandInFailed);
        dialogs::msgBox(examtexts::HandInFailed,
                        dialogs::Critical | dialogs::SystemModal,
                        stationtexts::Title);
        return;
    }
    m_handInPending = true;
}

void ExamRun::gradePaper()
{
    // A key file that arrives without a hand-in is not graded (and not shown).
    if (!m_handInPending)
        return;
    m_handInPending = false;
    const QStringList key
        = grading::readKeyFile(w.appFolder() + u"DATALIST\\"_s + w.link().zkid() + u"_key.txt"_s);
    const grading::Result result = grading::gradePaper(m_state.rows, key);
    for (int r = 1; r <= m_state.questionCount(); ++r) {
        showCell(r, Key);
        showCell(r, Mark);
    }
    w.Flex->setColWidth(Key, kKeyColumnWidth);
    w.lblzongFen->setText(QString::number(result.score) + examtexts::ScoreUnit);
    w.link().sendLine(protocol::UpFenshu, grading::scoreArgument(result), false);
    // The server may keep the score from the examinee: then only the upload is reported.
    const bool scoreShown = w.link().showFenFlag() >= 1;
    w.LabelCZ->setText(scoreShown ? examtexts::Graded : examtexts::Uploaded);
    m_state.view = ExamView::Result;
    w.showResult(scoreShown);
}

void ExamRun::Command4_Click()
{
    w.Command4->setCaption(examdocument::toggleAnswer(w.word(), w.Command4->caption()));
}
