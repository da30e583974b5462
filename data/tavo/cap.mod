# cap.mod -- sub-assembly Cap, made of its parts
# Made by plindar_kitgen: change the generator and run it again rather than editing.
child hood 0 0 0 1 1 1 0 0 0
child windshaft 0 0 0 1 1 1 0 0 0
child sails 0 0 0 1 1 1 0 0 0
