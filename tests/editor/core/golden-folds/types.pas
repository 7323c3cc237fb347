unit Types;

interface

type
  TPoint = record
    x, y: integer;
  end;
  TShape = packed record
    case kind: integer of
      0: (r: real);
      1: (w, h: real);
  end;
  TForward = class;
  TMeta = class of TForward;
  EOops = class(Exception);
  TForward = class(TObject)
  private
    f: integer;
  public
    procedure Run; virtual;
    function Size: integer;
  end;
  TOld = object
    a: integer;
  end;
  TNotify = procedure(Sender: TObject) of object;
  IThing = interface
    procedure Touch;
  end;

procedure Helper(a: integer);

implementation

procedure Helper(a: integer);
begin
  writeln(a);
end;

procedure TForward.Run;
var
  p: TPoint;
begin
  p.x := 1;
end;

function TForward.Size: integer;
begin
  Result := 0;
end;

end.
