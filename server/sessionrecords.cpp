/*
 * Holds the online and score records as two lists and signals once a call has written to one of
 * them; a call that finds no matching record, or gets an unusable order, stays silent. The cells()
 * texts feed both the grids' display and their sort keys.
 */
#include "server/sessionrecords.h"

#include <algorithm>
#include <ranges>

using namespace Qt::StringLiterals;

namespace {

// Takes old indexes in their new order: A, B, C with {2, 0, 1} becomes C, A, B. Callers check the
// order with isPermutation first, since at() needs valid indexes.
template<typename Record>
QList<Record> reordered(const QList<Record> &records, const QList<int> &order)
{
    QList<Record> result;
    result.reserve(records.size());
    for (const int index : order)
        result.append(records.at(index));
    return result;
}

// Sorted, a permutation reads 0, 1, 2 and so on, so a duplicate, gap or negative index shows as a
// mismatch: {0, 2, 2} fails at position 1. The by-value parameter keeps the caller's order
// unsorted.
bool isPermutation(QList<int> order, qsizetype size)
{
    if (order.size() != size)
        return false;
    std::sort(order.begin(), order.end());
    for (qsizetype i = 0; i < size; ++i) {
        if (order.at(i) != i)
            return false;
    }
    return true;
}

} // namespace

QStringList OnlineRecord::cells() const
{
    // A cell's position is its grid column, so this order must match OnlineColumn.
    return {machine, ticket, name, QString::number(slot), served ? ServedRemark : QString()};
}

QStringList ScoreRecord::cells() const
{
    return {machine, ticket, name, QString::number(slot), score, wrong};
}

bool SessionRecords::isOnline(const QString &ticket, const SameTicket &same) const
{
    return std::ranges::any_of(m_online,
                               [&](const OnlineRecord &r) { return same(r.ticket, ticket); });
}

bool SessionRecords::hasScore(const QString &ticket, const SameTicket &same) const
{
    return std::ranges::any_of(m_scores,
                               [&](const ScoreRecord &r) { return same(r.ticket, ticket); });
}

void SessionRecords::addOnline(int slot, const QString &ticket)
{
    // Machine and name stay empty until their setters run. Duplicates are not checked here;
    // callers ask isOnline first.
    m_online.append({slot, ticket, {}, {}, false});
    emit onlineChanged();
}

void SessionRecords::setMachine(int slot, const QString &machine)
{
    bool changed = false;
    for (OnlineRecord &record : m_online) {
        if (record.slot == slot) {
            record.machine = machine;
            changed = true;
        }
    }
    if (changed)
        emit onlineChanged();
}

void SessionRecords::setName(int slot, const QString &name)
{
    for (OnlineRecord &record : m_online | std::views::reverse) {
        if (record.slot == slot) {
            record.name = name;
            // Returning right after the signal keeps the loop from going on over a list that a
            // receiver may have changed.
            emit onlineChanged();
            return;
        }
    }
}

bool SessionRecords::markServed(int slot, const QString &ticket)
{
    for (OnlineRecord &record : m_online) {
        // The ticket must match exactly, letter case included, unlike in isOnline.
        if (record.slot == slot && record.ticket == ticket) {
            record.served = true;
            emit onlineChanged();
            return true;
        }
    }
    return false;
}

int SessionRecords::removeOnline(int slot)
{
    const int removed
        = int(m_online.removeIf([slot](const OnlineRecord &r) { return r.slot == slot; }));
    if (removed > 0)
        emit onlineChanged();
    return removed;
}

// The pointer leads into m_online, so it holds only until that list next changes.
const OnlineRecord *SessionRecords::onlineRecord(int slot, const QString &ticket) const
{
    for (const OnlineRecord &record : m_online) {
        if (record.slot == slot && record.ticket == ticket)
            return &record;
    }
    return nullptr;
}

void SessionRecords::addScore(const ScoreRecord &score)
{
    m_scores.append(score);
    emit scoresChanged();
}

void SessionRecords::reorderOnline(const QList<int> &order)
{
    // An order computed for a different number of records is dropped, as applying it could lose or
    // double some.
    if (!isPermutation(order, m_online.size()))
        return;
    m_online = reordered(m_online, order);
    emit onlineChanged();
}

void SessionRecords::reorderScores(const QList<int> &order)
{
    if (!isPermutation(order, m_scores.size()))
        return;
    m_scores = reordered(m_scores, order);
    emit scoresChanged();
}
