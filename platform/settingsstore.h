#pragma once

#include <QString>

// Per-user settings of one program: application (the executable's name), section, key and a text
// value. Sections and keys are matched without regard to letter case, so "mdbpath" and "MdbPath"
// are one value; a write replaces the value under whatever spelling it was stored.
class SettingsStore
{
public:
    // The store of the running program (QCoreApplication::applicationName()).
    SettingsStore();
    explicit SettingsStore(QString application);

    QString getSetting(const QString &section,
                       const QString &key,
                       const QString &defaultValue = {}) const;
    // A line break inside the value is stored as a blank (a value is one line of the file).
    void saveSetting(const QString &section, const QString &key, const QString &value);
    // Only the tests remove a setting; the programs only read and write them.
    void deleteSetting(const QString &section, const QString &key);

    // Where the stores live; tests point it at a temporary folder.
    static void setRootFolder(const QString &folder);

private:
    QString m_application;
};
