#include "server/scorerecord.h"

#include "common/gbk.h"
#include "platform/dialogs.h"
#include "platform/nativepath.h"
#include "server/servertexts.h"

#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace scorerecord {

namespace {

const QString kFolderName = u"成绩记录"_s;
const QString kNotAllowed = uR"(\/:*?"<>|)"_s;

// A cell as it stands in a record line: TAB separates the cells and CR LF ends the line, so a
// station's machine ID or name holding one of them would shift the columns or split the row.
// Each becomes a blank.
QString recordCell(QString cell)
{
    for (QChar &ch : cell) {
        if (ch == u'\t' || ch == u'\r' || ch == u'\n')
            ch = u' ';
    }
    return cell;
}

} // namespace

QString folder(const QString &appDir)
{
    // Nothing is put between the two parts, so appDir has to end with its separator.
    return appDir + kFolderName;
}

// Different titles can end up alike: "A/B" and "A:B" both give "A_B" and so share one file per
// date.
QString safeTitle(const QString &title)
{
    QString name = title;
    for (QChar &ch : name) {
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f || kNotAllowed.contains(ch))
            ch = u'_';
    }
    return name;
}

QString fileName(const QDate &date, const QString &title)
{
    // MM is the month; in lower case Qt would read it as minutes.
    return date.toString(u"yyyy-MM-dd"_s) + safeTitle(title) + u".txt"_s;
}

Result write(const QList<ScoreRecord> &scores,
             const QString &appDir,
             const QString &title,
             const QDate &date)
{
    Result result;
    result.path = folder(appDir) + u'\\' + fileName(date, title);
    const QString nativeFolder = nativepath::resolve(folder(appDir));
    if (!nativepath::makeFolder(nativeFolder)) {
        result.error = u"无法创建文件夹 "_s + nativeFolder;
        return result;
    }

    QByteArray bytes;
    for (const ScoreRecord &score : scores) {
        QStringList cells = score.cells();
        for (QString &cell : cells)
            cell = recordCell(cell);
        bytes += gbk::encode(cells.join(u'\t')) + "\r\n";
    }

    QSaveFile file(nativepath::resolve(result.path));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        result.error = file.errorString();
        return result;
    }
    result.ok = true;
    return result;
}

void save(const QList<ScoreRecord> &scores, const QString &appDir, const QString &title)
{
    if (scores.isEmpty())
        return;
    const Result result = write(scores, appDir, title, QDate::currentDate());
    if (result.ok) {
        dialogs::msgBox(u"本次考试成绩成功保存到文件：\r\n"_s + nativepath::shown(result.path),
                        dialogs::Information | dialogs::SystemModal,
                        servertexts::Title);
    } else {
        dialogs::msgBox(u"考试成绩保存失败！\r\n"_s + nativepath::shown(result.path) + u"\r\n"_s
                            + result.error,
                        dialogs::Critical | dialogs::SystemModal,
                        servertexts::Title);
    }
}

// An empty file gives an empty list, not nullopt; error is set only on failure.
std::optional<QList<QStringList>> read(const QString &nativePath, QString *error)
{
    QFile file(nativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    const QString text = gbk::decode(file.readAll());
    QList<QStringList> lines;
    // "a\r\nb\r\n" splits into "a", "b" and an empty piece, which is dropped below. Blank lines
    // further up stay, each as a line with one empty cell.
    QStringList pieces = text.split(u"\r\n"_s);
    // The last line ends in CR LF like every other: nothing follows it.
    if (!pieces.isEmpty() && pieces.last().isEmpty())
        pieces.removeLast();
    for (const QString &line : std::as_const(pieces))
        lines.append(line.split(u'\t'));
    return lines;
}

} // namespace scorerecord
