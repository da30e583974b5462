# custom.tcl -- per-kit settings read at start-up; Tavomir changes none of them.
set kit Tavomir
