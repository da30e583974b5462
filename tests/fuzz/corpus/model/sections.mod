points
1 0 0 0
2 1 0 0
3 0 1 0
layer a 0.5 0.5 0.5 double mirror x
transparency 0.25
triangles
0 1 2 3
5 2 3 2 1
lines
2 1 2 3
5 1 3 1
colors
1 255 128 0 255
normals
1 90 0
2 0 0 1
uvees 2
1 0.5 0.5
image 2 tex.tga decal -x z 0.5
image 1 invisible 0 0 0
mirrorimage tex.tga
