# actions.tcl -- the play-mode actions of the kit Tavomir
# Made by plindar_kitgen. A slot starts with { slot <name> 1 and ends with }; between
# them its actions, each { <kind> <object> <numbers> }: txyz turns about a pivot point,
# xyz about the object's origin, axis about the line through two points, move shifts it.
# A delay line { delay <forward> 0 <backward> 0 } holds back the action after it.
{ slot sails 1
  { noreverse sails }
  { txyz sails 0 -360 0 0 0 0 1 }
}
{ slot cap 1
  { xyz cap 0 0 -75 0 0 0 }
}
{ slot door 1
  { axis door 0 0 100 0 0 0 29 30 }
}
{ slot sack 1
  { delay 210 0 0 0 }
  { move sack 0 0 420 0 0 0 }
}
