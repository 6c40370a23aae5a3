#pragma once

#include "client/ceping.h"
#include "platform/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QRect>
#include <QString>
#include <QTcpServer>
#include <QWidget>

#include <memory>

// A station window on a program folder of the test's own, with the copy lock it holds.
struct StationWindow
{
    SingleInstance instance;
    bool ended = false;
    std::unique_ptr<Ceping> window;

    StationWindow(const QString &programFolder, quint16 port = 1)
    {
        Ceping::Options options;
        options.programFolder = programFolder;
        options.port = port;
        options.endProgram = [this] { ended = true; };
        window = std::make_unique<Ceping>(options);
    }
    bool load() { return window->Form_Load(instance); }
};

inline QRect twipsRect(const QWidget *w)
{
    return QRect(w->x() * 15, w->y() * 15, w->width() * 15, w->height() * 15);
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A loopback port that nothing listens on (it was free a moment ago).
inline quint16 unusedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
