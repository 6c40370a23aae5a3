#include "common/tifilename.h"

#include "common/gbk.h"
#include "common/seededrandom.h"

#include <cmath>

using namespace Qt::StringLiterals;

// Both constants are part of every stored document name: changing either one loses every bank
// document and every station copy made before.
const QString TiNameAlphabet = u"r27-y18akp3bjquteh5fmcil9ds4zg60nxwv"_s;

namespace {

constexpr qint16 NamingSeed = -20731;
constexpr int NameLength = 20;

// A character's code in GBK as a whole number: a single byte as itself, a double-byte character
// as lead * 256 + trail read as a signed 16-bit number (so Chinese characters count negative).
// A character GBK cannot hold counts as the "?" it would be written as.
qint32 gbkCode(QChar c)
{
    const QByteArray bytes = gbk::encode(QString(c));
    if (bytes.size() == 1)
        return quint8(bytes[0]);
    if (bytes.size() == 2)
        return qint16(quint16(quint8(bytes[0]) << 8 | quint8(bytes[1])));
    return u'?';
}

// x rounded to the nearest whole number, an exact half to the even one.
int roundHalfEven(double x)
{
    const double down = std::floor(x);
    const double fraction = x - down;
    int whole = int(down);
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0))
        ++whole;
    return whole;
}

} // namespace

QString tiFileName(const QString &value)
{
    const qsizetype alphabetSize = TiNameAlphabet.size();
    SeededRandom random(NamingSeed);
    random.reset();

    QString t = value;
    if (t.startsWith(u'#') || t.startsWith(u'@'))
        t.remove(0, 1);
    const qsizetype tilde = t.indexOf(u'~');
    const QString base = tilde < 0 ? t : t.left(tilde);
    const QString suffix = tilde < 0 ? QString() : t.mid(tilde);

    // Wrapping sum: an absurdly long value must still give a name.
    quint32 sum = 0;
    for (const QChar c : base)
        sum += quint32(gbkCode(c));

    QString name;
    name.reserve(NameLength + suffix.size());
    for (int i = 0; i < NameLength; ++i) {
        random.reseed(qint32(sum));
        const int offset = roundHalfEven(random.next() * double(alphabetSize));
        const qsizetype position = i < t.size() ? TiNameAlphabet.indexOf(t[i]) + 1 : 1;
        qsizetype c = position + offset;
        if (c > alphabetSize)
            c -= alphabetSize;
        if (c < 1)
            c += alphabetSize;
        name += TiNameAlphabet[c - 1];
    }
    return name + suffix;
}

QString tiNameValue(const QString &value)
{
    const qsizetype slash = value.indexOf(u'\\');
    if (slash < 0)
        return value;
    return value.left(1) + value.mid(slash + 1);
}

QString tiSubFolder(const QString &value)
{
    if (!value.contains(u'\\'))
        return {};
    return value.mid(1, 7);
}
