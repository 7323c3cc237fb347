type
  TShape = record
    name: string;
    case kind: Integer of
      0: (radius: Real);
      1, 2: (width, height: Real;
             case filled: Boolean of
               True: (color: Integer);
               False: (pattern: Byte));
      3: (inner: record a, b: Integer; end);
  end;
  TPlain = record
    x: Integer;
  end;
  TNoTag = packed record
    case Integer of
      0: (i: Integer);
      1: (b: array[0..3] of Byte);
  end;
var
  s: TShape;
begin
  case s.kind of
    0: s.radius := 1;
  end;
end.
