// The cost of cleaning bank documents: ChuliWord per document against the bare engine calls it
// is made of (open, two finds by colour, close) in the same run, and the start-up time of the
// application object against a bare office process started the same way.
//   bench_chuliword [documents (default 200)]

#include "platform/office/wordapplication.h"
#include "platform/office/wordcolor.h"
#include "server/chuliword.h"
#include "tools/samplebankreader.h"
#include "tools/samplequestiondocuments.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace office;

namespace {

QTextStream out(stdout);

// Deletes text by colour alone: with an empty search text and setFormat(true) the formatting is
// the only condition, and the empty replacement removes what is found. Both sides are cleared
// first so that conditions from an earlier search do not narrow this one.
void deleteColour(WordApplication &word, int colour)
{
    Find find = word.selection().find();
    find.clearFormatting();
    find.replacement().clearFormatting();
    find.font().setColor(colour);
    find.setText(QString());
    find.replacement().setText(QString());
    find.setFormat(true);
    find.execute(Replace::All);
}

QStringList copyAll(const QStringList &files, const QString &folder)
{
    QDir().mkpath(folder);
    QStringList copies;
    for (const QString &file : files) {
        const QString copy = folder + u'/' + QFileInfo(file).fileName();
        // QFile::copy refuses to overwrite, so a copy left by the previous round has to go first.
        // Otherwise the second round would work on documents that were already cleaned.
        QFile::remove(copy);
        QFile::copy(file, copy);
        copies << copy;
    }
    return copies;
}

// A bare office: the same program and arguments, timed until its pipe accepts connections.
double bareStartSeconds(const QString &profile)
{
    // The process id keeps the pipe names of two benches running at once apart.
    const QString pipe = u"exam_bench_"_s + QString::number(getpid());
    const QByteArray program = QByteArrayLiteral(EXAM_LO_PROGRAM_DIR "/soffice.bin");
    // The arguments are built before the fork, so the child has nothing left to do but call execl.
    const QByteArray user
        = (u"-env:UserInstallation="_s + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded))
              .toUtf8();
    const QByteArray accept = (u"--accept=pipe,name="_s + pipe + u";urp;"_s).toUtf8();
    // The socket file the office creates for a named pipe. With user id 1000 and process id 4321
    // it is /tmp/OSL_PIPE_1000_exam_bench_4321.
    const QString socket = u"/tmp/OSL_PIPE_"_s + QString::number(getuid()) + u'_' + pipe;
    QElapsedTimer clock;
    clock.start();
    // The clock is not restarted between attempts, so a first process that only makes its profile
    // and exits counts towards the reported time.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const pid_t child = fork();
        if (child == 0) {
            execl(program.constData(),
                  program.constData(),
                  "--headless",
                  "--invisible",
                  "--nologo",
                  "--norestore",
                  "--nodefault",
                  "--nolockcheck",
                  user.constData(),
                  accept.constData(),
                  static_cast<char *>(nullptr));
            // Reached only if execl failed. _exit skips the static destructors; a normal exit
            // would flush the child's copy of the buffer in out and print its text twice.
            _exit(127);
        }
        while (clock.elapsed() < 60000) {
            int status = 0;
            // With WNOHANG the call returns at once and gives the child's id only when it has
            // ended, which also reaps it.
            if (waitpid(child, &status, WNOHANG) == child)
                break; // asked to be started again after making its profile
            // The appearance of the socket file counts as ready. It is looked for about every 2
            // ms, which limits the precision of the result.
            if (QFileInfo::exists(socket)) {
                const double seconds = double(clock.nsecsElapsed()) / 1e9;
                // SIGKILL gives the office no chance to tidy up, so the process is reaped and its
                // socket file removed here.
                kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
                QFile::remove(socket);
                return seconds;
            }
            usleep(2000);
        }
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int wanted = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;

    QString error;
    auto bank = readSampleBankFile(QStringLiteral(SAMPLE_BANK_SOURCE), QDate(2024, 6, 1), &error);
    if (!bank)
        return 1;
    QList<SampleQuestion> chosen;
    for (const SampleQuestion &q : std::as_const(bank->questions)) {
        // Names with a backslash point into a subfolder. They are left out because the listing
        // below takes only the documents directly in tkdata.
        if (q.fileName.startsWith(u'#') && !q.fileName.contains(u'\\') && !sampleDocumentMissing(q)
            && chosen.size() < wanted)
            chosen << q;
    }
    bank->questions = chosen;

    QTemporaryDir dir;
    // One office writes the samples and then serves both measured sides, so its start-up falls
    // into neither of their times.
    WordApplication word;
    int written = 0;
    if (!writeSampleDocuments(word, *bank, dir.path(), &written, &error)) {
        QTextStream(stderr) << error << "\n";
        return 1;
    }
    const QStringList originals
        = QDir(dir.filePath(u"tkdata"_s)).entryList({u"*.doc"_s}, QDir::Files, QDir::Name);
    // entryList gives bare names, so the folder is put back in front of each.
    QStringList files;
    for (const QString &name : originals)
        files << dir.filePath(u"tkdata/"_s + name);
    out << files.size() << " sample documents\n";

    // Bare engine calls on one copy, ChuliWord on another, alternating rounds.
    double bare = 0, chuli = 0;
    constexpr int rounds = 2;
    for (int round = 0; round < rounds; ++round) {
        // Both sets are copied anew before the clock starts, so each side gets untouched documents
        // and copying is not measured.
        const QStringList bareFiles = copyAll(files, dir.filePath(u"bare"_s));
        const QStringList chuliFiles = copyAll(files, dir.filePath(u"chuli"_s));
        QElapsedTimer clock;
        clock.start();
        for (const QString &file : bareFiles) {
            // deleteColour works on the selection of the open document and close on the active
            // one, so each file is finished before the next is opened.
            word.documents().open(file);
            deleteColour(word, wordcolor::Blue);
            deleteColour(word, wordcolor::Green);
            word.activeDocument().close();
        }
        bare += double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        for (const QString &file : chuliFiles)
            ChuliWord(word, file);
        chuli += double(clock.nsecsElapsed()) / 1e6;
    }
    // Every document counts once per round: 200 files in 2 rounds make 400, and the averages are
    // per document handled.
    const double n = double(files.size()) * rounds;
    out << "bare engine calls (open, find blue, find green, close): " << bare / n << " ms/doc\n";
    out << "ChuliWord (the same, screen updating, write back):      " << chuli / n << " ms/doc\n";
    out << "ratio ChuliWord / bare calls: " << chuli / bare << "\n";
    // Ends this office before the start-up times are taken, so it does not compete with the ones
    // being started.
    word.quit();

    // Start-up: the application object (private profile, child process, connection) until its
    // first document exists, against a bare office until its pipe listens.
    double ours = 0, raw = 0;
    constexpr int starts = 3;
    for (int i = 0; i < starts; ++i) {
        QElapsedTimer clock;
        clock.start();
        {
            // The time is added inside the block, before the destructor runs, so shutting down is
            // not measured. The block also ends this office before the bare one starts.
            WordApplication fresh;
            fresh.documents().add();
            ours += double(clock.nsecsElapsed()) / 1e9;
        }
        // A new, empty profile for each start, so the bare office has to set one up each time as
        // well.
        QTemporaryDir profile;
        raw += bareStartSeconds(profile.path());
    }
    out << "start-up of the application object: " << ours / starts << " s\n";
    out << "start-up of a bare office process:  " << raw / starts << " s\n";
    out << "ratio application / bare office: " << ours / raw << "\n";
    return 0;
}
