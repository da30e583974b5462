# a textured quad
points
1 0 0 0
2 1 0 0
3 0 1 0
4 1 1 0
layer body 1 0 0 singlesided
triangles
1 1 2 3 4
image 1 tex.tga smooth x y
