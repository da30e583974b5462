# l_cap.mod -- stand-by look until placed: sub-assembly Cap, made of its parts
# Made by plindar_kitgen: change the generator and run it again rather than editing.
child l_hood 0 0 0 1 1 1 0 0 0
child l_windshaft 0 0 0 1 1 1 0 0 0
child l_sails 0 0 0 1 1 1 0 0 0
