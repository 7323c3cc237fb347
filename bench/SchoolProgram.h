// A 200-line school program with two mistakes, which the compiler check benchmarks read.
#pragma once

#include <string>
#include <vector>

namespace vemra::bench {

// 200 lines of a school program: procedures, loops, an array; line 122
// gives a string to an integer and line 162 names an unknown variable.
inline std::string twoHundredLines() {
    std::vector<std::string> lines{"program bench;", "const n = 10;", "var", "  a: array[1..n] of integer;", "  i, s: integer;"};
    for (int proc = 0; lines.size() + 8 <= 190; ++proc) {
        for (const std::string& line :
             {"procedure p" + std::to_string(proc) + "(k: integer);", std::string("var j: integer;"), std::string("begin"),
              std::string("  for j := 1 to n do"), std::string("    a[j] := a[j] + k * j;"), std::string("  if a[1] > 100 then"),
              std::string("    writeln('big');"), std::string("end;")})
            lines.push_back(line);
    }
    lines.push_back("begin");
    lines.push_back("  s := 0;");
    while (lines.size() < 198) lines.push_back("  for i := 1 to n do s := s + a[i];");
    lines.push_back("  writeln(s);");
    lines.push_back("end.");
    lines[121] = "    a[j] := 'text';";
    lines[161] = "    a[j] := a[j] + unknownName;";
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

}  // namespace vemra::bench
