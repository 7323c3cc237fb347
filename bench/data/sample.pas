{$mode objfpc}
program Demo; // пример
var
  x: integer;
  s: string = 'Привет, it''s'#13#10;
begin
  x := $FF + 10;
  case x of
    1, 2: writeln('one');
  else
    writeln(s);
  end;
  (* nested { comment } *)
end.
