#pragma once

#include "tools/samplebank.h"

#include <QString>

namespace office {
class WordApplication;
}

// The question documents of a sample bank, written with the document engine under the bank
// folder's "tkdata" at the place each question's 试题文件名 names: question text in black (Chinese
// and Latin), key material in blue and green, the answer in white, a hidden note, a picture in
// some. Encrypted ("@") questions get a file too; a few objective questions get none, so that the
// bank check meets missing documents.

// Whether the sample bank leaves question q without a document.
bool sampleDocumentMissing(const SampleQuestion &q);

// Whether question q's document holds a picture.
bool sampleDocumentHasPicture(const SampleQuestion &q);

// Writes every document; false with error set when one cannot be written. `written` counts them.
bool writeSampleDocuments(office::WordApplication &word,
                          const SampleBank &bank,
                          const QString &bankFolder,
                          int *written,
                          QString *error);

// Writes the document of one question to path (a local path).
void writeSampleDocument(office::WordApplication &word,
                         const SampleQuestion &q,
                         const QString &path,
                         const QString &picturePath);
