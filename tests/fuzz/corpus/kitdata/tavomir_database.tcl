# database.tcl -- the part tree of the kit Tavomir, a tower windmill
# Made by plindar_kitgen. One line per part, depth first: each sub-assembly is
# followed by its parts. The twelve zeros are reserved fields.
#   { {Display name} id 0 0 0 0 0 0 0 0 0 0 0 0 number-of-parts }
set kit Tavomir
{ {Tavomir windmill} windmill 0 0 0 0 0 0 0 0 0 0 0 0 3 }
  { {Base} base 0 0 0 0 0 0 0 0 0 0 0 0 3 }
    { {Stone plinth} plinth 0 0 0 0 0 0 0 0 0 0 0 0 0 }
    { {Front steps} steps 0 0 0 0 0 0 0 0 0 0 0 0 0 }
    { {Fence} fence 0 0 0 0 0 0 0 0 0 0 0 0 0 }
  { {Tower} tower 0 0 0 0 0 0 0 0 0 0 0 0 5 }
    { {Tower body} body 0 0 0 0 0 0 0 0 0 0 0 0 0 }
    { {Door} door 0 0 0 0 0 0 0 0 0 0 0 0 0 }
    { {Windows} windows 0 0 0 0 0 0 0 0 0 0 0 0 0 }
    { {Gallery and hoist} gallery 0 0 0 0 0 0 0 0 0 0 0 0 0 }
    { {Flour sack} sack 0 0 0 0 0 0 0 0 0 0 0 0 0 }
  { {Cap} cap 0 0 0 0 0 0 0 0 0 0 0 0 3 }
    { {Hood} hood 0 0 0 0 0 0 0 0 0 0 0 0 0 }
    { {Windshaft} windshaft 0 0 0 0 0 0 0 0 0 0 0 0 0 }
    { {Sails} sails 0 0 0 0 0 0 0 0 0 0 0 0 4 }
      { {Sail, upper right} sail_ne 0 0 0 0 0 0 0 0 0 0 0 0 0 }
      { {Sail, upper left} sail_nw 0 0 0 0 0 0 0 0 0 0 0 0 0 }
      { {Sail, lower left} sail_sw 0 0 0 0 0 0 0 0 0 0 0 0 0 }
      { {Sail, lower right} sail_se 0 0 0 0 0 0 0 0 0 0 0 0 0 }
