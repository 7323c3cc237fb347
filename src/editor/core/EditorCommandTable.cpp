// The editor model's command table: what each command of the key table does, as one row per command.
#include <type_traits>
#include <utility>

#include "editor/core/Deletion.h"
#include "editor/core/EditorModel.h"
#include "editor/core/Insertion.h"
#include "editor/core/TextMotion.h"

namespace vemra::editor {

// Fills one array, indexed by the number of each Command, that EditorModel::execute reads: it sets
// the selection mode the row asks for, then calls the row's function with the row's flag. The
// functions are lambdas without captures, stored as plain pointers, so the model comes in as an
// argument. Caret moves run inside move and edits inside editAction, and both end in finishAction,
// which trims, unfolds and scrolls. Column rows are copies of selecting rows, so those have to be
// filled in first.
const std::array<EditorModel::Handler, kCommandCount>& EditorModel::commandTable() {
    using M = EditorModel;
    // The builder runs on the first call only; later calls get the same finished array.
    static const std::array<Handler, kCommandCount> table = [] {
        // An empty row has a null function, which execute answers with false.
        std::array<Handler, kCommandCount> t{};  // rows left empty are the caller's commands
        // Assigns the whole row, so selecting falls back to No; a caller that needs another value
        // sets it afterwards.
        auto row = [&t](Command command, void (*run)(M&, bool), bool extend = false) {
            t[static_cast<size_t>(command)] = {run, extend};
        };
        // A caret move and its twin that extends the selection share one function.
        auto rows = [&row, &t](Command plain, Command extending, void (*run)(M&, bool)) {
            row(plain, run, false);
            row(extending, run, true);
            // Only the selecting twin gets a mode. The plain move keeps No, and execute then
            // leaves the selection mode alone.
            t[static_cast<size_t>(extending)].selecting = Selecting::InDefaultMode;
        };
        // A column selecting key moves like its twin of the ordinary selection.
        auto columnRow = [&t](Command column, Command twin) {
            // Copies the twin as it stands now, including its extend flag; a twin not yet filled
            // in would leave this command without a function.
            t[static_cast<size_t>(column)] = t[static_cast<size_t>(twin)];
            // Replaces the InDefaultMode that came with the copy.
            t[static_cast<size_t>(column)].selecting = Selecting::InColumns;
        };

        // --- Moves ---
        rows(Command::Left, Command::SelLeft, [](M& m, bool extend) { m.move([&] { m.caret_.moveLeft(extend); }); });
        rows(Command::Right, Command::SelRight, [](M& m, bool extend) { m.move([&] { m.caret_.moveRight(extend); }); });
        rows(Command::Up, Command::SelUp, [](M& m, bool extend) { m.move([&] { m.caret_.moveVertically(-1, extend); }); });
        rows(Command::Down, Command::SelDown, [](M& m, bool extend) { m.move([&] { m.caret_.moveVertically(1, extend); }); });
        rows(Command::WordLeft, Command::SelWordLeft,
             [](M& m, bool extend) { m.move([&] { m.caret_.place(wordLeft(m.doc_, m.caret_.position()), 0, extend); }); });
        rows(Command::WordRight, Command::SelWordRight, [](M& m, bool extend) {
            m.move([&] {
                // In a text without lines the caret stays put, but the action still finishes as
                // usual.
                if (m.doc_.lineCount() > 0) m.caret_.place(wordRight(m.doc_, m.caret_.position()), 0, extend);
            });
        });
        // EditorModel::scrollBy scrolls the view first and moves the caret only if that left it
        // out of view, without extending a selection.
        row(Command::ScrollUp, [](M& m, bool) { m.move([&] { m.scrollBy(-1); }); });
        row(Command::ScrollDown, [](M& m, bool) { m.move([&] { m.scrollBy(1); }); });
        rows(Command::PageUp, Command::SelPageUp, [](M& m, bool extend) {
            m.move([&] {
                // The view pages before the caret moves, so the keepInView that ends the action
                // works on a view already paged.
                m.view_.pageUp();
                m.caret_.moveVertically(-m.view_.pageHeight(), extend);
            });
        });
        rows(Command::PageDown, Command::SelPageDown, [](M& m, bool extend) {
            m.move([&] {
                m.view_.pageDown();
                m.caret_.moveVertically(m.view_.pageHeight(), extend);
            });
        });
        rows(Command::PageTop, Command::SelPageTop, [](M& m, bool extend) {
            m.move([&] {
                // The distance is counted in rows, not lines, because a folded block takes one
                // row. With the top line at row 40 and the caret at row 47 it is 40 - 47 = -7,
                // seven rows up.
                m.caret_.moveVertically(m.view_.rowOf(m.view_.topLine()) - m.view_.rowOf(m.caret_.position().line), extend);
            });
        });
        rows(Command::PageBottom, Command::SelPageBottom, [](M& m, bool extend) {
            m.move([&] {
                const Line bottom = std::min(m.view_.bottomLine(), lastLine(m.doc_));
                m.caret_.moveVertically(m.view_.rowOf(bottom) - m.view_.rowOf(m.caret_.position().line), extend);
            });
        });
        rows(Command::LineStart, Command::SelLineStart, [](M& m, bool extend) {
            m.move([&] { m.caret_.place({m.caret_.position().line, Byte(0)}, 0, extend); });
        });
        rows(Command::LineEnd, Command::SelLineEnd, [](M& m, bool extend) {
            m.move([&] {
                const Line line = m.caret_.position().line;
                m.caret_.place({line, lineEnd(m.doc_, line)}, 0, extend);
            });
        });
        rows(Command::EditorTop, Command::SelEditorTop,
             [](M& m, bool extend) { m.move([&] { m.caret_.place({}, 0, extend); }); });
        rows(Command::EditorBottom, Command::SelEditorBottom, [](M& m, bool extend) {
            m.move([&] {
                const Line last = lastLine(m.doc_);
                m.caret_.place({last, lineEnd(m.doc_, last)}, 0, extend);
            });
        });

        // --- Column selection and the selection modes ---
        for (const auto& [column, twin] : {std::pair{Command::ColSelUp, Command::SelUp},
                                           {Command::ColSelDown, Command::SelDown},
                                           {Command::ColSelPageUp, Command::SelPageUp},
                                           {Command::ColSelPageDown, Command::SelPageDown},
                                           {Command::ColSelPageTop, Command::SelPageTop},
                                           {Command::ColSelPageBottom, Command::SelPageBottom},
                                           {Command::ColSelLineStart, Command::SelLineStart},
                                           {Command::ColSelLineEnd, Command::SelLineEnd},
                                           {Command::ColSelEditorTop, Command::SelEditorTop},
                                           {Command::ColSelEditorBottom, Command::SelEditorBottom}})
            columnRow(column, twin);
        // Sideways a column edge stays on its line: no wrapping to the line above or below.
        row(
            Command::ColSelLeft,
            [](M& m, bool) {
                m.move([&] {
                    // At column 0 nothing moves, as moveLeft would go on to the line above. The
                    // function ignores its flag and always extends.
                    if (m.caret_.column() > Column(0)) m.caret_.moveLeft(true);
                });
            },
            true);
        row(
            Command::ColSelRight,
            [](M& m, bool) {
                m.move([&] {
                    const Line line = m.caret_.position().line;
                    // Without scrollPastEol the caret stops at the line's end: in a line of 5
                    // bytes it moves from byte 4 but stays at byte 5. With the option it may go on
                    // into the columns beyond.
                    if (m.caret_.scrollPastEol() || m.caret_.position().byte < lineEnd(m.doc_, line)) m.caret_.moveRight(true);
                });
            },
            true);
        // These two have functions of their own instead of copied rows, so their column mode is
        // set by hand.
        t[static_cast<size_t>(Command::ColSelLeft)].selecting = Selecting::InColumns;
        t[static_cast<size_t>(Command::ColSelRight)].selecting = Selecting::InColumns;
        // Changes the mode that execute gives to later keys marked InDefaultMode.
        row(Command::NormalSelect, [](M& m, bool) { m.move([&] { m.caret_.setDefaultMode(SelectionMode::Normal); }); });
        row(Command::ColumnSelect, [](M& m, bool) { m.move([&] { m.caret_.setDefaultMode(SelectionMode::Column); }); });
        row(Command::LineSelect, [](M& m, bool) { m.move([&] { m.caret_.setDefaultMode(SelectionMode::Line); }); });

        // A partner inside a folded block is unfolded by finishAction.
        row(Command::MatchBracket, [](M& m, bool) { m.move([&] { m.matchBracket(); }); });
        // The next edit reads the new mode when editAction builds its EditTarget. Going through
        // move also ends the run of merged edits, so typing before and after the switch does not
        // merge.
        row(Command::ToggleMode, [](M& m, bool) { m.move([&] { m.insertMode_ = !m.insertMode_; }); });

        // --- Bookmarks and the marked word: no change of the text ---
        [&row]<size_t... N>(std::index_sequence<N...>) {
            (row(static_cast<Command>(static_cast<size_t>(Command::SetMarker0) + N),
                 [](M& m, bool) { m.move([&] { m.setMarker(static_cast<int>(N)); }); }),
             ...);
            (row(static_cast<Command>(static_cast<size_t>(Command::GotoMarker0) + N),
                 [](M& m, bool) { m.move([&] { m.gotoMarker(static_cast<int>(N)); }); }),
             ...);
        }
        (std::make_index_sequence<10>{});
        // Runs outside move, so it neither ends a run of merged edits nor trims or scrolls.
        row(Command::ToggleMarkupWord, [](M& m, bool) { m.toggleMarkupWord(); });

        // --- Folding ---
        // Shift+Alt+0..9: each level its own row, the level fixed at compile time.
        auto levelRow = [&row]<int N>(std::integral_constant<int, N>) {
            // N is a template argument, not a capture, so the lambda still converts to a plain
            // function pointer. The ten FoldLevel commands must be consecutive: N = 3 fills the
            // row of FoldLevel0 + 3.
            row(static_cast<Command>(static_cast<int>(Command::FoldLevel0) + N), [](M& m, bool) {
                m.move([&] {
                    m.folding_.foldLevel(N);
                    // Must come before the action ends: finishAction reveals the caret's line and
                    // would open the block just folded around it.
                    m.caretOutOfFolds();
                });
            });
        };
        [&]<int... N>(std::integer_sequence<int, N...>) { (levelRow(std::integral_constant<int, N>{}), ...); }
        (std::make_integer_sequence<int, 10>{});
        row(Command::FoldCurrent, [](M& m, bool) {
            m.move([&] {
                if (m.folding_.foldAround(m.caret_.position().line)) m.caretOutOfFolds();
            });
        });
        row(Command::UnfoldCurrent, [](M& m, bool) { m.move([&] { m.folding_.unfoldAround(m.caret_.position().line); }); });

        // --- Menu commands ---
        row(Command::SelectAll, [](M& m, bool) { m.selectAll(); });
        // Undo and redo open no action: restore itself places the caret, unfolds its line and
        // scrolls to it. Their result is dropped, so execute returns true even with nothing to
        // undo.
        row(Command::Undo, [](M& m, bool) { m.undo(); });
        row(Command::Redo, [](M& m, bool) { m.redo(); });

        // --- Edits, each with the undo kind that decides which of them merge ---
        row(Command::DeleteChar, [](M& m, bool) { m.editAction(EditKind::DeleteForward, edit::deleteForward); });
        // Forward and backward deletion carry different undo kinds. editAction hands the function
        // its EditTarget and afterwards takes over editedLine, which decides whether the line is
        // trimmed later.
        row(Command::DeleteLastChar, [](M& m, bool) { m.editAction(EditKind::DeleteBackward, edit::deleteBackward); });
        row(Command::DeleteLastWord, [](M& m, bool) { m.editAction(EditKind::Other, edit::deleteLastWord); });
        row(Command::DeleteWord, [](M& m, bool) { m.editAction(EditKind::Other, edit::deleteWord); });
        row(Command::DeleteLine, [](M& m, bool) { m.editAction(EditKind::Other, edit::deleteLine); });
        row(Command::DeleteEol, [](M& m, bool) { m.editAction(EditKind::Other, edit::deleteToEol); });
        row(Command::LineBreak,
            [](M& m, bool) { m.editAction(EditKind::LineBreak, [](edit::EditTarget& t) { edit::lineBreak(t, true); }); });
        row(Command::InsertLine,
            [](M& m, bool) { m.editAction(EditKind::LineBreak, [](edit::EditTarget& t) { edit::lineBreak(t, false); }); });
        // Here the row's flag is the direction, not the extending of a selection: true indents,
        // false unindents.
        auto indentBlock = [](M& m, bool indent) {
            m.editAction(EditKind::Other, [indent](edit::EditTarget& t) { edit::indentBlock(t, indent); });
        };
        row(Command::BlockIndent, indentBlock, true);
        row(Command::BlockUnindent, indentBlock, false);
        row(Command::ShiftTab, indentBlock, false);
        row(Command::Tab, [](M& m, bool) {
            // Tab over a selection of several lines indents them, as Shift+Tab unindents.
            if (m.hasSelection() && m.selectionStart().line != m.selectionEnd().line)
                m.editAction(EditKind::Other, [](edit::EditTarget& t) { edit::indentBlock(t, true); });
            else m.editAction(EditKind::Typing, edit::tab);
        });
        return t;
    }();
    return table;
}

}  // namespace vemra::editor
