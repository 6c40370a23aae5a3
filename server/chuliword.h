#pragma once

#include <QString>

namespace office {
class WordApplication;
}

// Deletes the key material (blue, then green text) from the bank document FileNM, using the
// bank check's word-processor application, and writes the cleaned document back, so that no
// station ever receives key text. Failures reach the caller as office::OfficeError; screen
// updating may then still be off.
void ChuliWord(office::WordApplication &word, const QString &FileNM);
