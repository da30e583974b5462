child c1 0 0 0 1 1 1 0 0 0
~c1
child c2 0 0 0 1 1 1 0 0 0
~c2
child c3 0 0 0 1 1 1 0 0 0
~c3
child c4 0 0 0 1 1 1 0 0 0
~c4
child c5 0 0 0 1 1 1 0 0 0
~c5
child c6 0 0 0 1 1 1 0 0 0
~c6
child c7 0 0 0 1 1 1 0 0 0
~c7
child c8 0 0 0 1 1 1 0 0 0
~c8
child c9 0 0 0 1 1 1 0 0 0
~c9
child c10 0 0 0 1 1 1 0 0 0
~c10
child c11 0 0 0 1 1 1 0 0 0
~c11
child c12 0 0 0 1 1 1 0 0 0
~c12
child c13 0 0 0 1 1 1 0 0 0
~c13
child c14 0 0 0 1 1 1 0 0 0
~c14
child c15 0 0 0 1 1 1 0 0 0
~c15
child c16 0 0 0 1 1 1 0 0 0
~c16
child c17 0 0 0 1 1 1 0 0 0
~c17
child c18 0 0 0 1 1 1 0 0 0
~c18
child c19 0 0 0 1 1 1 0 0 0
~c19
child c20 0 0 0 1 1 1 0 0 0
~c20
child c21 0 0 0 1 1 1 0 0 0
~c21
child c22 0 0 0 1 1 1 0 0 0
~c22
child c23 0 0 0 1 1 1 0 0 0
~c23
child c24 0 0 0 1 1 1 0 0 0
~c24
child c25 0 0 0 1 1 1 0 0 0
~c25
child c26 0 0 0 1 1 1 0 0 0
~c26
child c27 0 0 0 1 1 1 0 0 0
~c27
child c28 0 0 0 1 1 1 0 0 0
~c28
child c29 0 0 0 1 1 1 0 0 0
~c29
child c30 0 0 0 1 1 1 0 0 0
~c30
child c31 0 0 0 1 1 1 0 0 0
~c31
child c32 0 0 0 1 1 1 0 0 0
~c32
child c33 0 0 0 1 1 1 0 0 0
~c33
child c34 0 0 0 1 1 1 0 0 0
~c34
child c35 0 0 0 1 1 1 0 0 0
~c35
child c36 0 0 0 1 1 1 0 0 0
~c36
child c37 0 0 0 1 1 1 0 0 0
~c37
child c38 0 0 0 1 1 1 0 0 0
~c38
child c39 0 0 0 1 1 1 0 0 0
~c39
child c40 0 0 0 1 1 1 0 0 0
~c40
child c41 0 0 0 1 1 1 0 0 0
~c41
child c42 0 0 0 1 1 1 0 0 0
~c42
child c43 0 0 0 1 1 1 0 0 0
~c43
child c44 0 0 0 1 1 1 0 0 0
~c44
child c45 0 0 0 1 1 1 0 0 0
~c45
child c46 0 0 0 1 1 1 0 0 0
~c46
child c47 0 0 0 1 1 1 0 0 0
~c47
child c48 0 0 0 1 1 1 0 0 0
~c48
child c49 0 0 0 1 1 1 0 0 0
~c49
child c50 0 0 0 1 1 1 0 0 0
~c50
child c51 0 0 0 1 1 1 0 0 0
~c51
child c52 0 0 0 1 1 1 0 0 0
~c52
child c53 0 0 0 1 1 1 0 0 0
~c53
child c54 0 0 0 1 1 1 0 0 0
~c54
child c55 0 0 0 1 1 1 0 0 0
~c55
child c56 0 0 0 1 1 1 0 0 0
~c56
child c57 0 0 0 1 1 1 0 0 0
~c57
child c58 0 0 0 1 1 1 0 0 0
~c58
child c59 0 0 0 1 1 1 0 0 0
~c59
child c60 0 0 0 1 1 1 0 0 0
~c60
child c61 0 0 0 1 1 1 0 0 0
~c61
child c62 0 0 0 1 1 1 0 0 0
~c62
child c63 0 0 0 1 1 1 0 0 0
~c63
child c64 0 0 0 1 1 1 0 0 0
~c64
child c65 0 0 0 1 1 1 0 0 0
~c65
child c66 0 0 0 1 1 1 0 0 0
~c66
child c67 0 0 0 1 1 1 0 0 0
~c67
child c68 0 0 0 1 1 1 0 0 0
~c68
child c69 0 0 0 1 1 1 0 0 0
~c69
child c70 0 0 0 1 1 1 0 0 0
~c70
points
1 0 0 0
2 1 0 0
3 0 1 0
layer s 1 1 1 singlesided
image 1 tex.tga smooth x y
triangles
0 1 2 3
