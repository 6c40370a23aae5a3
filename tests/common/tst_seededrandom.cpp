/*
 * Pins how SeededRandom builds its state: reseed mixes a number into what earlier calls left, and
 * reset returns to the constructor's start. A repeatable sequence therefore needs reset before
 * reseed. next yields values from 0 up to, but not including, 1.
 */
#include "common/seededrandom.h"

#include <QTest>

class tst_SeededRandom : public QObject
{
    Q_OBJECT

private slots:
    void resetRepeatsTheSequence()
    {
        SeededRandom random(-20731);
        random.reseed(1234);
        const double a = random.next();
        const double b = random.next();
        random.reset();
        random.reseed(1234);
        QCOMPARE(random.next(), a);
        QCOMPARE(random.next(), b);
    }

    void reseedDependsOnThePreviousState()
    {
        SeededRandom random(-20731);
        random.reseed(77);
        const double first = random.next();
        random.reseed(77);
        QVERIFY(random.next() != first);

        // The same number after a different history gives a different value.
        SeededRandom other(-20731);
        other.reseed(5);
        other.reseed(77);
        QVERIFY(other.next() != first);
    }

    void seedsGiveDifferentSequences()
    {
        SeededRandom a(-20731);
        SeededRandom b(-20732);
        QVERIFY(a.next() != b.next());
    }

    void valuesStayInUnitIntervalAndSpread()
    {
        SeededRandom random(-1);
        // With 36000 draws each bucket should get about 1000; the check below allows 30 percent
        // either way.
        int buckets[36] = {};
        for (int i = 0; i < 36000; ++i) {
            // The numbers only cycle from -3 to 3, so the spread has to come from the state
            // carried along.
            random.reseed(i % 7 - 3);
            const double r = random.next();
            QVERIFY(r >= 0.0 && r < 1.0);
            // Because r is below 1, the index is at most 35.
            ++buckets[int(r * 36)];
        }
        // Every offset of the naming alphabet occurs, none far off its share.
        for (int count : buckets)
            QVERIFY2(count > 700 && count < 1300, QByteArray::number(count));
    }
};

QTEST_GUILESS_MAIN(tst_SeededRandom)
#include "tst_seededrandom.moc"
