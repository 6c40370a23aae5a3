/*
 * Sorts the bank's unblocked questions into five outcomes and stores the matching selection flag
 * in each row. run() asks first, opens the rows, starts the word processor only when there are
 * any, and hands them one by one to checkRow(), which counts the outcome and lets writeFlag()
 * store it. Failures inside a row travel back to run() as exceptions: they are shown with the
 * question's id and the loop goes on, except when the word processor is gone, which ends the run
 * without a report.
 */
#include "server/bankcheck.h"

#include "common/questionplaces.h"
#include "platform/dialogs.h"
#include "platform/nativepath.h"
#include "platform/office/officeerror.h"
#include "platform/office/wordapplication.h"
#include "platform/recordset.h"
#include "server/bankschema.h"
#include "server/chuliword.h"
#include "server/form6.h"
#include "server/questionbank.h"
#include "server/servertexts.h"

#include <QWidget>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kIdColumn = u"Id"_s;
const QString kFileColumn = u"试题文件名"_s;
const QString kTypeColumn = u"题型"_s;
const QString kAnswerColumn = u"答案"_s;
const QString kFlagColumn = u"选取标志"_s;

// VB's "Invalid use of Null", for a row whose file-name value is missing.
constexpr int kInvalidNull = 94;

// A failure while one row is handled that is not the word processor's.
struct RowError
{
    int number;
    QString description;
};

void errorBox(const QString &text)
{
    dialogs::msgBox(text, dialogs::Critical | dialogs::SystemModal, servertexts::Title);
}

bool isObjective(const QString &type)
{
    // Matches by substring, so 单选题 and 多选题 both count through 选, while 填空题 holds none of the three
    // and does not.
    return type.contains(u"选"_s) || type.contains(u"是非"_s) || type.contains(u"判断"_s);
}

// An empty stored value differs from every number.
bool storedEquals(const QVariant &stored, int flag)
{
    if (!stored.isValid() || stored.isNull())
        return false;
    // Compared by way of text, so a column may hold the flag as a number or a string: " 1 " equals
    // 1. Text that is no whole number differs and leads to a fresh write.
    bool ok = false;
    const int value = stored.toString().trimmed().toInt(&ok);
    return ok && value == flag;
}

} // namespace

BankCheck::BankCheck(QuestionBank &bank, QString mdbDir, QWidget *mainWindow)
    : m_bank(bank)
    , m_mdbDir(std::move(mdbDir))
    , m_mainWindow(mainWindow)
{}

BankCheck::~BankCheck() = default;

QString BankCheck::question()
{
    return u"下面进行的题库安检操作将会对题库进行以下操作：\r\n\r\n"
           "   1：检查并标记题库中适合于考试试题\r\n"
           "   2：检查并标记没有评分答案的试题\r\n"
           "   3：检查不能自动评分题型的试题（如填空题等）\r\n"
           "   4：标记试题WORD文档错误或丢失内容试题\r\n"
           "   5：标记加密试题（加密试题不能用于考试）\r\n\r\n"
           "是否开始检查？"_s;
}

QString BankCheck::report(const Counts &c)
{
    return u"题库安全检测与转化完成！共发现并处理：\r\n\r\n"_s
           + u"  1：标记题库中适合考试用的试题数："_s + QString::number(c.documentOk) + u"\r\n"_s
           + u"  2：检查没有评分答案的试题数："_s + QString::number(c.noAnswer) + u"\r\n"_s
           + u"  3：检查不能自动评分的试题数（如填空题等）："_s + QString::number(c.otherType)
           + u"\r\n"_s + u"  4：标记试题WORD文档错误或丢失内容试题数："_s
           + QString::number(c.documentMissing) + u"\r\n"_s + u"  5：标记加密试题："_s
           + QString::number(c.encrypted) + u"\r\n"_s;
}

