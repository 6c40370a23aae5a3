#pragma once

#include <QString>

// The station's settings: "client.ini" in the program folder (section "Client": the machine
// number "ClientID" and the server address "ServerIP") and the window position in the per-user
// settings store (section "setting").
namespace clientsettings {

// The station's profile file: appFolder (the program folder in the programs' form, ending in "\")
// & "client.ini".
QString iniFile(const QString &appFolder);

struct ClientIni
{
    QString clientId;
    QString serverAddress;
};

// The two values of "client.ini". A missing or empty machine number becomes "A01", which is then
// written back to the file; a missing address is the empty text and nothing is written.
ClientIni readClientIni(const QString &appFolder);
// The address at shut-down, under the key "serverIP".
bool writeServerAddress(const QString &appFolder, const QString &address);

struct Position
{
    int left = 0;
    int top = 0;
};

// The start position in twips from the stored texts: a left of at least 1 and smaller than the
// screen width is kept, and then the stored top unless it lies above the screen or below its
// bottom edge (0 then); any other left puts the window 1200 twips left of the screen's right edge
// at the top, and the stored top is not used.
Position startPosition(const QString &storedLeft,
                       const QString &storedTop,
                       int screenWidth,
                       int screenHeight,
                       int windowWidth);

// The stored position ("testleft", "testtop"); the texts as stored, empty when missing.
QString storedLeft();
QString storedTop();
void savePosition(const Position &position);

} // namespace clientsettings
