#include "common/questionplaces.h"

#include "common/tifilename.h"

using namespace Qt::StringLiterals;

namespace questionplaces {

namespace {

QString storedFile(const QString &value)
{
    return tiFileName(tiNameValue(value)) + u".doc"_s;
}

} // namespace

QString transferLine(const QString &value)
{
    if (!value.contains(u'\\'))
        return storedFile(value);
    return tiSubFolder(value) + u'\\' + storedFile(value);
}

QString bankDocument(const QString &mdbDir, const QString &value)
{
    return mdbDir + u"tkdata\\"_s + transferLine(value);
}

QString stationDocument(const QString &documentBase, const QString &ticket, const QString &value)
{
    if (value.isEmpty())
        return {};
    if (!hasMarker(value))
        return documentBase + value + u".doc"_s;
    // The marker stays in front of the base name so that a base name beginning with a marker
    // character loses no more than on the server.
    return documentBase + ticket + u"_TKDATA\\"_s + storedFile(value);
}

bool hasMarker(const QString &value)
{
    return value.startsWith(u'#') || value.startsWith(u'@');
}

bool isEncrypted(const QString &value)
{
    return value.startsWith(u'@');
}

} // namespace questionplaces
