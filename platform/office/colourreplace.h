#pragma once

#include <optional>

namespace office {

class WordApplication;

// Every run of text of one font colour (a Word value), anywhere in the active document, deleted
// (no replacement colour) or recoloured, with the find settings the programs use throughout:
// wrapping, by format, an empty search text, case and whole-word matching off, replace all (the
// programs' other settings, forward and MatchByte on, the rest off, are what the search does
// anyway). Failures reach the caller as OfficeError.
void replaceAllOfColour(WordApplication &word,
                        int colour,
                        std::optional<int> replacementColour = std::nullopt);

} // namespace office
