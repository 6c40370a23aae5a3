#pragma once

#include <QByteArray>
#include <QString>

// Files that tests and benchmarks put in place for a server to send.
namespace testfiles {

// size bytes of a pattern that differs with the seed and repeats nowhere near, so that a byte
// lost, doubled or moved shows.
QByteArray pattern(qsizetype size, int seed);

// Writes bytes to a local path, making its folders; false when anything fails.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace testfiles
