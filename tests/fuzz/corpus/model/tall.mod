# non-square images: a normal map, a smooth image, a short-form image
layer n 1 1 1 singlesided
image 1 tall.tga normal 0.5
image 2 tall.tga smooth x y
image tall.tga -y x
