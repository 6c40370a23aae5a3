#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// The state letter of /proc/<pid>/stat; empty when the process is gone.
QByteArray stateOf(const QString &pid)
{
    QFile stat(u"/proc/"_s + pid + u"/stat"_s);
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 ? text.mid(close + 2, 1) : QByteArray();
}

} // namespace

// Runs after every test that starts an office: each office process names the program that owns it
// in its pipe name ("exam_office_<owner pid>-..."); an office whose owner has ended was left
// behind.
class tst_OfficeLeftovers : public QObject
{
    Q_OBJECT

private slots:
    void noOfficeOutlivesItsProgram()
    {
        static const QRegularExpression owner(u"exam_office_(\\d+)-"_s);
        QStringList leftovers;
        const QStringList entries = QDir(u"/proc"_s).entryList(QDir::Dirs);
        for (const QString &entry : entries) {
            bool number = false;
            entry.toLongLong(&number);
            if (!number)
                continue;
            QFile cmdline(u"/proc/"_s + entry + u"/cmdline"_s);
            if (!cmdline.open(QIODevice::ReadOnly))
                continue;
            const QString line = QString::fromLocal8Bit(cmdline.readAll()).replace(QChar(0), u' ');
            const QRegularExpressionMatch match = owner.match(line);
            if (!match.hasMatch() || !line.contains(u"--accept=pipe"_s))
                continue;
            const QByteArray state = stateOf(entry);
            if (state.isEmpty() || state == "Z")
                continue; // ended, waiting to be reaped
            const pid_t ownerPid = match.captured(1).toInt();
            if (::kill(ownerPid, 0) != 0 && errno == ESRCH)
                leftovers << entry + u": "_s + line;
        }
        QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(tst_OfficeLeftovers)
#include "tst_officeleftovers.moc"
