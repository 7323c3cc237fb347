program Blocks;
var
  i, n: integer;
begin
  n := 3;
  if n > 0 then
  begin
    writeln('positive');
  end else begin
    writeln('not');
  end;
  case n of
    1: writeln('one');
    2, 3:
      begin
        writeln('two or three');
      end;
  else
    writeln('many');
  end;
  repeat
    n := n - 1;
  until n = 0;
  try
    i := 10 div n;
  except
    writeln('divided by zero');
  end;
  for i := 1 to 3 do begin writeln(i); end;
  asm
    nop
  end;
end.
