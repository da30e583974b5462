# tower.mod -- sub-assembly Tower, made of its parts
# Made by plindar_kitgen: change the generator and run it again rather than editing.
child body 0 0 0 1 1 1 0 0 0
child door 0 0 0 1 1 1 0 0 0
child windows 0 0 0 1 1 1 0 0 0
child gallery 0 0 0 1 1 1 0 0 0
child sack 0 0 0 1 1 1 0 0 0
