unit Contextual;

interface

type
  TThing = class(TObject)
  strict private
    FItems: array of Integer;
    FName: string;
    read: Integer;
    function GetItem(index: Integer): Integer;
    procedure SetItem(index: Integer; value: Integer);
  protected
    procedure Paint; virtual; abstract;
    procedure Click; override;
    procedure Msg(var m); message 12;
    procedure Old; deprecated;
  public
    constructor Create(name: string); reintroduce; overload;
    property Items[index: Integer]: Integer read GetItem write SetItem; default;
    property Name: string read FName write FName stored True default 'x';
    property Count: Integer index 3 read GetItem;
  published
    property Tag: Integer read FTag write FTag nodefault;
  end;

  EMine = class(Exception);
  TFwd = class;
  TMeta = class of TThing;
  TSealed = class sealed(TObject)
  end;
  THelper = class helper for TThing
  end;
  TProc = procedure(x: Integer); cdecl;
  TMethod = procedure of object;
  TCallbacks = record
    OnClick: procedure; cdecl;
    name: string;
  private
    index: Integer;
  end;
  IThing = interface(IUnknown)
    ['{00000000-0000-0000-0000-000000000000}']
    procedure Foo; stdcall;
  end;

  generic TList<T> = class
  end;
  TIntList = specialize TList<Integer>;

function Ext(x: Integer): Integer; cdecl; external 'libc' name 'ext';
procedure Fwd; forward;
procedure Inl; inline;

var
  X: Integer absolute Y;
  name, index, read, write, default: Integer;
  private, public, message, on, at, absolute, helper: Integer;
  stored: Boolean;

implementation

procedure Use;
var
  generic: Integer;
begin
  Read(name);
  Write(index, default);
  WriteLn(message, on, at, absolute, helper);
  name := 1;
  private := public;
  Foo(public, strict); Bar(read); Baz(index);
  try
    x := 1;
  except
    on E: Exception do
      raise EMine.Create('x') at Addr;
    on EOther do ;
  end;
  on := 1;
  at := on;
  generic := 0;
  raise;
  Exit;
  Result := 0;
end;

procedure Fwd;
begin
end;

procedure Inl;
var
  inline: Integer;
begin
  inline := 1;
end;

end.
