// sound.h -- RIFF PCM WAV player on ALSA's default device, one background thread
#pragma once

// A sound counts as playing from its start for its length, whether or not a device
// took it, so "is a sound playing" means the same with and without sound hardware.
// Every call returns at once; the samples go to the device on the layer's own thread.

// What a valid PCM WAV holds, as the layer checked it.
struct PlatWavInfo {
    int      channels;        // 1..8
    int      sampleRate;      // frames per second, 1000..384000
    int      bitsPerSample;   // 8, 16, 24 or 32
    int      dataOffset;      // first byte of the samples in the buffer
    int      frameCount;      // whole frames of the data chunk
    unsigned lengthMs;        // frameCount at sampleRate, rounded up
};

// What the layer did so far (for tests; the system itself never reads it).
struct PlatSoundStatus {
    int      playing;         // 1 while a sound counts as playing
    int      startedCount;    // sounds started
    int      droppedCount;    // memory plays refused because a sound was playing
    int      invalidCount;    // data or files refused as not valid PCM WAV (or missing)
    int      cutCount;        // sounds ended early by a stop or a replacing file
    int      lastFromFile;    // 1 when the last started sound came from a file
    unsigned lastLengthMs;    // length of the last started sound
    int      deviceFrames;    // frames the device took in all (0 without a device)
    int      lastDeviceFrames; // frames the device took of the last sound the thread finished
    int      deviceFailures;  // sounds the device could not be opened for
};

// Checks the RIFF header and every chunk against size; 1 and info filled for valid
// PCM data, 0 otherwise (info untouched).
int platWavParse(const void *data, int size, PlatWavInfo *info);

// Plays a copy of the WAV data unless a sound is playing. 1 when it started; 0 when a
// sound was playing (dropped), the data is not valid PCM WAV or null.
int platSoundPlayMemory(const void *data, int size);
// Stops what plays, then plays the WAV file of the system path (read whole). 1 when it
// started; 0 when the file is missing or not valid PCM WAV (then nothing plays).
int platSoundPlayFile(const char *path);
// Stops what plays (nothing when nothing does). Always 1.
int platSoundStop();
// 1 while a sound counts as playing, else 0.
int platSoundIsPlaying();

// The counters and state above.
void platSoundGetStatus(PlatSoundStatus *out);

// Test hooks. The ALSA device name (null: "default"); the clock the "playing" test
// reads (null: the platform's milliseconds); stop, wait for the thread to finish its
// sound, and zero the counters.
void platSoundSetDevice(const char *name);
void platSoundSetClock(unsigned int (*clock)());
void platSoundReset();
// Ends the background thread and closes the device (tests' leak checks; the program
// never calls it). A later play starts the thread again.
void platSoundShutdown();
