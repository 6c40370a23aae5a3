#pragma once

#include <QObject>
#include <QString>

#include <memory>

class Form6;
class QuestionBank;
class QWidget;
class Recordset;

namespace office {
class WordApplication;
}

// The bank check: walks every question that is not blocked, decides whether it can go into a
// paper and writes that decision into its selection flag (选取标志), the only write the server
// makes to a bank. Objective questions need an answer and a document; a document that becomes
// usable is cleaned of its key material first. While the check runs, the main window is hidden
// and the progress window stays on top; at the end the examiner gets a report of five counts.
//
// Flags written: 1 usable, 2 objective without an answer, 4 objective whose document is missing,
// 5 encrypted document. A flag is written only when the stored one differs, except that a
// question of another type always gets its 1.
class BankCheck : public QObject
{
    Q_OBJECT

public:
    enum Flag : int { Usable = 1, NoAnswer = 2, DocumentMissing = 4, Encrypted = 5 };

    struct Counts
    {
        qint32 documentOk = 0;
        qint32 noAnswer = 0;
        qint32 otherType = 0;
        qint32 documentMissing = 0;
        qint32 encrypted = 0;
        qint32 total() const
        {
            return documentOk + noAnswer + otherType + documentMissing + encrypted;
        }
    };

    enum class Outcome {
        Declined, // the examiner answered No
        Reported, // every row was handled; the report was shown
        WordLost, // the word processor went away: no report
        NotRun,   // the questions could not be read, or the word processor did not start
    };

    // mdbDir: the bank folder in the programs' form, ending in "\". mainWindow is hidden while
    // the check runs.
    BankCheck(QuestionBank &bank, QString mdbDir, QWidget *mainWindow);
    ~BankCheck() override;

    // checkWORD: asks, checks and reports. Returns when the report was closed, when the examiner
    // declined, or after the word processor was lost.
    Outcome run();

    const Counts &counts() const { return m_counts; }
    // Documents opened and cleaned, and flags written, in this run.
    int documentsCleaned() const { return m_cleaned; }
    int flagsWritten() const { return m_written; }
    Form6 *progressWindow() const { return m_form6.get(); }

    static QString question();
    static QString report(const Counts &counts);

signals:
    // The word processor was started for this run (before the first row).
    void wordStarted(office::WordApplication &word);
    // Row i of total was handled.
    void rowDone(int i, int total);

private:
    void checkRow(Recordset &rs, int i);
    void writeFlag(Recordset &rs, int flag, bool always);

    QuestionBank &m_bank;
    QString m_mdbDir;
    QWidget *m_mainWindow;
    std::unique_ptr<Form6> m_form6;
    std::unique_ptr<office::WordApplication> m_word;
    Counts m_counts;
    int m_cleaned = 0;
    int m_written = 0;
};
