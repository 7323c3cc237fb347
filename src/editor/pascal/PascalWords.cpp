// The table of Pascal words, hashed at compile time so a lookup costs one pass over the word.
#include "editor/pascal/PascalWords.h"

#include <array>

namespace vemra::editor {

namespace {

using namespace PascalWordFlag;
using W = PascalWord;

struct Entry {
    std::string_view text;  // lower case
    PascalWord word = W::None;
    uint16_t flags = 0;
};

constexpr uint16_t R = Reserved;
constexpr uint16_t P = PropertyWord;
constexpr uint16_t D = DirectiveWord;
constexpr uint16_t V = Visibility;
constexpr uint16_t S = StatementOnly;
constexpr uint16_t Dc = DeclarationOnly;
constexpr uint16_t U = UnitSection;
constexpr uint16_t L = LabelOperator;
constexpr uint16_t E = EndsDeclaration;

// Reserved words: the Turbo Pascal and Object Pascal lists of the Free Pascal
// reference, as ObjFPC mode sees them. `absolute`, `inline`, `reintroduce` and
// `on` appear in those lists but are usable as identifiers in practice, so they
// are context-dependent here. The rest are modifiers, keywords only in place.
constexpr Entry kEntries[] = {
    // reserved words
    {"and", W::Plain, R | L},
    {"array", W::Plain, R},
    {"as", W::Plain, R},
    {"asm", W::Asm, R | S},
    {"begin", W::Begin, R | S | E},
    {"case", W::Case, R},
    {"class", W::Class, R | Dc},
    {"const", W::Plain, R | Dc | E},
    {"constref", W::Plain, R},
    {"constructor", W::Routine, R | Dc},
    {"destructor", W::Routine, R | Dc},
    {"dispinterface", W::Dispinterface, R | Dc},
    {"div", W::Plain, R | L},
    {"do", W::Plain, R | S},
    {"downto", W::Plain, R},
    {"else", W::Else, R},
    {"end", W::End, R | E},
    {"except", W::Except, R | S},
    {"exports", W::Plain, R | U | E},
    {"file", W::Plain, R},
    {"finalization", W::Section, R | U | E},
    {"finally", W::Finally, R | S},
    {"for", W::For, R},
    {"function", W::Routine, R | Dc},
    {"goto", W::Plain, R | S},
    {"if", W::If, R | S},
    {"implementation", W::Section, R | U | E},
    {"in", W::Plain, R | L},
    {"inherited", W::Plain, R | S},
    {"initialization", W::Section, R | U | E},
    {"interface", W::Interface, R | Dc},
    {"is", W::Plain, R},
    {"label", W::Plain, R | Dc | E},
    {"library", W::Section, R | U | E},
    {"mod", W::Plain, R | L},
    {"nil", W::Plain, R | L},
    {"not", W::Plain, R | L},
    {"object", W::Object, R | Dc},
    {"of", W::Of, R},
    {"operator", W::Routine, R | Dc},
    {"or", W::Plain, R | L},
    {"out", W::Plain, R},
    {"packed", W::Packed, R | Dc},
    {"procedure", W::Routine, R | Dc},
    {"program", W::Section, R | U | E},
    {"property", W::Property, R | Dc},
    {"raise", W::Raise, R | S},
    {"record", W::Record, R | Dc},
    {"repeat", W::Repeat, R | S},
    {"resourcestring", W::Plain, R | Dc | E},
    {"self", W::Plain, R},
    {"set", W::Plain, R},
    {"shl", W::Plain, R | L},
    {"shr", W::Plain, R | L},
    {"string", W::String, R},
    {"then", W::Plain, R | S},
    {"threadvar", W::Plain, R | Dc | E},
    {"to", W::Plain, R},
    {"try", W::Try, R | S},
    {"type", W::Plain, R | Dc | E},
    {"unit", W::Section, R | U | E},
    {"until", W::Until, R | S},
    {"uses", W::Plain, R | U | E},
    {"var", W::Plain, R | Dc | E},
    {"while", W::Plain, R | S},
    {"with", W::Plain, R | S},
    {"xor", W::Plain, R | L},
    // property specifiers
    {"read", W::Plain, P},
    {"write", W::Plain, P},
    {"default", W::Default, P},
    {"nodefault", W::Plain, P},
    {"index", W::Plain, P | D},
    {"stored", W::Plain, P},
    {"implements", W::Plain, P},
    {"readonly", W::Plain, P},
    {"writeonly", W::Plain, P},
    {"dispid", W::Plain, P},
    // routine directives and hints
    {"abstract", W::Abstract, D},
    {"alias", W::Plain, D},
    {"assembler", W::Plain, D},
    {"cdecl", W::Plain, D},
    {"cppdecl", W::Plain, D},
    {"cvar", W::Plain, D},
    {"deprecated", W::Plain, D},
    {"dynamic", W::Plain, D},
    {"enumerator", W::Plain, D},
    {"experimental", W::Plain, D},
    {"export", W::Plain, D},
    {"external", W::External, D},
    {"far", W::Plain, D},
    {"far16", W::Plain, D},
    {"final", W::Plain, D},
    {"forward", W::Forward, D},
    {"hardfloat", W::Plain, D},
    {"inline", W::Plain, D},
    {"interrupt", W::Plain, D},
    {"iocheck", W::Plain, D},
    {"local", W::Plain, D},
    {"message", W::Plain, D},
    {"ms_abi_cdecl", W::Plain, D},
    {"ms_abi_default", W::Plain, D},
    {"mwpascal", W::Plain, D},
    {"name", W::Plain, D},
    {"near", W::Plain, D},
    {"noinline", W::Plain, D},
    {"noreturn", W::Plain, D},
    {"nostackframe", W::Plain, D},
    {"oldfpccall", W::Plain, D},
    {"overload", W::Plain, D},
    {"override", W::Plain, D},
    {"pascal", W::Plain, D},
    {"platform", W::Plain, D},
    {"public", W::Plain, D | V},
    {"register", W::Plain, D},
    {"reintroduce", W::Plain, D},
    {"safecall", W::Plain, D},
    {"saveregisters", W::Plain, D},
    {"section", W::Plain, D},
    {"softfloat", W::Plain, D},
    {"static", W::Plain, D},
    {"stdcall", W::Plain, D},
    {"syscall", W::Plain, D},
    {"sysv_abi_cdecl", W::Plain, D},
    {"sysv_abi_default", W::Plain, D},
    {"unimplemented", W::Plain, D},
    {"varargs", W::Plain, D},
    {"vectorcall", W::Plain, D},
    {"virtual", W::Plain, D},
    {"weakexternal", W::Plain, D},
    {"winapi", W::Plain, D},
    // visibility
    {"private", W::Plain, V},
    {"protected", W::Plain, V},
    {"published", W::Plain, V},
    {"strict", W::Plain, V},
    {"automated", W::Plain, V},
    // single-purpose context words
    {"absolute", W::Absolute, 0},
    {"at", W::At, 0},
    {"on", W::On, 0},
    {"otherwise", W::Otherwise, 0},
    {"sealed", W::Sealed, 0},
    {"generic", W::Generic, 0},
    {"specialize", W::Specialize, 0},
    {"bitpacked", W::Bitpacked, 0},
    // never a keyword (type helpers are off), but a class head may contain it
    {"helper", W::Helper, 0},
};

constexpr size_t kTableSize = 512;  // a power of two, well over twice the entries

constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

// Hashes the length and three characters only, so a lookup lowers no more
// of a word than the comparison with its slot's entry needs. The table's
// words differ enough there for short probes (checked below).
constexpr uint32_t hashOf(std::string_view word) {
    const auto at = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(lower(word[i]))); };
    uint32_t h = static_cast<uint32_t>(word.size()) * 0x9E3779B1u;
    h ^= at(0) * 0x85EBCA77u;
    h ^= at(word.size() > 1 ? 1 : 0) * 0xC2B2AE3Du;
    h ^= at(word.size() - 1) * 0x27D4EB2Fu;
    return h ^ (h >> 15);
}

