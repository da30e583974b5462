# l_tower.mod -- stand-by look until placed: sub-assembly Tower, made of its parts
# Made by plindar_kitgen: change the generator and run it again rather than editing.
child l_body 0 0 0 1 1 1 0 0 0
child l_door 0 0 0 1 1 1 0 0 0
child l_windows 0 0 0 1 1 1 0 0 0
child l_gallery 0 0 0 1 1 1 0 0 0
child l_sack 0 0 0 1 1 1 0 0 0
