#pragma once

#include "common/protocol.h"
#include "server/sessionserver.h"
#include "tools/teststation/teststation.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// A session server listening on a port of its own, with a program folder (holding "DATALIST")
// and a bank folder (holding "tkdata") of its own, and the lines it logged.
struct SessionFixture
{
    std::optional<QTemporaryDir> app;
    std::optional<QTemporaryDir> bank;
    std::unique_ptr<SessionServer> server;
    QStringList log;

    // False when a folder cannot be made or the server cannot listen.
    bool start()
    {
        stop();
        app.emplace();
        bank.emplace();
        if (!app->isValid() || !bank->isValid()
            || !QDir(app->path()).mkdir(QStringLiteral("DATALIST"))
            || !QDir(bank->path()).mkdir(QStringLiteral("tkdata")))
            return false;
        server = std::make_unique<SessionServer>();
        QObject::connect(server.get(),
                         &SessionServer::logLine,
                         server.get(),
                         [this](const QString &l) { log.append(l); });
        server->setAppDir(appDir());
        server->setMdbDir(bank->path() + u'/');
        server->setPort(0);
        return server->listen();
    }

    void stop()
    {
        server.reset();
        log.clear();
    }

    QString appDir() const { return app->path() + u'/'; }
    quint16 port() const { return server->localPort(); }

    qsizetype onlineCount() const { return server->records().online().size(); }
    qsizetype scoreCount() const { return server->records().scores().size(); }
    // A field of the record at `index`, as its grid cell shows it; empty past the last record.
    QString online(int index, int col) const
    {
        return server->records().online().value(index).cells().value(col);
    }
    QString score(int index, int col) const
    {
        return server->records().scores().value(index).cells().value(col);
    }
};

// Greeting to "LOGINOK|" as the exam client logs in: the slot, or -1 when the greeting or the
// reply to "NAME|" was not the next line.
inline int login(TestStation &s, const QString &ticket, const QString &machine, const QString &name)
{
    if (s.nextLine() != protocol::Greeting)
        return -1;
    s.logIn(ticket, machine, name);
    const QString reply = s.nextLine();
    if (!reply.startsWith(QStringLiteral("LOGINOK|")))
        return -1;
    return reply.mid(8).toInt();
}
