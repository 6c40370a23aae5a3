#pragma once

#include <QString>
#include <QStringList>

// The server's record of one connection slot (0 to 29). The examinee's name and admission number
// stay after the connection closes and are replaced by the next login through the same slot.
struct SessionSlot
{
    // -1 while no admission number has been handled on the slot's connection, 0 afterwards.
    qint16 identified = -1;
    // Native path of the file last announced on the slot, and its length at that moment.
    QString currentFile;
    qint32 announcedSize = 0;
    // The examinee's name (argument of the last "NAME|") and admission number (of the last
    // accepted "ZHUNKAOID|"); the admission number names the examinee's paper files.
    QString name;
    QString ticket;

    // Whether the connection that is open now got its admission number accepted. Only such a
    // connection may complete a login or fetch the key file.
    bool admitted = false;
    // Whether the login of that connection is complete: "LOGINOK|" went out after its "NAME|".
    // Only then does the station read the paper's lines; dispatch serves no slot before.
    bool loggedIn = false;
    // The lines of the transfer list announced to this connection: the only files that
    // "ASKLIST|" may fetch.
    QStringList transferList;
};
