program bench;
const n = 10;
var
  a: array[1..n] of integer;
  i, s: integer;
procedure p0(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p1(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p2(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p3(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p4(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p5(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p6(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p7(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p8(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p9(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p10(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p11(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p12(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p13(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p14(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := 'text';
  if a[1] > 100 then
    writeln('big');
end;
procedure p15(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p16(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p17(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p18(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p19(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + unknownName;
  if a[1] > 100 then
    writeln('big');
end;
procedure p20(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p21(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
procedure p22(k: integer);
var j: integer;
begin
  for j := 1 to n do
    a[j] := a[j] + k * j;
  if a[1] > 100 then
    writeln('big');
end;
begin
  s := 0;
  for i := 1 to n do s := s + a[i];
  for i := 1 to n do s := s + a[i];
  for i := 1 to n do s := s + a[i];
  for i := 1 to n do s := s + a[i];
  for i := 1 to n do s := s + a[i];
  for i := 1 to n do s := s + a[i];
  for i := 1 to n do s := s + a[i];
  writeln(s);
end.
