// path.h -- every file path of the application, joined from the two root folders
#pragma once

enum {
    APP_PATH_SIZE = 1024,        // a built path holds at most 1023 characters
    APP_ICON_FILE_SIZE = 256,    // "glui\<name>.tga" at most 255
};

// Each root folder (the state's application and model folders) has two buffers used in
// turn: a path stays valid until the second-next call on the same root. A path that
// would not fit is refused as "" (never cut: a cut path could name another file).
// A root folder not yet set counts as ".".

// Application folder \ subfolder [\ file]; a null file gives the subfolder itself.
char *appAppFolderPath(const char *subfolder, const char *file);
// Model folder \ subfolder [\ file].
char *appModelFolderPath(const char *subfolder, const char *file);
// An interface image: application folder \ UI subfolder \ file.
char *appUiPath(const char *file);
// A sound: application folder \ audio \ file.
char *appAudioPath(const char *file);
// A file of the kit folder: model folder \ tavo \ file; null gives the kit folder.
char *appKitPath(const char *file);
// A kit image: application folder \ tavo \ glui \ name.tga.
char *appKitIconPath(const char *name);

// The text with every "\" turned into "/", in out (size bytes, cut to fit): how the
// console shows a path, in the form the host itself writes. Gives out.
char *appHostForm(const char *text, char *out, int size);
