# base.mod -- sub-assembly Base, made of its parts
# Made by plindar_kitgen: change the generator and run it again rather than editing.
child plinth 0 0 0 1 1 1 0 0 0
child steps 0 0 0 1 1 1 0 0 0
child fence 0 0 0 1 1 1 0 0 0
