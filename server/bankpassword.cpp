/*
 * Reads the bank password from the settings store, with a built-in default as fallback.
 */
#include "server/bankpassword.h"

#include "platform/settingsstore.h"

using namespace Qt::StringLiterals;

QString defaultBankPassword()
{
    return u"zq9.tobmare.vuk"_s;
}

QString bankPassword()
{
    return SettingsStore().getSetting(u"setting"_s, u"mdbpassword"_s, defaultBankPassword());
}
