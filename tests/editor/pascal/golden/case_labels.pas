program Cases;
type
  TColor = (red, green, blue);
var
  i: Integer;
  c: Char;
  col: TColor;
begin
  case i of
    1, 2..5: WriteLn('small');
    -1: WriteLn('minus one');
    Ord('A'): ;
    10:
      begin
        i := 0;
        WriteLn('ten');
      end;
    11: if i > 0 then i := 1 else i := 2;
    12: if i > 0 then
          i := 1
        else
          i := 2;
    20: repeat i := i - 1; until i = 0;
  else
    WriteLn('other');
    i := 0;
  end;
  case c of
    'a': WriteLn('a');
    'b', 'c': ;
    #13: ;
  end;
  case col of
    red: WriteLn('red');
    green, blue:
      case i of
        1: WriteLn('nested');
        2: case c of 'x': i := 3; end;
      otherwise
        WriteLn('nested otherwise');
      end;
  end;
  case i of
    1: x := 1 else x := 2
  end;
  case i { comment } of { comment }
    1 { between }, 2: x := 1;
    3: try x := 1; except on E: Exception do x := 2; end;
    4: x := 4;
  end;
  case i of 5: case i of 6: x := 6; end; 7: x := 7 end;
end.
