procedure Fast; assembler;
asm
  mov eax, 1     { brace comment }
  // line comment
  mov ebx, eax   (* paren comment *)
  @end:
  jmp @end
  .Lend:
  db 'a{b', "c}"
end;

procedure Inline;
begin
  asm nop; nop end;
  x := 1;
  asm
    {$ifdef CPUI386} push eax {$endif}
  END;
end;

begin
  case i of
    1: asm nop end;
    2: x := 2;
  end;
end.
