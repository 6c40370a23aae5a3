#pragma once

#include "server/composition/paperwriter.h"

class Form1;

// The paper files of the examinee on the main window's slot curSlot, as the dispatch asks for
// them: its admission number, the main window's same-paper state, bank and program folder. The
// first paper made in same-paper mode sets the main window's paperMadeFlag.
PaperOutcome makeExamineePaper(
    PaperWriter &writer, Form1 &main, const SelectionRows &rows, qint32 N, bool differentPapers);
