// sound.h -- the four feedback sounds, read once into a cache and played in the background
#pragma once

enum {
    APP_SOUND_SELECT = 0,    // "select.wav": a button that acts
    APP_SOUND_MOVED = 1,     // "moved.wav": a drag step that does not snap
    APP_SOUND_DONE = 2,      // "done.wav": a part glued
    APP_SOUND_INPLACE = 3,   // "inplace.wav": an axis snapped into place
};

enum { APP_SOUND_CACHE_SIZE = 12 };

// Whole WAV files by path, in the order first played; entries are never replaced.
struct AppSoundCache {
    int            count;                         // 0..12
    char          *paths[APP_SOUND_CACHE_SIZE];   // heap copies of the full paths
    unsigned char *data[APP_SOUND_CACHE_SIZE];    // each file exactly as stored
    int            sizes[APP_SOUND_CACHE_SIZE];   // bytes of data[i], so the player can check it
};

// Plays the sound of the code from the folder "audio"; "done" and "inplace" first stop
// what plays, "select" and "moved" are dropped while a sound plays. Other codes: nothing.
void appPlaySound(int code);
// Plays a WAV file: from the cache when useCache is not 0 and the file is cached or can
// be (unless a sound plays); otherwise by name, replacing what plays. 1 when it started.
int appPlayWavCached(const char *path, int useCache);
// Stops the sound that plays.
void appStopSound();

// The cache (for tests), and its release back to empty (tests only; the program keeps it).
const AppSoundCache *appGetSoundCache();
void appReleaseSoundCache();
