layer s 1 1 1 singlesided
reflect tex.tga 0.5
image tex.tga x y
image 2 sky cubemap 0.75
image 3 tex.tga normal
image 3 tex.tga alpha
shader pixel p.psh
