#include "server/composition/strategyfile.h"

#include "common/gbk.h"
#include "common/pathtext.h"
#include "platform/dialogs.h"
#include "platform/nativepath.h"
#include "server/servertexts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace strategyfile {

namespace {

const QString kFolderName = u"zujuan\\"_s;
const QString kExtension = u".obzj"_s;
const QString kPattern = u"*.obzj"_s;
// Fields 5 and 6, counted from 0, only hold a place: they keep the score at index 7, where
// strategyrows::addrow looks for it.
const QString kUnusedField = u"  "_s;
const QString kNotAllowed = uR"(\/:*?"<>|)"_s;
// The longest file name the file system holds, in bytes of its encoding.
constexpr qsizetype kMaxFileNameBytes = 255;

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

QString nativeName(const QString &zjname)
{
    return QDir::toNativeSeparators(nativepath::resolve(zjname));
}

void failureBox(const QString &what, const QString &zjname, const QString &reason)
{
    dialogs::msgBox(what + u"\r\n"_s + nativeName(zjname) + u"\r\n"_s + reason,
                    dialogs::Critical | dialogs::SystemModal,
                    servertexts::Title);
}

} // namespace

QString folder(const QString &mdbDir)
{
    return mdbDir + kFolderName;
}

QString path(const QString &mdbDir, const QString &name)
{
    return folder(mdbDir) + name + kExtension;
}

QString fileName(const QString &zjname)
{
    // Without a "\" lastIndexOf() gives -1, so mid(0) returns the whole text.
    return zjname.mid(zjname.lastIndexOf(u'\\') + 1);
}

QString nameProblem(const QString &name)
{
    if (std::any_of(name.cbegin(), name.cend(), [](QChar c) {
            return isControl(c) || kNotAllowed.contains(c);
        }))
        return u"组卷策略名称中不能包含\\/:*?\"<>|等特殊字符和控制字符！请重新输入名称"_s;
    if (name == u"."_s || name == u".."_s)
        return u"组卷策略名称不能是.或..！请重新输入名称"_s;
    // The limit counts encoded bytes, extension included. With 3-byte UTF-8 characters, 83 of them
    // make 249 + 5 = 254 and pass, while 84 make 257 and are refused.
    if (QFile::encodeName(name + kExtension).size() > kMaxFileNameBytes)
        return u"组卷策略名称太长！请重新输入名称"_s;
    return {};
}

bool checkName(const QString &name)
{
    const QString problem = nameProblem(name);
    if (problem.isEmpty())
        return true;
    dialogs::msgBox(problem, dialogs::Information | dialogs::SystemModal, servertexts::Title);
    return false;
}

QStringList names(const QString &mdbDir)
{
    QStringList list = nativepath::listMatching(folder(mdbDir), kPattern);
    for (QString &name : list)
        name.chop(kExtension.size());
    return list;
}

QByteArray contents(const SelectionRows &rows)
{
    QString text;
    for (const SelectionRow &row : rows) {
        if (row.isHeader()) {
            text += row.type;
        } else {
            const QStringList fields = {row.chapter,
                                        row.section,
                                        row.difficulty,
                                        row.level,
                                        row.count,
                                        kUnusedField,
                                        kUnusedField,
                                        row.score};
            text += fields.join(u'\t');
        }
        text += u"\r\n"_s;
    }
    text += u"\r\n"_s;
    return gbk::encode(text);
}

Result write(const SelectionRows &rows, const QString &zjname)
{
    Result result;
    const QString nativeFolder = nativepath::resolve(pathFolder(zjname));
    if (!nativepath::makeFolder(nativeFolder)) {
        result.error = u"无法创建文件夹 "_s + QDir::toNativeSeparators(nativeFolder);
        return result;
    }
    const QByteArray bytes = contents(rows);
    QSaveFile file(nativepath::resolve(zjname));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        result.error = file.errorString();
        return result;
    }
    result.ok = true;
    return result;
}

bool save(const SelectionRows &rows, const QString &zjname)
{
    const Result result = write(rows, zjname);
    if (!result.ok)
        failureBox(u"组卷策略文件保存失败！"_s, zjname, result.error);
    return result.ok;
}

std::optional<QStringList> readLines(const QString &zjname, QString *error)
{
    QFile file(nativepath::resolve(zjname));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // readAll() reports no failure itself: an empty result may be an empty file or a failed read,
    // and only error() tells them apart.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    // CR LF comes first so that it counts as one line end. Matched as CR and then LF, it would
    // leave an empty piece after the first line and end the reading there.
    static const QRegularExpression lineEnd(u"\r\n|\r|\n"_s);
    QStringList lines;
    const QStringList pieces = gbk::decode(bytes).split(lineEnd);
    for (const QString &line : pieces) {
        // "A", "B" and the closing line split into "A", "B", "", "": the third piece ends the loop
        // with two lines. The test trims a copy, so a header keeps its leading blank.
        if (trimSpaces(line).isEmpty())
            break;
        lines.append(line);
    }
    return lines;
}

std::optional<QStringList> load(const QString &zjname)
{
    QString error;
    std::optional<QStringList> lines = readLines(zjname, &error);
    if (!lines)
        failureBox(u"组卷策略文件读取失败！"_s, zjname, error);
    return lines;
}

bool remove(const QString &zjname)
{
    QFile file(nativepath::resolve(zjname));
    if (file.remove())
        return true;
    failureBox(u"组卷策略文件删除失败！"_s, zjname, file.errorString());
    return false;
}

} // namespace strategyfile
