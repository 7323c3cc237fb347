x := 1; €ÿ y := 2;
s := 'Ã( broken utf8 in a string';
{ þþ broken in a comment }
z := ÐŸÑ€Ð¸; // cyrillic outside a string
a := b ! c ? d ~ e | f \ g ` h " i } j;
tab	andcontrol;
w := â‚;
