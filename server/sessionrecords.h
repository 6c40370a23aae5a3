#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// One examinee online: a row of the online grid.
struct OnlineRecord
{
    // Remark of a served record.
    static inline const QString ServedRemark = QStringLiteral("考试");

    int slot = -1;
    QString ticket;
    QString machine;
    QString name;
    // The paper went to this login; its grid remark is "考试".
    bool served = false;

    // The grid's cells: machine ID, admission number, name, slot, remark.
    QStringList cells() const;
};

// One reported score: a row of the score grid and a line of the score record file.
struct ScoreRecord
{
    QString machine;
    QString ticket;
    QString name;
    int slot = -1;
    QString score;
    // The wrong question IDs, each followed by "," (empty when none).
    QString wrong;

    // The grid's cells and the record file's fields: machine ID, admission number, name, slot,
    // score, wrong question IDs.
    QStringList cells() const;
};

// The online and score records of the session server, in the order the grids show them. A
// connection's online record is found by its slot (and admission number), never by position: a
// header click reorders the records, and records come and go while other connections are served.
class SessionRecords : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const QList<OnlineRecord> &online() const { return m_online; }
    const QList<ScoreRecord> &scores() const { return m_scores; }

    // Admission numbers are compared as the caller says (as file names are looked up).
    using SameTicket = std::function<bool(const QString &, const QString &)>;
    bool isOnline(const QString &ticket, const SameTicket &same) const;
    bool hasScore(const QString &ticket, const SameTicket &same) const;

    void addOnline(int slot, const QString &ticket);
    // The machine ID goes to every record of the slot, the name to its last one.
    void setMachine(int slot, const QString &machine);
    void setName(int slot, const QString &name);
    // Marks the slot's record of this admission number served; false when there is none.
    bool markServed(int slot, const QString &ticket);
    // Removes the slot's records; returns how many went.
    int removeOnline(int slot);
    // The slot's record of this admission number, or nullptr.
    const OnlineRecord *onlineRecord(int slot, const QString &ticket) const;

    void addScore(const ScoreRecord &score);

    // Puts the records in a new order, each given by the index it had (a permutation).
    void reorderOnline(const QList<int> &order);
    void reorderScores(const QList<int> &order);

signals:
    void onlineChanged();
    void scoresChanged();

private:
    QList<OnlineRecord> m_online;
    QList<ScoreRecord> m_scores;
};
