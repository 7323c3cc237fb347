// The words the Pascal lexer knows: reserved words and the words that are keywords only in places.
#pragma once

#include <cstdint>
#include <string_view>

namespace vemra::editor {

// Words whose meaning the context tracker or the fold scanner acts on. Words
// that only carry flags (most directives, most reserved words) are Plain.
enum class PascalWord : uint8_t {
    None,  // not in the table: an ordinary identifier
    Plain,
    Absolute,
    Abstract,
    Asm,
    At,
    Begin,
    Bitpacked,
    Case,
    Class,
    Default,
    Dispinterface,
    Else,
    End,
    Except,
    External,
    Finally,
    For,
    Forward,
    Generic,
    Helper,
    If,
    Interface,
    Object,
    Of,
    On,
    Otherwise,
    Packed,
    Property,
    Raise,
    Record,
    Repeat,
    Routine,  // procedure, function, constructor, destructor, operator
    Section,  // program, unit, library, implementation, initialization, finalization
    Sealed,
    Specialize,
    String,
    Try,
    Until,
};

namespace PascalWordFlag {
inline constexpr uint16_t Reserved = 1 << 0;         // always a keyword in ObjFPC mode
inline constexpr uint16_t PropertyWord = 1 << 1;     // keyword inside a property declaration
inline constexpr uint16_t DirectiveWord = 1 << 2;    // keyword among the directives after a routine heading
inline constexpr uint16_t Visibility = 1 << 3;       // keyword inside a class, object or record declaration
inline constexpr uint16_t StatementOnly = 1 << 4;    // can only occur in statements
inline constexpr uint16_t DeclarationOnly = 1 << 5;  // can only occur in declarations
inline constexpr uint16_t UnitSection = 1 << 6;      // starts a part of a program or unit
inline constexpr uint16_t LabelOperator = 1 << 7;    // may appear inside a case label's constant
inline constexpr uint16_t EndsDeclaration = 1 << 8;  // ends a routine heading, directive list or property
}  // namespace PascalWordFlag

struct PascalWordInfo {
    PascalWord word = PascalWord::None;
    uint16_t flags = 0;
};

// The longest word in the table; longer words are identifiers without lookup.
inline constexpr size_t kLongestPascalWord = 16;

// Looks a word up, ignoring ASCII case. Unknown words give {None, 0}.
PascalWordInfo lookupPascalWord(std::string_view word);

}  // namespace vemra::editor
