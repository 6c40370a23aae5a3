#pragma once

#include "tools/samplebank.h"

#include <QString>

// Writes the bank database of a sample bank: the file is made anew under a temporary name and
// only replaces fileName once it is complete.
bool writeSampleDatabase(const SampleBank &bank,
                         const QString &fileName,
                         const QString &password,
                         QString *error);
