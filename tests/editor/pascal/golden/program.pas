program Hello;
{$mode objfpc}{$H+}

uses
  SysUtils;

const
  Max = 10;
  Greeting = 'Привет!';

var
  i, Sum: Integer;
  Names: array[1..Max] of string;

function Square(x: Integer): Integer;
begin
  Result := x * x;
end;

begin
  Sum := 0;
  for i := 1 to Max do
  begin
    Sum := Sum + Square(i); { accumulate }
    if Sum > 100 then
      Break;
  end;
  WriteLn(Greeting, ' ', Sum);
  while Sum > 0 do Dec(Sum);
  repeat
    Inc(i);
  until i >= 20;
  with Names[1] do ;
  if (i mod 2 = 0) and not (Sum <> 0) then WriteLn('even') else WriteLn('odd');
  i := i shl 2 xor $F;
  ReadLn;
END.
