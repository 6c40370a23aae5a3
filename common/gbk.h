#pragma once

#include <QByteArray>
#include <QString>

// Text in the system ANSI code page of the programs' stations (GBK): what travels on the wire and
// what stands in text files. Bytes that are not valid GBK decode to U+FFFD; nothing is refused.
namespace gbk {

QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);

} // namespace gbk
