// Fragment and template texts. Every blank counts: leading and trailing blanks are part of the samples.
#include "app/CodeTemplates.h"

namespace vemra::app {
namespace fragments {

// Holds Pascal sample code as constant data, one string per editor line with no line ends inside,
// so "" gives an empty line and " " a line of one blank. The flag closing each Fragment says
// whether an empty line is appended to the text before the sample goes in.
const Fragment kProgram{{
                            "// Шаблон",
                            "Program p1;",
                            " Uses",
                            "  Crt;",
                            " Const",
                            "  g = 10;",
                            " ",
                            " Var",
                            "  z: integer;",
                            " ",
                            " BEGIN",
                            " ",
                            "  read(z);",
                            "  writeln(z);",
                            "",
                            " END.",
                        },
                        true};

const Fragment kBeginEnd{{" begin", "", " end;"}, true};

const Fragment kIf{{"if a = b then", "   c := 1;"}, true};

// No semicolon follows `c := 1` here, unlike in kIf: Pascal would end the statement there and
// reject the `else`.
const Fragment kIfElse{{"if a = b then", "   c := 1", " else c := 0;"}, true};

// With m = 3 the first branch runs; `4..5` is a range label matching both ends.
const Fragment kCase{{
                         "Var m: byte;",
                         " begin",
                         "   m := 3;",
                         "   Case m of",
                         "     3 : WriteLn('Три');",
                         "     4..5 : WriteLn('от 1 до 5')",
                         "   end;",
                         " end.",
                     },
                     true};

const Fragment kFor{{"for i := 1 to 10 do ", "  begin", "    i := 1;", "    write(i);", "  end;"}, true};

const Fragment kWhile{{"while 2 > 1 do", "  begin", "    write(1);", "  end;"}, true};

// The test comes after the body, so at least one number is read: 60 and 40 give 100, which is not
// above 100, so a third is read.
const Fragment kRepeat{{
                           "sum := 0;",
                           "repeat",
                           "  begin",
                           "    readln(n);",
                           "    sum := sum + n;",
                           "  end;",
                           "until sum > 100;",
                       },
                       true};

// A bare declaration without `Var`, so it compiles only inside an existing declaration section.
const Fragment kArray{{"a: array[1..100] of integer; {множество, включающее в себя 100 целых чисел}"}, true};

// The one fragment with the flag off: no empty line is appended beforehand. `readln()` waits for
// Enter, which keeps the console open.
const Fragment kStopClosing{{"    //остановка закрытия окна", " readln(); "}, false};

}  // namespace fragments

// A plain list of lines, not a Fragment, so it carries no flag.
const std::vector<std::string> kConsoleTemplate{
    " program HelloWorld; ",
    " var // секция объявления переменных ",
    "   x :integer;  //объявим целочисленную переменную  ",
    " begin ",
    "   writeln('Привет Мир!');",
    "   read(x); // ожидаем ввода (который всегда заканчивается нажатием Enter)",
    " end. ",
};

}  // namespace vemra::app
