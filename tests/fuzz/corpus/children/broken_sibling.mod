child b 0 0 0 1 1 1 0 0 0
child a 0 0 0 1 1 1 0 0 0
child b 1 0 0 1 1 1 0 0 0
~a
points
1 0 0 0
2 1 0 0
3 0 1 0
layer s 1 1 1 singlesided
image 1 tex.tga smooth x y
triangles
0 1 2 3
~b
points
1 0 0 0
image 1 tex.tga smooth x y
