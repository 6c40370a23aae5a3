// The paper settings window on a pool of 100,000 usable questions: its load (the pool read
// into memory) against a bare SQLCipher select of the same rows, and one recount of the pool
// against a bare scan of the same rows held in plain structures. Prints times and ratios of
// one run; asserts nothing.

#include "bench/largebank.h"
#include "platform/dialogs.h"
#include "platform/recordset.h"
#include "platform/settingsstore.h"
#include "server/bankschema.h"
#include "server/composition/droplist.h"
#include "server/composition/form2.h"
#include "server/form1.h"
#include "server/questionbank.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The read timings keep the fastest of these rounds, so a slow first pass with cold caches does
// not reach the printed figures.
constexpr int rounds = 5;
// 60 is the smallest count in which the cycles below for chapter, section, difficulty, level and
// date all come round whole.
constexpr int recounts = 60;

// One pool row as a plain structure: what a hand-written scan would filter.
struct PlainRow
{
    QString chapter, section, type, level;
    int difficulty;
    // Text that is not an ISO date gives an invalid QDate, which sorts before every real date and
    // so fails any cutoff.
    QDate added;
    int blocked;
};

// One set of filter picks. The numbers are combo box indices, not values: 0 means no restriction
// for difficulty, level and date, while a type is always in force.
struct Choice
{
    QString chapter, section; // section "<所有节>" for any
    int type, difficulty, level, date;
};

// Copies the pool row by row through its cursor, which is left past the last row. The dates are
// parsed here, so the scan compares ready QDate values.
std::vector<PlainRow> plainRows(Recordset &pool)
{
    std::vector<PlainRow> rows;
    rows.reserve(size_t(pool.recordCount()));
    for (pool.moveFirst(); !pool.isEOF(); pool.moveNext()) {
        rows.push_back({pool.text(u"章"_s),
                        pool.text(u"节"_s),
                        pool.text(u"题型"_s),
                        pool.text(u"适用级别"_s),
                        pool.value(u"难度"_s).toInt(),
                        QDate::fromString(pool.text(u"添加日期"_s), Qt::ISODate),
                        pool.value(u"屏蔽标志"_s).toInt()});
    }
    return rows;
}

