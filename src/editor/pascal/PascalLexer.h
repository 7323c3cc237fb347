// Lexes one line of Free Pascal (ObjFPC mode) into style runs, given the state the line starts in.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "editor/pascal/PascalState.h"
#include "editor/core/StyleRun.h"

namespace vemra::editor {

// The lexer follows Free Pascal in ObjFPC mode with nested comments and without
// type helpers. A line is lexed from the state the previous line ended in; the
// state returned is the one the next line starts in. Lexing is a pure function
// of (text, start state), which is what lets the Highlighter stop re-lexing as
// soon as an end state matches what it had before.
//
// Tokens
// - Comments `{ }`, `(* *)` and `//` (to the end of the line). `{ }` nests
//   inside `{ }` and `(* *)` inside `(* *)`; the other kind is plain text
//   within. `(*)` opens a comment, it does not close one.
// - Directives `{$...}` and `(*$...*)` end at the first `}` / `*)`, may span
//   lines, and do not nest.
// - Strings: quoted strings with doubled quotes ('it''s'), character codes
//   #13, #$0A, #%1010, #&17, and their concatenation without blanks
//   ('a'#13#10'b') form ONE String run. A string ends at the end of the line
//   if unterminated. A `#` without digits is Other.
// - Numbers: 123, 1.5, 1.5e-3, 1E10, $FF, &17 (octal), %1010 (binary). The
//   digit separator `_` is accepted between digits in every base (1_000,
//   $FF_FF). A fraction needs a digit after the point, so 1..5 is a range.
//   `&` before a letter escapes a keyword (&begin) and makes an Identifier.
// - Symbols, one run per operator: `:=` `..` `<>` `<=` `>=` `><` `**` `<<`
//   `>>` `+=` `-=` `*=` `/=` `@@` and single characters.
// - Other: a stretch of bytes that start no token (non-ASCII or control bytes
//   outside strings and comments, `"`, `!`, `?`, `}` ...). Run boundaries thus
//   always touch an ASCII byte and never split a UTF-8 sequence.
//
// asm blocks
//   After the keyword `asm` everything is Assembler (blanks are Space,
//   comments and directives keep their kinds, quoted strings are skipped so
//   a `{` in them opens nothing) up to the word `end` not preceded by `@`,
//   `.`, `%`, `$` or `&`; that `end` is a ReservedWord.
//
// Case labels
//   In `case x of` the tokens of each label up to its `:` (constants, `,`,
//   `..`, parentheses, and the operators and/or/xor/not/div/mod/shl/shr/in/nil)
//   are CaseLabel; blanks and comments between them keep their kinds. The
//   statement after `:` is ordinary up to the `;` that ends it at the item's
//   own block level (begin/end, repeat/until, try/end and nested case are
//   counted). An `else` ends the labels when no `if` of the current item is
//   waiting for it; `else` and `otherwise` after a `;` start the else part,
//   which has no labels. Case statements nest (six frames of case/try/record
//   nesting are tracked; deeper ones are balanced but not coloured).
//   Record variant parts (`case tag: integer of 1, 2: (...)`) colour their
//   selector labels the same way; a variant part ends with the record's `end`,
//   a nested one with the parenthesis around its field list.
//
// Reserved words (always keywords, any case)
//   and array as asm begin case class const constref constructor destructor
//   dispinterface div do downto else end except exports file finalization
//   finally for function goto if implementation in inherited initialization
//   interface is label library mod nil not object of operator or out packed
//   procedure program property raise record repeat resourcestring self set shl
//   shr string then threadvar to try type unit until uses var while with xor
//
// Context-dependent words (keywords only where stated, identifiers elsewhere)
// - Property specifiers read write default nodefault index stored implements
//   readonly writeonly dispid: inside a property declaration (outside its
//   index brackets) up to its `;`; `default` also right after that `;`.
// - Routine directives and hints (forward external name index cdecl stdcall
//   pascal register safecall virtual dynamic override abstract overload
//   reintroduce inline assembler message export public alias static
//   deprecated platform experimental ... ): after the `;` that ends the
//   heading of a procedure, function, constructor, destructor or operator
//   (procedural types included), as long as each `;` is followed by another
//   directive; `[public, alias: 'x']` counts as one.
// - Visibility private protected public published strict automated: directly
//   inside a class, object, interface or record declaration.
// - sealed, abstract: in a class head (`class sealed`, `class abstract`).
// - on: at the top level of the except part of a try statement.
// - at: inside a raise statement.
// - otherwise: where a case label could start (it begins the else part).
// - absolute: after the type in a declaration with a `:` (x: Integer absolute y).
// - generic, specialize: when the next word on the line is an identifier
//   (or, for generic, function/procedure/class); bitpacked: before a reserved
//   word (record, array, ...).
// - helper is never a keyword; break, continue, exit, result are identifiers.
// Any of these words followed on its line by `:`, `:=`, `.`, `,`, `=` or `^`
// is an identifier (a field or variable of that name), except inside the
// brackets of a directive list.
//
// Frames (case statements, try statements, records, class bodies) that meet a
// word impossible in them (e.g. `procedure` inside a case, `begin` inside a
// record) are dropped, so an unfinished construct does not colour the rest of
// the file; implementation/initialization/finalization/uses/program/unit
// reset everything.
class PascalLexer {
public:
    PascalLexer() = delete;

    // Lexes `line` (without its line break) starting in `start`. `runs` is
    // cleared and filled with runs covering every byte of the line. Returns
    // the state the next line starts in.
    static PascalState lexLine(std::string_view line, const PascalState& start, std::vector<StyleRun>& runs);

    // The part of a line that is drawn. Only runs that overlap bytes
    // [from, to) are kept, so a line of megabytes costs a screenful of runs;
    // with `stopAtEnd` lexing ends at the first run that reaches `to`, and
    // the state returned then means nothing.
    struct Window {
        int64_t from = 0;
        int64_t to = 0;
        bool stopAtEnd = false;
    };
    static PascalState lexLine(std::string_view line, const PascalState& start, std::vector<StyleRun>& runs, Window window);
};

}  // namespace vemra::editor
