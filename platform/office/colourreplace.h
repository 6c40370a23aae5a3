#pragma once

#include <optional>

namespace office {

class WordApplication;

// Every run of text of one font colour (a Word value), anywhere in the active document, deleted
// (no replacement colour) or recoloured, with the find settings the programs use throughout:
// forward, wrapping, by format, an empty search text, MatchByte on and the other Match options
// off, replace all. Failures reach the caller as OfficeError.
void replaceAllOfColour(WordApplication &word,
                        int colour,
                        std::optional<int> replacementColour = std::nullopt);

} // namespace office
