#pragma once

#include "stationtestserver.h"

#include "client/ceping.h"
#include "client/stationlink.h"
#include "common/protocol.h"

#include <QLabel>
#include <QString>
#include <QTest>

// A round trip between the test exam server and a station window: the server sends a
// difficulty line ("STND|"), which the window shows, then the station sends a known line, which
// the server waits for. Once both came, the station has handled every line sent to it before,
// and every line it sent before has arrived at the server. Returns that known line as the
// server recorded it, empty when the trip did not complete. The difficulty line is sent again
// while it is not shown: the station drops what one read brings after a refused announcement.
inline QString roundTrip(StationTestServer &server, Ceping &window)
{
    static int trips = 0;
    const QString mark = QStringLiteral("round trip %1").arg(++trips);
    bool shown = false;
    for (int attempt = 0; attempt < 5 && !shown; ++attempt) {
        server.sendLine(protocol::StNd, mark);
        shown = QTest::qWaitFor([&] { return window.lblSTND->text() == mark; }, 1000);
    }
    if (!shown)
        return {};
    const QString line = QStringLiteral("ROUNDTRIP|") + mark;
    window.link().sendLine(QStringLiteral("ROUNDTRIP"), mark);
    if (!QTest::qWaitFor([&] { return server.lines().contains(line); }))
        return {};
    return line;
}
