points
1 0 0 0
child kid 1 2 3 1 1 1 0 z90 0
child kid 0 0 0 1 0 0 0 1 0 0 0 1 2 2 2 hip
child fuzz 0 0 0 1 1 1 0 0 0
child nobody 0 0 0 1 1 1 0 0 0
