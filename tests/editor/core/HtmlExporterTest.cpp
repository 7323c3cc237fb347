// The HTML page of a text: its frame, colours and styles from the highlighter, escaping, bad bytes, and a real validator.
#include "editor/core/HtmlExporter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "editor/core/Document.h"
#include "editor/core/Highlighter.h"
#include "support/ProgramEdits.h"
#include "support/TempDir.h"
#include "system/TextFile.h"

namespace vemra::editor {
namespace {

// A document with its highlighter, wired as the editor wires them.
struct Text {
    Document doc;
    Highlighter highlighter{doc};
    explicit Text(std::string_view text) {
        doc.addListener(&highlighter);
        vemra::test::openText(doc, std::string(text));
    }
    ~Text() { doc.removeListener(&highlighter); }
    std::string page(const std::string& title = "File_export_html") {
        HtmlExporter e;
        e.title = title;
        return e.page(doc, highlighter);
    }
};

// What a browser shows of the code block: tags dropped, entities read.
std::string shownText(const std::string& page) {
    const size_t from = page.find('>', page.find("<pre>") + 5) + 1;
    const std::string block = page.substr(from, page.find("</font></pre>") - from);
    std::string out;
    for (size_t i = 0; i < block.size(); ++i) {
        if (block[i] == '<') {
            i = block.find('>', i);
            continue;
        }
        if (block[i] == '&') {
            const size_t end = block.find(';', i);
            const std::string name = block.substr(i + 1, end - i - 1);
            out += name == "lt" ? "<" : name == "gt" ? ">" : name == "amp" ? "&" : "?";
            i = end;
            continue;
        }
        out += block[i];
    }
    return out;
}

TEST(HtmlExporter, ThePageCarriesTheFrameAndEveryLineInOrderWithItsBlanks) {
    const std::string program =
        "program p;\n"
        "{$mode objfpc}\n"
        "begin\n"
        "\tif a < b then writeln('x & y');   // <note>\n"
        "   \n"
        "  s := 'Привет, мир' + #13#10; x := 42 > 7;\n"
        "end.\n";
    Text t(program);
    const std::string page = t.page();
    EXPECT_EQ(page.rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"", 0), 0u);
    EXPECT_NE(page.find("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("<title>File_export_html</title>"), std::string::npos);
    EXPECT_NE(page.find("<body text=\"#000000\" bgcolor=\"#FFFFFF\">"), std::string::npos);
    EXPECT_NE(page.find("<pre><font size=\"3\" face=\"Courier New\">"), std::string::npos);
    EXPECT_NE(
        page.find("a &lt; b <font color=\"#0000FF\"><b>then</b></font> writeln(<font color=\"#008000\">'x &amp; y'</font>)"),
        std::string::npos);
    EXPECT_NE(page.find("x := <font color=\"#FF0000\">42</font> &gt; <font color=\"#FF0000\">7</font>"), std::string::npos);
    // Reserved words blue and bold, directives red and italic, comments gray and bold.
    EXPECT_NE(page.find("<font color=\"#0000FF\"><b>program</b></font>"), std::string::npos);
    EXPECT_NE(page.find("<font color=\"#FF0000\"><i>{$mode objfpc}</i></font>"), std::string::npos);
    EXPECT_NE(page.find("<font color=\"#808080\"><b>// &lt;note&gt;</b></font>"), std::string::npos);
    // Identifiers are in the text colour: no element for them.
    EXPECT_EQ(page.find("<font color=\"#000000\">"), std::string::npos);
    EXPECT_EQ(shownText(page), program);
}

TEST(HtmlExporter, SettingsAndTitleAreWrittenAsGiven) {
    Text t("x\n");
    HtmlExporter e;
    e.title = "a < b & c";
    e.background = {0xED, 0xEC, 0xEB};
    e.textColour = {1, 2, 3};
    const std::string page = e.page(t.doc, t.highlighter);
    EXPECT_NE(page.find("<title>a &lt; b &amp; c</title>"), std::string::npos);
    EXPECT_NE(page.find("<body text=\"#010203\" bgcolor=\"#EDECEB\">"), std::string::npos);
    // An identifier is black, no longer the text colour.
    EXPECT_NE(page.find("<font color=\"#000000\">x</font>"), std::string::npos);
}

TEST(HtmlExporter, BytesThatAreNotUtf8AndControlCharactersBecomeReplacementCharacters) {
    Text t(
        "a\xFF"
        "b 'c\xC3' \x01\x7F d\xE2\x82\tz \xC2\x85 ok\n");
    const std::string shown = shownText(t.page());
    EXPECT_EQ(shown, "a\uFFFDb 'c\uFFFD' \uFFFD\uFFFD d\uFFFD\uFFFD\tz \uFFFD ok\n");
}

TEST(HtmlExporter, OneEmptyLineGivesOneEmptyLineInTheBlock) {
    Text t("\n");
    const std::string page = t.page();
    EXPECT_NE(page.find("<font size=\"3\" face=\"Courier New\">\n</font></pre>"), std::string::npos);
}

// --- A real HTML 4.01 Transitional validator --------------------------------------------

// Runs onsgmls (Debian's opensp) over the page with the DTD and SGML
// declaration of w3c-sgml-lib; the catalog lets the public identifier win
// over the web address, so nothing is fetched. Returns its messages.
std::vector<std::string> validate(const std::string& page) {
    test::TempDir dir;
    const std::string dtds = "/usr/share/xml/w3c-sgml-lib/schema/dtd/";
    const std::string catalog = dir.write("catalog",
                                          "OVERRIDE YES\n"
                                          "SGMLDECL \"" +
                                              dtds +
                                              "sgml.dcl\"\n"
                                              "PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"" +
                                              dtds + "REC-html401-19991224/loose.dtd\"\n");
    const std::string file = dir.write("page.html", page);
    const std::string command = "SP_CHARSET_FIXED=YES SP_ENCODING=UTF-8 onsgmls -s -c '" + catalog + "' '" + file + "' 2>&1";
    std::vector<std::string> messages;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return {"cannot start onsgmls"};
    char buf[4096];
    std::string out;
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);) messages.push_back(l);
    return messages;
}

// The one error the page's structure brings: the DTD keeps font elements out
// of a preformatted block, which every browser renders all the same.
bool knownFontInPre(const std::string& message) {
    const std::string_view tail = ":E: document type does not allow element \"FONT\" here";
    return message.rfind("onsgmls:", 0) == 0 && message.size() > tail.size() &&
           std::string_view(message).substr(message.size() - tail.size()) == tail;
}

TEST(HtmlExporter, PagesPassAnHtml401TransitionalValidator) {
    const std::string dir = std::string(VEMRA_SOURCE_DIR) + "/tests/editor/pascal/golden/";
    const std::string program = readFileBytes(dir + "program.pas") + readFileBytes(dir + "strings.pas") +
                                "  WriteLn('Ввод & вывод: <ok>'); {комментарий}\n\tx := #1; (* \xFF *)\n";
    for (const std::string& text : {program, std::string("\n")}) {
        Text t(text);
        const auto messages = validate(t.page());
        int fontErrors = 0;
        for (const auto& m : messages) {
            if (knownFontInPre(m)) ++fontErrors;
            else ADD_FAILURE() << m;
        }
        // The validator did look at the page: the known error shows up as
        // soon as the page holds any font element at all.
        EXPECT_GT(fontErrors, 0) << "the validator found nothing: did it run?";
    }
}

// The validator itself catches what matters (so the test above means something).
TEST(HtmlExporter, TheValidatorRejectsABrokenPage) {
    Text t("x\n");
    std::string page = t.page();
    page.replace(page.find("</pre>"), 6, "</pre></pre><blink>");
    int other = 0;
    for (const auto& m : validate(page)) other += knownFontInPre(m) ? 0 : 1;
    EXPECT_GT(other, 0);
}

}  // namespace
}  // namespace vemra::editor
