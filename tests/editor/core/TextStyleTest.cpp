// The colours and font styles of the Pascal token kinds.
#include <gtest/gtest.h>

#include <iterator>

#include "editor/core/TextStyle.h"

namespace vemra::editor {
namespace {

// Checks styleFor for one token kind after another against a table written out by hand, comparing
// the whole style at once. A row given as {} expects a default-made style, and CaseLabel gives
// just the second colour and leaves the first empty.
TEST(TextStyleTest, EachKindHasItsStyle) {
    const Rgb black{0, 0, 0}, blue{0, 0, 255}, gray{128, 128, 128}, red{255, 0, 0}, green{0, 128, 0},
        aqua{0, 255, 255};
    struct Case {
        TokenKind kind;
        TextStyle style;
    };
    const Case cases[] = {
        {TokenKind::ReservedWord, {blue, {}, true, false}},
        {TokenKind::Comment, {gray, {}, true, false}},
        {TokenKind::Identifier, {black, {}, false, false}},
        {TokenKind::Number, {red, {}, false, false}},
        {TokenKind::String, {green, {}, false, false}},
        {TokenKind::Assembler, {green, {}, false, false}},
        {TokenKind::Directive, {red, {}, false, true}},
        {TokenKind::CaseLabel, {{}, aqua, false, false}},
        {TokenKind::Symbol, {}},
        {TokenKind::Space, {}},
        {TokenKind::Other, {}},
    };
    // A new token kind without a row here stops the build. Only the number is compared, so give
    // each kind exactly one row.
    static_assert(std::size(cases) == kTokenKindCount);
    for (const Case& c : cases) EXPECT_EQ(styleFor(c.kind), c.style) << tokenKindName(c.kind);
}

}  // namespace
}  // namespace vemra::editor