// Counts the rows that pass every filter. The caller turns the type, level and date indices into
// values first, so the loop does nothing but compare.
int bareCount(const std::vector<PlainRow> &rows,
              const Choice &c,
              const QString &type,
              const QString &level,
              const QDate &since)
{
    // A real section must match exactly; any text that opens with "<" stands for all sections of
    // the chapter.
    const bool anySection = c.section.startsWith(u'<');
    return int(std::count_if(rows.begin(), rows.end(), [&](const PlainRow &r) {
        return r.chapter == c.chapter && (anySection || r.section == c.section) && r.type == type
               && (c.difficulty == 0 || r.difficulty == c.difficulty)
               && (c.level == 0 || r.level == level) && (c.date == 0 || r.added >= since)
               && r.blocked == 0;
    }));
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to be set before QApplication is constructed, which is when Qt picks its platform
    // plugin. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    // Keeps the run's settings inside the temporary folder, which is deleted at the end.
    SettingsStore::setRootFolder(dir.filePath(u"settings"_s));
    dialogs::ScriptedResponder boxes;
    const QString folder = dir.filePath(u"bank"_s);
    QDir().mkpath(folder);
    const QString file = folder + u'/' + bankschema::fileName();
    // Read once: the bank's entry dates and the cutoffs of the recounts must start from the same
    // day, even if the run passes midnight.
    const QDate today = QDate::currentDate();

    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!largebank::write(file, today, &error)) {
        out << "cannot build the bank: " << error << "\n";
        return 1;
    }
    out << "built a bank of " << largebank::questionCount << " questions in " << timer.elapsed()
        << " ms\n";

    auto bank = std::make_unique<QuestionBank>();
    if (!bank->open(file)) {
        out << "cannot open the bank: " << bank->lastError().text << "\n";
        return 1;
    }
    Form1::Options options;
    options.programFolder = dir.filePath(u"program"_s);
    options.port = 0;
    Form1 main(std::move(bank), folder + u'\\', options);
    // The bank has been moved into the main window, so from here on it is reached through that
    // window only.
    QuestionBank &questionBank = main.bank();

    // The pool read, alternating with the bare select; the best of several rounds each.
    const QByteArray poolSql
        = bankschema::selectQuestions(u"where 屏蔽标志=0 and 选取标志=1"_s).toUtf8();
    // One connection serves all rounds. What SQLCipher does once on first access, such as deriving
    // the key, burdens the first round alone, and the minimum drops it.
    sqlite3 *bare = largebank::openBare(file);
    // Starting from the largest value lets the first round's time replace it without a special
    // case.
    qint64 bareReadNs = std::numeric_limits<qint64>::max();
    qint64 loadNs = std::numeric_limits<qint64>::max();
    qint64 poolReadNs = std::numeric_limits<qint64>::max();
    qint64 convertingReadNs = std::numeric_limits<qint64>::max();
    qint64 bareRows = 0;
    std::unique_ptr<Form2> form;
    for (int round = 0; round < rounds; ++round) {
        timer.restart();
        sqlite3_stmt *stmt = nullptr;
        // Preparing and finalizing lie inside the timed span, here and in the converting read, so
        // the two differ only in what they do with each row.
        sqlite3_prepare_v2(bare, poolSql.constData(), -1, &stmt, nullptr);
        bareRows = largebank::stepAll(stmt);
        sqlite3_finalize(stmt);
        bareReadNs = std::min(bareReadNs, timer.nsecsElapsed());

        // The same select converting every text to a QString and dropping it: what any pool of
        // Qt texts has to spend beyond the bare select.
        timer.restart();
        sqlite3_prepare_v2(bare, poolSql.constData(), -1, &stmt, nullptr);
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_TEXT) {
                    // The text belongs to SQLite and lasts until the next step, so it is copied
                    // into the QString at once. Asking for the text before its byte count makes
                    // the count that of the UTF-8 form.
                    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                    QString converted = QString::fromUtf8(text, sqlite3_column_bytes(stmt, c));
                    Q_UNUSED(converted);
                }
            }
        }
        sqlite3_finalize(stmt);
        convertingReadNs = std::min(convertingReadNs, timer.nsecsElapsed());

        // Emptying the pool of the round before is not part of reading it (at start-up the pool
        // is empty).
        questionBank.rsMain().close();
        timer.restart();
        questionBank.rsMain().open(questionBank.bankCnn(), QString::fromUtf8(poolSql));
        poolReadNs = std::min(poolReadNs, timer.nsecsElapsed());

        // The window of the round before goes first, while its pool is still filled, and both are
        // cleared before the clock restarts, so the load is charged for neither.
        form.reset();
        questionBank.rsMain().close();
        timer.restart();
        // Construction and Form_Load are timed together. The window and pool of the last round
        // stay loaded and serve the recounts below.
        form = std::make_unique<Form2>(main);
        form->Form_Load();
        loadNs = std::min(loadNs, timer.nsecsElapsed());
    }
    sqlite3_close_v2(bare);
    Recordset &pool = questionBank.rsMain();
    const int poolRows = pool.recordCount();

    // Recounts as the examiner's picks make them.
    QList<Choice> choices;
    // For example, i = 7 picks chapter 8, section 2 and date 1 with any difficulty and level; i =
    // 12 picks chapter 13, any section, difficulty 3, level 1 and no date. A difficulty is set
    // only when i divides by 3, where the date index is 0, so those two filters never meet in one
    // pick.
    for (int i = 0; i < recounts; ++i) {
        choices.append(
            {largebank::chapterName(1 + i % largebank::chapterCount),
             i % 2 ? largebank::sectionName(1 + i % largebank::sectionsPerChapter) : u"<所有节>"_s,
             i % form->CTTX->count(),
             i % 3 ? 0 : 1 + i % 5,
             i % 4 ? 0 : 1 + i % 3,
             i % 3});
    }
    // Copied once before the recounts, so the bare scan's time contains no recordset access.
    const std::vector<PlainRow> rows = plainRows(pool);
    qint64 recountNs = 0, bareScanNs = 0;
    qint64 worstRecountNs = 0;
    qint64 ourMatches = 0, bareMatches = 0;
    for (const Choice &c : std::as_const(choices)) {
        // The picks are made before the clock starts; whatever the window does in response to them
        // is not counted as recount time.
        form->setChapter(c.chapter, c.section);
        form->CTTX->setCurrentIndex(c.type);
        form->CTND->setCurrentIndex(c.difficulty);
        form->CTSYJB->setCurrentIndex(c.level);
        form->CTDate->setCurrentIndex(c.date);
        timer.restart();
        form->ToTiNum();
        const qint64 ns = timer.nsecsElapsed();
        recountNs += ns;
        worstRecountNs = std::max(worstRecountNs, ns);
        // The window's count is read back from its label. Text that is not a number would add 0
        // and show up as a difference in the totals.
        ourMatches += form->Label1->text().toInt();

        // Index 1 gives 365 days back and index 2 gives 1095 days, three years. Index 0 gives a
        // date a year ahead, which bareCount ignores.
        const QDate since = today.addDays(qint64{-365} * (2 * c.date - 1));
        // Taking the texts from the combo boxes makes the scan compare with the very strings the
        // window offers, whatever their order in the lists.
        const QString type = form->CTTX->currentText();
        const QString level = form->CTSYJB->currentText();
        timer.restart();
        bareMatches += bareCount(rows, c, type, level, since);
        bareScanNs += timer.nsecsElapsed();
    }

    auto ms = [](qint64 ns) { return QString::number(double(ns) / 1e6, 'f', 3); };
    auto ratio = [](qint64 a, qint64 b) {
        // A divisor of 0 is raised to 1, so a span too short for the clock cannot cause a division
        // by zero.
        return QString::number(double(a) / double(qMax<qint64>(b, 1)), 'f', 2);
    };
    out << "pool rows: window " << poolRows << ", bare " << bareRows << "\n";
    out << "pool read:    ours " << ms(poolReadNs) << " ms, bare select " << ms(bareReadNs)
        << " ms, ratio " << ratio(poolReadNs, bareReadNs) << "\n";
    out << "pool read:    bare select converting every text " << ms(convertingReadNs)
        << " ms, ratio " << ratio(convertingReadNs, bareReadNs) << " to the bare select\n";
    out << "window load:  " << ms(loadNs)
        << " ms (pool read, tree, lists), ratio to the bare select " << ratio(loadNs, bareReadNs)
        << "\n";
    out << "matches over " << recounts << " recounts: window " << ourMatches << ", bare "
        << bareMatches << (ourMatches == bareMatches ? " (equal)" : " (DIFFERENT)") << "\n";
    out << "recount (avg): ours " << ms(recountNs / recounts) << " ms (worst " << ms(worstRecountNs)
        << " ms), bare scan " << ms(bareScanNs / recounts) << " ms, ratio "
        << ratio(recountNs, bareScanNs) << "\n";
    // The exit code depends on the matches alone: 1 when the two totals differ, 0 otherwise,
    // however the times turn out.
    return ourMatches == bareMatches ? 0 : 1;
}
