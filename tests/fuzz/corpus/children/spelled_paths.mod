child ./m1 0 0 0 1 1 1 0 0 0
child .//m1 0 0 0 1 1 1 0 0 0
~m1
child ./m2 0 0 0 1 1 1 0 0 0
child .//m2 0 0 0 1 1 1 0 0 0
~m2
child ./m3 0 0 0 1 1 1 0 0 0
child .//m3 0 0 0 1 1 1 0 0 0
~m3
child ./m4 0 0 0 1 1 1 0 0 0
child .//m4 0 0 0 1 1 1 0 0 0
~m4
child ./m5 0 0 0 1 1 1 0 0 0
child .//m5 0 0 0 1 1 1 0 0 0
~m5
child ./m6 0 0 0 1 1 1 0 0 0
child .//m6 0 0 0 1 1 1 0 0 0
~m6
child ./m7 0 0 0 1 1 1 0 0 0
child .//m7 0 0 0 1 1 1 0 0 0
~m7
child ./m8 0 0 0 1 1 1 0 0 0
child .//m8 0 0 0 1 1 1 0 0 0
~m8
child ./m9 0 0 0 1 1 1 0 0 0
child .//m9 0 0 0 1 1 1 0 0 0
~m9
child ./m10 0 0 0 1 1 1 0 0 0
child .//m10 0 0 0 1 1 1 0 0 0
~m10
child ./m11 0 0 0 1 1 1 0 0 0
child .//m11 0 0 0 1 1 1 0 0 0
~m11
child ./m12 0 0 0 1 1 1 0 0 0
child .//m12 0 0 0 1 1 1 0 0 0
~m12
child ./brk 0 0 0 1 1 1 0 0 0
child .//brk 0 0 0 1 1 1 0 0 0
~brk
points
1 0 0 0
layer s 1 1 1 singlesided
image 1 tex.tga smooth x y
layer s 1 1 1 singlesided
