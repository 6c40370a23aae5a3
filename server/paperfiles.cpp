/*
 * Builds the names of one examinee's paper files from the admission number by plain joining, and
 * isUsableTicket checks a number against that same list of names.
 */
#include "server/paperfiles.h"

#include "platform/nativepath.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace paperfiles {

QString transferList(const QString &ticket)
{
    return ticket + u".txt"_s;
}

QString paperIndex(const QString &ticket)
{
    return ticket + u"_ASK.txt"_s;
}

QString keyFile(const QString &ticket)
{
    return ticket + u"_key.txt"_s;
}

QString indexFolder(const QString &ticket)
{
    return ticket + u"_ASK"_s;
}

QString indexListLine(const QString &ticket)
{
    return u"\\DATALIST\\"_s + ticket + u"_ask.txt"_s;
}

QStringList writtenNames(const QString &ticket)
{
    QStringList names;
    for (const QString &file : {transferList(ticket), paperIndex(ticket), keyFile(ticket)})
        names << file << file + TemporarySuffix;
    // The folder has no temporary name.
    names << indexFolder(ticket);
    return names;
}

bool isUsableTicket(const QString &ticket)
{
    if (!nativepath::isPlainName(ticket) || ticket.endsWith(u"_key"_s, Qt::CaseInsensitive)
        || ticket.endsWith(u"_ask"_s, Qt::CaseInsensitive))
        return false;
    for (const QString &name : writtenNames(ticket)) {
        // Encoded bytes count, not characters: "_ASK.txt.part" takes 13 of the 255, so 80 Chinese
        // characters of three UTF-8 bytes each (240) still fit and 81 do not.
        if (QFile::encodeName(name).size() > MaxNameBytes)
            return false;
    }
    return true;
}

} // namespace paperfiles
