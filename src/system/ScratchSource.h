// The pupil's text laid out in a scratch folder for fpc, so the compiler sees only names of our making.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "system/CompilerMessages.h"
#include "system/TextPieces.h"

namespace vemra {

// Inside the scratch folder `scratch`: "src/<the pupil's file name>" holding
// `text` (or "src/program.pas" when that name is not a plain Pascal file
// name, so a unit still meets its own name while an odd name never reaches
// fpc's option parser), "out/" for everything fpc writes, and "pupil", a
// link to the pupil's folder (when it exists), for the units and include
// files beside the program. Throws std::system_error.
struct ScratchSource {
    ScratchSource(const std::string& scratch, TextPieces text, const std::string& file, const std::string& folder);

    CompilerFileMap files;  // how fpc's paths lead back to the pupil's files
    std::string output;     // the "out" folder
    // -FE and -FU into "out", -Fu and -Fi for the link.
    std::vector<std::string> folderOptions() const;
    // "out/<name of the copy without its extension>": where fpc puts the program.
    std::string programFile() const;
};

}  // namespace vemra
