// startup.h -- the program's start-up: banner, defaults, command line, window, kit data files
#pragma once

// Banner "%s (%s) v%s %s\n" and the mouse help, on standard output.
void appPrintBanner();
// Defaults, command line, scene, window, folders and the three kit data files.
// Ends the process with exit code 1 when "database.tcl" is missing.
void appInit(int argc, char **argv);
// The start-up defaults of AppState and the command line only (no window, no files).
void appSetDefaults();
void appReadCommandLine(int argc, char **argv);

// 1 for a file of the kit folder that the program saves, named relative to the kit
// folder: the progress file "saved_state.dat", or a TGA texture (paint mode).
int appIsSavedKitFile(const char *relative);
// Removes, from the kit folder and its subfolders, the temporary files that a run
// ended between writing and renaming left beside those files; gives how many.
int appRemoveStaleSaves();
