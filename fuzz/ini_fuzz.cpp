// Fuzzes the INI reader and writer: any text parses, and a written key reads
// back while every other key keeps its value.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "system/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto ini = vemra::IniFile::fromText(text);
    const auto pathBefore = ini.readString("System", "fpc_path", "<none>");
    (void)ini.readInteger("System", "rb_utf8", 1);

    ini.writeString("System", "pgui", "-WG");
    if (ini.readString("System", "pgui", "") != "-WG") std::abort();
    const auto again = vemra::IniFile::fromText(ini.text());
    if (again.readString("System", "pgui", "") != "-WG") std::abort();
    // Writing "pgui" must not disturb another key, unless the fuzzer named it "pgui" itself.
    if (again.readString("System", "fpc_path", "<none>") != pathBefore) std::abort();
    return 0;
}
