# sails.mod -- sub-assembly Sails, made of its parts
# Made by plindar_kitgen: change the generator and run it again rather than editing.
# point 1 marks the hub the sails turn about
points
1 0 -407 1000
child sail_ne 0 0 0 1 1 1 0 0 0
child sail_nw 0 0 0 1 1 1 0 0 0
child sail_sw 0 0 0 1 1 1 0 0 0
child sail_se 0 0 0 1 1 1 0 0 0
