#include "platform/settingsstore.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kOrganization = u"examsystem"_s;

std::unique_ptr<QSettings> openStore(const QString &application)
{
    return std::make_unique<QSettings>(QSettings::IniFormat,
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

void SettingsStore::saveSetting(const QString &section, const QString &key, const QString &value)
{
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
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}
