version 2.0
joint hip 0 1 0 world
joint knee 0 0.5 0 hip 0.5 1 1
weights
1 0.75
2 0
collide c box 0 0 0 1 1 1 1 0 0 0 1 0 0 0 1
collide d sphere 0 0 0 1 1 1 1 0 0 0 1 0 0 0 1 0.5 0 0 2
path
