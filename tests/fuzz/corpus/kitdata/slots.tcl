{ move a 1 2 3 4 5 6 }
{ slot s 1
}
{ slot t 2
  { delay 90 1 45 2 }
  # between
  { xyz a 90 0 0 0 0 0 }
  { also b }
  { noreverse c }
  { axis d 0 0 100 0 0 0 29 30 }
  { delay 5 0 7 0 }
  { move e 1 2 3 4 5 }
  { txyz f 0 0 360 0 0 0 1 }
{ slot u 0
set x 1
