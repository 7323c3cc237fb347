program Directives;

{$region 'Helpers'}
procedure Hello;
begin
  writeln('hello');
end;
{$endregion}

{ A comment
  over three
  lines }
(* and one
   in parentheses *)
{ one line }
// line comments
// are not folded

{$IFDEF DEBUG}
const Level = 1;
{$ELSE}
const Level = 0;
{$ENDIF}

{$if defined(linux)} {$endif}

begin
  Hello; {$ifdef X}
  writeln(Level);
  {$endif}
end.
