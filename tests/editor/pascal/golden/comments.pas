{ a brace comment } x := 1; // a line comment
(* a paren comment *) y := 2;
{ a comment
  over three
  lines } z := 3;
(* and one
   over two *) w := 4;
{ outer { inner } still outer } a := 5;
(* outer (* inner *) still outer *) b := 6;
{ outer { inner
  } still outer
} c := 7;
{ a (* is plain text here } d := 8;
(* a { is plain text here *) e := 9;
// { does not open anything here
f := 10;
(*) still a comment *) g := 11;
{$mode objfpc}{$H+}
{$I+} {$R-,Q-}
(*$H+*) h := 12;
{$define LONG
  over two lines} i := 13;
{ a {$I+} inside a comment is comment } j := 14;
{ комментарий по-русски } k := 15; // и здесь
x := 1 / 2; y := y // z
{ comment that never ends
