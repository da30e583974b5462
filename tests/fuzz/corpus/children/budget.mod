child a 0 0 0 1 1 1 0 0 0
child a 1 0 0 1 1 1 0 0 0
child a 2 0 0 1 1 1 0 0 0
child a 3 0 0 1 1 1 0 0 0
child a 4 0 0 1 1 1 0 0 0
child a 5 0 0 1 1 1 0 0 0
child a 6 0 0 1 1 1 0 0 0
child a 7 0 0 1 1 1 0 0 0
child a 8 0 0 1 1 1 0 0 0
child a 9 0 0 1 1 1 0 0 0
child a 10 0 0 1 1 1 0 0 0
child a 11 0 0 1 1 1 0 0 0
child a 12 0 0 1 1 1 0 0 0
child a 13 0 0 1 1 1 0 0 0
child a 14 0 0 1 1 1 0 0 0
child a 15 0 0 1 1 1 0 0 0
~a
child b 0 0 0 1 1 1 0 0 0
child b 1 0 0 1 1 1 0 0 0
child b 2 0 0 1 1 1 0 0 0
child b 3 0 0 1 1 1 0 0 0
child b 4 0 0 1 1 1 0 0 0
child b 5 0 0 1 1 1 0 0 0
child b 6 0 0 1 1 1 0 0 0
child b 7 0 0 1 1 1 0 0 0
child b 8 0 0 1 1 1 0 0 0
child b 9 0 0 1 1 1 0 0 0
child b 10 0 0 1 1 1 0 0 0
child b 11 0 0 1 1 1 0 0 0
child b 12 0 0 1 1 1 0 0 0
child b 13 0 0 1 1 1 0 0 0
child b 14 0 0 1 1 1 0 0 0
child b 15 0 0 1 1 1 0 0 0
~b
points
1 0 0 0
2 1 0 0
3 0 1 0
layer s 1 1 1 singlesided
image 1 tex.tga smooth x y
triangles
0 1 2 3
image 1 invisible 0 0 0
