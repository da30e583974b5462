# l_base.mod -- stand-by look until placed: sub-assembly Base, made of its parts
# Made by plindar_kitgen: change the generator and run it again rather than editing.
child l_plinth 0 0 0 1 1 1 0 0 0
child l_steps 0 0 0 1 1 1 0 0 0
child l_fence 0 0 0 1 1 1 0 0 0
