# l_sails.mod -- stand-by look until placed: sub-assembly Sails, made of its parts
# Made by plindar_kitgen: change the generator and run it again rather than editing.
# point 1 marks the hub the sails turn about
points
1 0 -407 1000
child l_sail_ne 0 0 0 1 1 1 0 0 0
child l_sail_nw 0 0 0 1 1 1 0 0 0
child l_sail_sw 0 0 0 1 1 1 0 0 0
child l_sail_se 0 0 0 1 1 1 0 0 0
