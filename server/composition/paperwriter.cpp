/*
 * Turns the selection rows into one examinee's three paper files in two stages. MakeSJ checks the
 * limits, has draw pick Ids row by row and read those questions from the bank into three parallel
 * lists, then passes the lists to write, which puts them on disk. In same-paper mode the first
 * paper written is kept in m_samePaper, so one PaperWriter object has to serve the whole run, and
 * later calls with paperMadeFlag set go straight to write. Refusals and errors travel back as a
 * PaperOutcome.
 */
#include "server/composition/paperwriter.h"

#include "common/gbk.h"
#include "common/tifilename.h"
#include "common/tolong.h"
#include "platform/dbconnection.h"
#include "platform/nativepath.h"
#include "platform/recordset.h"
#include "server/bankschema.h"
#include "server/composition/randsel.h"
#include "server/paperfiles.h"

#include <QFile>
#include <QHash>
#include <QVariant>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

const QString CrLf = u"\r\n"_s;
const QString FolderInPlace = u"该位置已有同名的文件夹"_s;

// A value for a TAB- and line-separated file: a Null is empty, a TAB, CR or LF inside the value
// becomes a blank so that it cannot shift the fields or lines after it.
QString fileText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    QString text = value.toString();
    for (QChar &c : text) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return text;
}

// An Id of the pool as a number: decimal digits only.
std::optional<qint64> poolId(const QString &text)
{
    // Eighteen digits reach at most 999,999,999,999,999,999, which fits a qint64, so toLongLong
    // below cannot overflow.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return text.toLongLong();
}

// Where a question's document lies below the bank's "tkdata", as the station asks for it.
QString documentLine(const QString &fileName)
{
    if (fileName.contains(u'\\'))
        return tiSubFolder(fileName) + u'\\' + tiFileName(tiNameValue(fileName)) + u".doc"_s;
    return tiFileName(fileName) + u".doc"_s;
}

// An empty entry still makes a line of its own, which keeps line numbers equal across the files.
QByteArray linesBytes(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + CrLf;
    return gbk::encode(text);
}

// On false, reason holds the file's error text, and a file that was opened but not completed is
// removed.
bool writeWhole(const QString &path, const QByteArray &bytes, QString &reason)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        reason = file.errorString();
        return false;
    }
    // A short write counts as a failure. The flush pushes Qt's buffer out here, so that a full
    // disk shows up before the file is taken as complete.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        reason = file.errorString();
        file.close();
        QFile::remove(path);
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        QFile::remove(path);
        return false;
    }
    return true;
}

// Puts `from` in the place of `to`, replacing a file there in one step.
bool replaceFile(const QString &from, const QString &to, QString &reason)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

} // namespace

QString PaperWriter::tooManyQuestions()
{
    return u"组卷试题总数不能超过"_s + QString::number(MaxQuestions) + u" 道！"_s;
}

PaperOutcome PaperWriter::MakeSJ(const Input &in)
{
    // This branch comes before the limits: a kept paper passed them when it was drawn, so N is not
    // looked at again.
    if (!in.differentPapers && in.paperMadeFlag) {
        // Same-paper mode: the paper made for the first examinee, under this examinee's name.
        if (!m_samePaper)
            return PaperOutcome::notMade();
        return write(in, *m_samePaper);
    }
    // N is the caller's total and serves for these two limits. The questions drawn can be fewer,
    // since draw caps each row at its matches and drops repeated Ids.
    if (in.N > MaxQuestions)
        return PaperOutcome::notMade(tooManyQuestions());
    if (in.N == 0)
        return PaperOutcome::notMade(u"组卷试题题数为 0 ！"_s);
    Paper paper;
    PaperOutcome drawn = draw(in, paper);
    if (drawn.kind != PaperOutcome::Kind::Made)
        return drawn;
    PaperOutcome written = write(in, paper);
    // Kept only after its files were written: when the write fails, this call stores nothing, and
    // the next call without paperMadeFlag draws afresh.
    if (written.kind == PaperOutcome::Kind::Made && !in.differentPapers)
        m_samePaper = paper;
    return written;
}

