#include "platform/settingsstore.h"

#include "platform/iniline.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QMap>
#include <QSettings>
#include <QStringList>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kOrganization = u"examsystem"_s;

// The store files are plain INI text that an administrator may also write by hand (the bank
// password is only ever set that way), read by the line grammar of iniline.h with the store's
// syntax, UTF-8. A folder such as "/srv/bank\" keeps its final "\" and does not run on into the
// next line. A value with blanks at either end is written in double quotes.
QString unquoted(const QString &text)
{
    return ini::unquoted(text, ini::StoreSyntax);
}

bool readPlainIni(QIODevice &device, QSettings::SettingsMap &map)
{
    QString section;
    const QList<QByteArray> lines = device.readAll().split('\n');
    for (QByteArray raw : lines) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        const ini::Line line = ini::parseLine(QString::fromUtf8(raw), ini::StoreSyntax);
        if (line.kind == ini::LineKind::Section) {
            section = line.name;
            continue;
        }
        if (line.kind != ini::LineKind::Entry || line.name.isEmpty())
            continue;
        const QString fullKey = section.isEmpty() ? line.name : section + u'/' + line.name;
        // The first of two equal keys counts, as a reader of such a file expects.
        if (!map.contains(fullKey))
            map.insert(fullKey, unquoted(line.value));
    }
    return true;
}

bool writePlainIni(QIODevice &device, const QSettings::SettingsMap &map)
{
    // A value is one line; one that would lose blanks or quotes when read back is quoted.
    auto valueText = [](const QVariant &value) {
        QString text = value.toString();
        text.replace(u'\r', u' ').replace(u'\n', u' ');
        if (text != text.trimmed() || unquoted(text) != text)
            text = u'"' + text + u'"';
        return text;
    };
    QByteArray top;
    QMap<QString, QByteArray> sections;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        const QString key = slash < 0 ? it.key() : it.key().mid(slash + 1);
        QByteArray &target = slash < 0 ? top : sections[it.key().left(slash)];
        target += (key + u'=' + valueText(it.value())).toUtf8() + '\n';
    }
    QByteArray out = top;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!out.isEmpty())
            out += '\n';
        out += (u'[' + it.key() + u']').toUtf8() + '\n' + it.value();
    }
    return device.write(out) == out.size();
}

QSettings::Format plainIniFormat()
{
    static const QSettings::Format format
        = QSettings::registerFormat(u"ini"_s, readPlainIni, writePlainIni);
    return format;
}

std::unique_ptr<QSettings> openStore(const QString &application)
{
    return std::make_unique<QSettings>(plainIniFormat(),
                                       QSettings::UserScope,
                                       kOrganization,
                                       application);
}

QString findCaseInsensitive(const QStringList &names, const QString &wanted)
{
    for (const QString &name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    }
    return {};
}

// Full key ("section/key") as it is stored, or empty when absent.
QString storedKey(QSettings &store, const QString &section, const QString &key)
{
    const QString group = findCaseInsensitive(store.childGroups(), section);
    if (group.isEmpty())
        return {};
    store.beginGroup(group);
    const QString name = findCaseInsensitive(store.childKeys(), key);
    store.endGroup();
    return name.isEmpty() ? QString() : group + u'/' + name;
}

} // namespace

SettingsStore::SettingsStore()
    : SettingsStore(QCoreApplication::applicationName())
{}

SettingsStore::SettingsStore(QString application)
    : m_application(std::move(application))
{}

QString SettingsStore::getSetting(const QString &section,
                                  const QString &key,
                                  const QString &defaultValue) const
{
    auto store = openStore(m_application);
    const QString stored = storedKey(*store, section, key);
    return stored.isEmpty() ? defaultValue : store->value(stored).toString();
}

void SettingsStore::saveSetting(const QString &section, const QString &key, const QString &text)
{
    // A value is one line of the file: a line break inside it is stored as a blank.
    QString value = text;
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    auto store = openStore(m_application);
    const QString stored = storedKey(*store, section, key);
    if (!stored.isEmpty()) {
        store->setValue(stored, value);
        return;
    }
    QString group = findCaseInsensitive(store->childGroups(), section);
    if (group.isEmpty())
        group = section;
    store->setValue(group + u'/' + key, value);
}

void SettingsStore::deleteSetting(const QString &section, const QString &key)
{
    auto store = openStore(m_application);
    const QString stored = storedKey(*store, section, key);
    if (!stored.isEmpty())
        store->remove(stored);
}

void SettingsStore::setRootFolder(const QString &folder)
{
    QSettings::setPath(plainIniFormat(), QSettings::UserScope, folder);
}
