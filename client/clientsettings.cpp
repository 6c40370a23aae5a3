/*
 * Keeps the station's own settings: it reads and writes client.ini, loads and saves the window
 * position, and works out where the window opens. The position is held as text: storedLeft and
 * storedTop return raw strings, startPosition converts them and checks them against the screen,
 * and savePosition writes the numbers back as decimal text.
 */
#include "client/clientsettings.h"

#include "common/tolong.h"
#include "platform/profilefile.h"
#include "platform/settingsstore.h"

using namespace Qt::StringLiterals;

namespace clientsettings {

namespace {

const QString kSection = u"Client"_s;
const QString kDefaultClientId = u"A01"_s;
const QString kStoreSection = u"setting"_s;
constexpr int kRightMargin = 1200;

} // namespace

QString iniFile(const QString &appFolder)
{
    // appFolder ends in "\", so this is the program folder & "\client.ini".
    return appFolder + u"client.ini"_s;
}

ClientIni readClientIni(const QString &appFolder)
{
    const QString file = iniFile(appFolder);
    ClientIni ini;
    ini.clientId = getProfileString(file, kSection, u"ClientID"_s, {});
    if (ini.clientId.isEmpty()) {
        ini.clientId = kDefaultClientId;
        // The result of the write is ignored, so the default number holds for this run even if the
        // file can't be written.
        writeProfileString(file, kSection, u"ClientID"_s, kDefaultClientId);
    }
    ini.serverAddress = getProfileString(file, kSection, u"ServerIP"_s, {});
    return ini;
}

bool writeServerAddress(const QString &appFolder, const QString &address)
{
    return writeProfileString(iniFile(appFolder), kSection, u"serverIP"_s, address);
}

Position startPosition(const QString &storedLeft,
                       const QString &storedTop,
                       int screenWidth,
                       int screenHeight,
                       int windowWidth)
{
    const qint32 x = toLong(storedLeft);
    if (x >= 1 && x < screenWidth) {
        qint32 y = toLong(storedTop);
        if (y < 0 || y > screenHeight)
            y = 0;
        return {x, y};
    }
    // The window's width is subtracted too, so the margin is measured from its right edge: a
    // screen of 15360 and a window of 6000 give 15360 - 6000 - 1200 = 8160.
    return {screenWidth - windowWidth - kRightMargin, 0};
}

QString storedLeft()
{
    return SettingsStore().getSetting(kStoreSection, u"testleft"_s);
}

QString storedTop()
{
    return SettingsStore().getSetting(kStoreSection, u"testtop"_s);
}

void savePosition(const Position &position)
{
    SettingsStore store;
    store.saveSetting(kStoreSection, u"TestLeft"_s, QString::number(position.left));
    store.saveSetting(kStoreSection, u"TestTop"_s, QString::number(position.top));
}

} // namespace clientsettings
