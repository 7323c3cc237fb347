procedure A;
begin
  case x of
    1: y := 1;
    2:
{ the case is not finished: the next heading must not be coloured as its labels }
procedure B;
begin
  z := 1;
end;

type
  TRec = record
    a: Integer;
{ no end: the record is dropped at the first statement }
procedure C;
begin
  case y of
    red: ;
  end;
end;

procedure D;
begin
  try
    x := 1;
  except
    on E: Exception do
      case x of
        1: on := 2;
      end;
{ the try is not finished }
implementation
begin
  on := 3;
end.
