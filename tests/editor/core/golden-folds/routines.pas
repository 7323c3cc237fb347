program Routines;

procedure Later; forward;

function Outer(n: integer): integer;
var
  k: integer;

  function Inner(m: integer): integer;
  begin
    Inner := m * 2;
  end;

begin
  k := Inner(n);
  Outer := k;
end;

procedure Later;
begin
  writeln(Outer(2));
end;

procedure OneLine; begin end;

procedure Low; assembler;
asm
  nop
end;

begin
  Later;
end.
