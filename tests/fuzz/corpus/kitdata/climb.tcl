{ {R} R 0 0 0 0 0 0 0 0 0 0 0 0 2 }
{ {A} A 0 0 0 0 0 0 0 0 0 0 0 0 2 }
{ {B} B 0 0 0 0 0 0 0 0 0 0 0 0 1 }
{ {B1} B1 0 0 0 0 0 0 0 0 0 0 0 0 0 }
{ {C} C 0 0 0 0 0 0 0 0 0 0 0 0 0 }
{ {R} R 0 0 0 0 0 0 0 0 0 0 0 0 1 }
{ {root} root 0 0 0 0 0 0 0 0 0 0 0 0 1 }
{ { open} x 0
{ {Two words}
{ {x} yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy 0 0 0 0 0 0 0 0 0 0 0 0 -2 }
