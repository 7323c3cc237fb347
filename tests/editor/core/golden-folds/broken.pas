program Broken;
begin
  if true then
  begin
    writeln('no end here');
end.
end;
repeat
  writeln('no until');
end;
until;
{ a comment never closed
begin
end
