// sound.cpp -- sound cache of whole WAV files, and the play and stop calls on the platform player
#include "app/sound.h"

#include <cstdlib>
#include <cstring>

#include "app/path.h"
#include "core/file.h"
#include "core/strings.h"
#include "platform/sound.h"

static AppSoundCache appSounds;   // filled as sounds are first played

static const char *const appSoundFiles[] = { "select.wav", "moved.wav", "done.wav", "inplace.wav" };

void appPlaySound(int code)
{
    if (code < APP_SOUND_SELECT || code > APP_SOUND_INPLACE)
        return;
    if (code == APP_SOUND_DONE || code == APP_SOUND_INPLACE)
        appStopSound();
    appPlayWavCached(appAudioPath(appSoundFiles[code]), 1);
}

static int appFindCachedSound(const char *path)
{
    for (int i = 0; i < appSounds.count; i++) {
        if (strcmp(appSounds.paths[i], path) == 0)
            return i;
    }
    return -1;
}

// Reads the file whole into the next entry; -1 when the cache is full or the file
// cannot be read whole (it is then played by name, each time).
static int appCacheSound(const char *path)
{
    if (appSounds.count >= APP_SOUND_CACHE_SIZE)
        return -1;
    int size = 0;
    unsigned char *data = fileLoadAll(path, &size);
    if (!data)
        return -1;
    char *copy = gluiStrDup(path);
    if (!copy) {
        free(data);
        return -1;
    }
    int i = appSounds.count++;
    appSounds.paths[i] = copy;
    appSounds.data[i] = data;
    appSounds.sizes[i] = size;
    return i;
}

int appPlayWavCached(const char *path, int useCache)
{
    if (!path)
        return 0;
    int entry = -1;
    if (useCache) {
        entry = appFindCachedSound(path);
        if (entry < 0)
            entry = appCacheSound(path);
    }
    if (entry >= 0)
        return platSoundPlayMemory(appSounds.data[entry], appSounds.sizes[entry]);
    return platSoundPlayFile(path);
}

void appStopSound()
{
    platSoundStop();
}

const AppSoundCache *appGetSoundCache()
{
    return &appSounds;
}

void appReleaseSoundCache()
{
    platSoundStop();
    for (int i = 0; i < appSounds.count; i++) {
        free(appSounds.paths[i]);
        free(appSounds.data[i]);
    }
    memset(&appSounds, 0, sizeof appSounds);
}
