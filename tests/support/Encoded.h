// Text as another program would have written it in an old code page, by the C library's own tables.
#pragma once

#include <iconv.h>

#include <string>

namespace vemra::test {

// `utf8` in `codePage` ("CP1251", "CP866", "KOI8-R", ...); a marker text when
// the C library cannot convert it, so a comparison fails visibly.
inline std::string encoded(const std::string& utf8, const char* codePage) {
    iconv_t cd = ::iconv_open(codePage, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return "<no iconv for " + std::string(codePage) + ">";
    std::string out(utf8.size() * 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* to = out.data();
    size_t outLeft = out.size();
    const size_t done = ::iconv(cd, &in, &inLeft, &to, &outLeft);
    ::iconv_close(cd);
    if (done == static_cast<size_t>(-1)) return "<not encodable>";
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace vemra::test
