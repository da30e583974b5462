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
child a 16 0 0 1 1 1 0 0 0
child a 17 0 0 1 1 1 0 0 0
child a 18 0 0 1 1 1 0 0 0
child a 19 0 0 1 1 1 0 0 0
child a 20 0 0 1 1 1 0 0 0
child a 21 0 0 1 1 1 0 0 0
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
child b 16 0 0 1 1 1 0 0 0
child b 17 0 0 1 1 1 0 0 0
child b 18 0 0 1 1 1 0 0 0
child b 19 0 0 1 1 1 0 0 0
child b 20 0 0 1 1 1 0 0 0
child b 21 0 0 1 1 1 0 0 0
~b
child c 0 0 0 1 1 1 0 0 0
child c 1 0 0 1 1 1 0 0 0
child c 2 0 0 1 1 1 0 0 0
child c 3 0 0 1 1 1 0 0 0
child c 4 0 0 1 1 1 0 0 0
child c 5 0 0 1 1 1 0 0 0
child c 6 0 0 1 1 1 0 0 0
child c 7 0 0 1 1 1 0 0 0
child c 8 0 0 1 1 1 0 0 0
child c 9 0 0 1 1 1 0 0 0
child c 10 0 0 1 1 1 0 0 0
child c 11 0 0 1 1 1 0 0 0
child c 12 0 0 1 1 1 0 0 0
child c 13 0 0 1 1 1 0 0 0
child c 14 0 0 1 1 1 0 0 0
child c 15 0 0 1 1 1 0 0 0
child c 16 0 0 1 1 1 0 0 0
child c 17 0 0 1 1 1 0 0 0
child c 18 0 0 1 1 1 0 0 0
child c 19 0 0 1 1 1 0 0 0
child c 20 0 0 1 1 1 0 0 0
~c
points
1 0 0 0
2 1 0 0
3 0 1 0
layer s 1 1 1 singlesided
image 1 tex.tga smooth x y
triangles
0 1 2 3