struct Table {
    std::array<Entry, kTableSize> slots{};
};

constexpr Table buildTable() {
    Table t;
    for (const Entry& e : kEntries) {
        size_t i = hashOf(e.text) & (kTableSize - 1);
        while (!t.slots[i].text.empty()) i = (i + 1) & (kTableSize - 1);
        t.slots[i] = e;
    }
    return t;
}

constexpr bool longestFits() {
    for (const Entry& e : kEntries)
        if (e.text.size() > kLongestPascalWord) return false;
    return true;
}
static_assert(longestFits(), "kLongestPascalWord must cover every word in the table");
static_assert(sizeof(kEntries) / sizeof(kEntries[0]) * 2 < kTableSize, "table too full for short probes");

constexpr Table kTable = buildTable();

// The longest run of slots a lookup may have to walk before an empty one.
constexpr size_t longestProbe() {
    size_t longest = 0;
    for (const Entry& e : kEntries) {
        size_t n = 1;
        for (size_t i = hashOf(e.text) & (kTableSize - 1); !kTable.slots[i].text.empty(); i = (i + 1) & (kTableSize - 1)) ++n;
        longest = n > longest ? n : longest;
    }
    return longest;
}
static_assert(longestProbe() <= 8, "the word table's hash clusters: probes grow long");

// Compares a word with a table entry, which is in lower case.
bool sameWord(std::string_view word, std::string_view entry) {
    if (word.size() != entry.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (lower(word[i]) != entry[i]) return false;
    return true;
}

// For each length, the characters the table's words of that length begin
// and end with. Most identifiers fail this test, and so skip the hash: it is
// the lexer's commonest question.
struct Ends {
    std::array<uint64_t, kLongestPascalWord + 1> first{};
    std::array<uint64_t, kLongestPascalWord + 1> last{};
};

// One bit for each character a word may hold (letters in either case alike),
// none for the others.
constexpr uint64_t charBit(char c) {
    const char l = lower(c);
    if (l >= 'a' && l <= 'z') return uint64_t{1} << (l - 'a');
    if (l >= '0' && l <= '9') return uint64_t{1} << (26 + (l - '0'));
    return l == '_' ? uint64_t{1} << 36 : 0;
}

constexpr Ends buildEnds() {
    Ends e;
    for (const Entry& w : kEntries) {
        e.first[w.text.size()] |= charBit(w.text.front());
        e.last[w.text.size()] |= charBit(w.text.back());
    }
    return e;
}

constexpr bool wordCharsAtEnds() {
    for (const Entry& e : kEntries)
        if (!charBit(e.text.front()) || !charBit(e.text.back())) return false;
    return true;
}
static_assert(wordCharsAtEnds(), "the quick test needs a bit for each word's first and last character");

constexpr Ends kEnds = buildEnds();

}  // namespace

PascalWordInfo lookupPascalWord(std::string_view word) {
    if (word.empty() || word.size() > kLongestPascalWord) return {};
    if (!(kEnds.first[word.size()] & charBit(word.front())) || !(kEnds.last[word.size()] & charBit(word.back()))) return {};
    for (size_t i = hashOf(word) & (kTableSize - 1);; i = (i + 1) & (kTableSize - 1)) {
        const Entry& e = kTable.slots[i];
        if (e.text.empty()) return {};
        if (sameWord(word, e.text)) return {e.word, e.flags};
    }
}

}  // namespace vemra::editor
