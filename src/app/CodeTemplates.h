// The ready-made Pascal fragments and the rule that puts them below the caret's line.
#pragma once

#include <string>
#include <vector>

namespace vemra::app {

struct Fragment {
    std::vector<std::string> lines;
    // Every menu fragment first appends an empty line to the text, which
    // keeps the insertion index valid even for an empty text.
    bool appendEmptyLineFirst;
};

// The fragments are teaching samples, constant data inserted exactly as they
// stand (blanks included), oddities and all.
namespace fragments {
extern const Fragment kProgram;      // "Program"
extern const Fragment kBeginEnd;     // "begin end"
extern const Fragment kIf;           // "If"
extern const Fragment kIfElse;       // "If else"
extern const Fragment kCase;         // "Case"
extern const Fragment kFor;          // "For"
extern const Fragment kWhile;        // "While"
extern const Fragment kRepeat;       // "Repeat"
extern const Fragment kArray;        // "Одномерный массив"
extern const Fragment kStopClosing;  // "Остановка закрытия окна"
}  // namespace fragments

// The console program template of "Создать" and of a new first.pas.
extern const std::vector<std::string> kConsoleTemplate;

}  // namespace vemra::app