BankCheck::Outcome BankCheck::run()
{
    if (dialogs::msgBox(question(),
                        dialogs::YesNo | dialogs::Question | dialogs::SystemModal,
                        servertexts::Title)
        != dialogs::Yes) {
        return Outcome::Declined;
    }
    m_counts = {};
    m_form6 = std::make_unique<Form6>();

    Recordset rs;
    // A Null in 屏蔽标志 is not equal to 0 in SQL, so such rows are left out as well.
    if (!rs.open(m_bank.bankCnn(), bankschema::selectQuestions(u"where 屏蔽标志=0"_s))) {
        errorBox(QString::number(rs.lastError().code) + rs.lastError().text);
        m_form6.reset();
        return Outcome::NotRun;
    }
    const int total = rs.recordCount();
    // Without rows the word processor is never started, and the report shows five zeros.
    if (total > 0) {
        rs.moveFirst();
        try {
            m_word = std::make_unique<office::WordApplication>();
            m_word->setVisible(false);
        } catch (const office::OfficeError &e) {
            // The recordset already stands on the first row, so the id shown is that row's.
            errorBox(QString::number(e.number()) + e.description() + u" id= "_s
                     + rs.text(kIdColumn));
            m_word.reset();
            m_form6.reset();
            return Outcome::NotRun;
        }
        emit wordStarted(*m_word);
        if (m_mainWindow)
            m_mainWindow->hide();
        m_form6->setTotal(total);
        m_form6->showNow();

        // The handlers below fall through to moveNext(), so a failing row is passed over instead
        // of being tried again for ever.
        for (int i = 1; !rs.isEOF(); ++i) {
            try {
                checkRow(rs, i);
            } catch (const office::OfficeError &e) {
                // No later row could be handled without the application, so the loop ends here.
                // The counts are dropped, but flags already written stay in the bank.
                if (e.number() == office::OfficeError::Gone) {
                    errorBox(u"找不到WORD窗口！"_s);
                    m_form6.reset();
                    if (m_mainWindow)
                        m_mainWindow->show();
                    // The application is gone; it is released without being asked to quit.
                    m_word.reset();
                    m_counts = {};
                    return Outcome::WordLost;
                }
                if (e.number() == office::OfficeError::BadPath
                    || e.number() == office::OfficeError::CannotOpen) {
                    errorBox(u"试题对应的WORD文档没找到或已损坏，文件打开失败！ id= "_s
                             + rs.text(kIdColumn));
                    // ChuliWord() switches screen updating off before it opens the document, so a
                    // failed open leaves it off. A second failure here is ignored, as the row has
                    // already been reported.
                    try {
                        m_word->setScreenUpdating(true);
                    } catch (const office::OfficeError &) {
                    }
                } else {
                    errorBox(QString::number(e.number()) + e.description() + u" id= "_s
                             + rs.text(kIdColumn));
                }
            } catch (const RowError &e) {
                errorBox(QString::number(e.number) + e.description + u" id= "_s
                         + rs.text(kIdColumn));
            }
            m_form6->setProgress(i, total);
            emit rowDone(i, total);
            rs.moveNext();
        }
        // A failure to quit changes nothing for the finished check: the flags are stored and the
        // object is released next.
        try {
            m_word->quit();
        } catch (const office::OfficeError &) {
        }
        m_word.reset();
    }
    rs.close();
    m_form6.reset();
    if (m_mainWindow)
        m_mainWindow->show();
    dialogs::msgBox(report(m_counts),
                    dialogs::Information | dialogs::SystemModal,
                    servertexts::Title);
    return Outcome::Reported;
}

void BankCheck::checkRow(Recordset &rs, int i)
{
    const QVariant value = rs.value(kFileColumn);
    // Thrown before anything is counted or written, so such a row appears in none of the five
    // counts and keeps its old flag.
    if (!value.isValid() || value.isNull())
        throw RowError{kInvalidNull, u"无效使用 Null（试题文件名没有值）"_s};
    const QString v = value.toString();
    // The document lies in the bank's tkdata; a value whose sub-folder or suffix would lead
    // elsewhere names no document of the bank, so the question counts as one without a document
    // and nothing outside tkdata is ever opened or rewritten.
    const std::optional<QString> path
        = nativepath::resolveInside(m_mdbDir + u"tkdata"_s, questionplaces::transferLine(v));

    // The order of the tests decides the outcome: a fill-in question whose file name starts with
    // "@" counts as encrypted, not as another type, and an objective question without an answer is
    // never checked for its document.
    if (v.startsWith(u'@')) {
        ++m_counts.encrypted;
        writeFlag(rs, Encrypted, false);
    } else if (!isObjective(rs.text(kTypeColumn))) {
        ++m_counts.otherType;
        writeFlag(rs, Usable, true);
    } else if (rs.text(kAnswerColumn).trimmed().isEmpty()) {
        ++m_counts.noAnswer;
        writeFlag(rs, NoAnswer, false);
    } else if (path && nativepath::isNormalFile(*path)) {
        ++m_counts.documentOk;
        // A question already flagged 1 is not opened again, which spares repeated runs the slow
        // part. Cleaning comes before the flag: if ChuliWord() throws, the flag is not raised to 1
        // and the next run tries the document again.
        if (!storedEquals(rs.value(kFlagColumn), Usable)) {
            ChuliWord(*m_word, *path);
            ++m_cleaned;
            writeFlag(rs, Usable, true);
        }
        if (i % 20 == 0)
            m_form6->repaint();
    } else {
        ++m_counts.documentMissing;
        writeFlag(rs, DocumentMissing, false);
        if (i % 20 == 0)
            m_form6->repaint();
    }
}

void BankCheck::writeFlag(Recordset &rs, int flag, bool always)
{
    if (!always && storedEquals(rs.value(kFlagColumn), flag))
        return;
    // Turned into a RowError so that run() shows it with the question's id and goes on. The write
    // is counted only once it has succeeded.
    if (!rs.setValue(kFlagColumn, flag))
        throw RowError{rs.lastError().code, rs.lastError().text};
    ++m_written;
}