PaperOutcome PaperWriter::draw(const Input &in, Paper &paper)
{
    QList<qint64> ids;
    // An Id drawn by two rows keeps the score of the first.
    QHash<qint64, qint32> scores;
    for (const SelectionRow &row : in.rows) {
        if (row.isHeader())
            continue;
        // A row that asks for 5 with 3 matches makes 3 picks. With 0 or less randsel returns an
        // empty text and the row adds nothing.
        const qint32 count = std::min(toLong(row.count), toLong(row.matches));
        const QString drawn = randsel(row.ids, count);
        const qint32 score = toLong(row.score);
        for (const QString &text : drawn.split(u',', Qt::SkipEmptyParts)) {
            const std::optional<qint64> id = poolId(text);
            // Covers pools of different rows that share an Id. The later row loses that pick and
            // draws no substitute: rows of 3 and 2 that both drew one Id give 4 questions.
            if (!id || scores.contains(*id))
                continue;
            scores.insert(*id, score);
            ids.append(*id);
        }
    }
    // Without this return the statement below would contain an empty IN () list.
    if (ids.isEmpty())
        return PaperOutcome::notMade();

    QString marks;
    QVariantList params;
    // One placeholder per Id, so three Ids give "?,?,?", with the values bound in the same order.
    for (qint64 id : std::as_const(ids)) {
        marks += marks.isEmpty() ? u"?"_s : u",?"_s;
        params.append(id);
    }
    Recordset rs;
    if (!rs.open(in.bankCnn,
                 bankschema::selectQuestions(u"WHERE Id IN ("_s + marks + u") ORDER BY 题型"_s),
                 params)) {
        return PaperOutcome::failed({}, rs.lastError().text);
    }
    const int cId = rs.columnIndex(u"Id"_s);
    const int cChapter = rs.columnIndex(u"章"_s);
    const int cSection = rs.columnIndex(u"节"_s);
    const int cType = rs.columnIndex(u"题型"_s);
    const int cLevel = rs.columnIndex(u"难度"_s);
    const int cSource = rs.columnIndex(u"所属试卷名"_s);
    const int cFile = rs.columnIndex(u"试题文件名"_s);
    const int cAnswer = rs.columnIndex(u"答案"_s);
    // Records come sorted by 题型, not in pick order, and that order gives the question numbers:
    // record 0 becomes question 1. Entry i of index, documents and keys belongs to the same
    // question, so each pass has to append exactly one entry to each list.
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QVariant id = rs.valueAt(i, cId);
        const QVariant file = rs.valueAt(i, cFile);
        const QString fileName = fileText(file);
        // The fields have fixed positions, so the blank ones must stay or those after them would
        // shift. The score is looked up by Id because the sort has lost the link to the row that
        // drew the question.
        paper.index.append(QStringList{fileText(id),
                                       QString::number(i + 1),
                                       QString::number(scores.value(id.toLongLong(), 0)),
                                       u" "_s,
                                       u" "_s,
                                       u" "_s,
                                       fileText(rs.valueAt(i, cChapter)),
                                       fileText(rs.valueAt(i, cSection)),
                                       fileText(rs.valueAt(i, cType)),
                                       fileText(rs.valueAt(i, cLevel)),
                                       fileText(rs.valueAt(i, cSource)),
                                       u" "_s,
                                       fileName}
                               .join(u'\t'));
        // A question without a document keeps its line, empty, so the three files stay aligned.
        paper.documents.append(file.isNull() || !file.isValid() ? QString()
                                                                : documentLine(fileName));
        paper.keys.append(fileText(rs.valueAt(i, cAnswer)));
    }
    // A drawn Id that the bank does not return leaves no line; when none comes back there is no
    // paper.
    if (paper.index.isEmpty())
        return PaperOutcome::notMade();
    return PaperOutcome::made();
}

PaperOutcome PaperWriter::write(const Input &in, const Paper &paper)
{
    const QString &A = in.ticket;
    const QString folder = nativepath::resolve(in.dataList);
    // The ticket becomes part of every file name below, so it is checked before the folder is
    // made.
    if (!paperfiles::isUsableTicket(A))
        return PaperOutcome::failed(folder, u"准考证号不能用作文件名"_s);
    if (!nativepath::makeFolder(folder))
        return PaperOutcome::failed(folder, u"无法创建文件夹"_s);

    struct Target
    {
        QString path;
        QByteArray bytes;
        QString temporary;
    };
    // The line naming the examinee's own index is added here and not stored in Paper, which lets a
    // kept paper be written again under another ticket.
    QStringList list{paperfiles::indexListLine(A)};
    list += paper.documents;
    Target targets[] = {
        {nativepath::resolve(folder + u'/' + paperfiles::transferList(A)), linesBytes(list), {}},
        {nativepath::resolve(folder + u'/' + paperfiles::paperIndex(A)),
         linesBytes(paper.index),
         {}},
        {nativepath::resolve(folder + u'/' + paperfiles::keyFile(A)), linesBytes(paper.keys), {}},
    };
    // All three targets are checked before the first write, so a folder in one of the places ends
    // the call with no file changed.
    for (const Target &t : targets) {
        if (nativepath::exists(t.path) && !nativepath::isNormalFile(t.path))
            return PaperOutcome::failed(t.path, FolderInPlace);
    }

    // Every file complete under a temporary name first; older files stay untouched until then.
    QString reason;
    // An empty temporary name marks a target that the loop below had not reached when it failed.
    auto dropTemporaries = [&targets] {
        for (const Target &t : targets) {
            if (!t.temporary.isEmpty())
                QFile::remove(t.temporary);
        }
    };
    for (Target &t : targets) {
        // The temporary lies beside its target, so the rename stays within one file system and can
        // replace the old file in one step.
        t.temporary = t.path + paperfiles::TemporarySuffix;
        if (!writeWhole(t.temporary, t.bytes, reason)) {
            dropTemporaries();
            return PaperOutcome::failed(t.path, reason);
        }
    }
    // If the rename at i = 1 fails, target 0 is already new while 1 and 2 are still old or absent.
    // All three targets are then removed, and the temporaries of 1 and 2; that of 0 was renamed
    // away.
    for (qsizetype i = 0; i < qsizetype(std::size(targets)); ++i) {
        if (replaceFile(targets[i].temporary, targets[i].path, reason))
            continue;
        // Some files are new, the others old: none of them may stay.
        for (qsizetype j = 0; j < qsizetype(std::size(targets)); ++j) {
            QFile::remove(targets[j].path);
            if (j >= i)
                QFile::remove(targets[j].temporary);
        }
        return PaperOutcome::failed(targets[i].path, reason);
    }

    // Files an older paper left in the folder named after the paper index go too.
    const QString askFolder = nativepath::resolve(folder + u'/' + paperfiles::indexFolder(A));
    // Reached once all three renames have succeeded, so a failed write leaves this folder's files
    // alone. The result of the deletion does not change the outcome.
    if (nativepath::isFolder(askFolder))
        nativepath::deleteMatching(askFolder, u"*.*"_s);
    return PaperOutcome::made();
}
