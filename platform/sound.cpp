// sound.cpp -- WAV checking and playback through ALSA on one background thread
#include "platform/sound.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/path.h"

namespace {

// The vector is const and shared: the pending slot and the player's own copy of the job both own
// it, so a stop that clears the slot can't free bytes still being written to the device.
typedef std::shared_ptr<const std::vector<unsigned char>> PlatSoundData;

// The sound the thread is to play; taken once.
struct PlatSoundJob {
    PlatSoundData data;
    PlatWavInfo   info;
    // Value of platSoundGeneration when this sound started; the job is stale as soon as the two
    // differ.
    unsigned      generation;
    int           taken;
};

// The cap also keeps every accepted size within int, which platSoundPlayFile relies on when it
// casts the size for platWavParse.
enum { PLAT_SOUND_FILE_LIMIT = 64 * 1024 * 1024 };   // larger files are not sounds we play

}  // namespace

static std::mutex              platSoundLock;       // guards everything below but the generation
static std::condition_variable platSoundWake;       // a job came, or the thread is to end
static std::thread             platSoundThread;     // the player; started on the first play
static int                     platSoundQuit = 0;   // 1: the thread ends
static PlatSoundJob            platSoundPending;    // latest started sound
// Atomic because the player compares it between pieces without taking the lock; the bumps
// themselves happen with the lock held.
static std::atomic<unsigned>   platSoundGeneration(0);  // bumped by every start and stop
// Cleared lazily: nothing fires when a sound's time is up, platSoundPlayingLocked notices it on
// the next question.
static int                     platSoundActive = 0; // a started sound not yet over or stopped
static unsigned                platSoundStartMs = 0;
static unsigned                platSoundLengthMs = 0;
static PlatSoundStatus         platSoundCounters;   // what tests read
static std::string             platSoundDeviceName = "default";
static unsigned int          (*platSoundClock)() = platMilliseconds;

// Player thread only: the open device and the format it was set up for.
static snd_pcm_t  *platSoundPcm = nullptr;
// Meaningful while platSoundPcm is not null; platSoundOpenDevice compares it to decide on reuse.
static PlatWavInfo platSoundPcmInfo;

static unsigned platLe32(const unsigned char *p)
{
    // Each byte is widened to unsigned before its shift, since a top byte of 0x80 or more shifted
    // by 24 would overflow int. Bytes 01 02 00 00 give 513.
    return (unsigned)p[0] | ((unsigned)p[1] << 8) | ((unsigned)p[2] << 16) | ((unsigned)p[3] << 24);
}

static unsigned platLe16(const unsigned char *p)
{
    return (unsigned)p[0] | ((unsigned)p[1] << 8);
}

// The GUID tail of KSDATAFORMAT_SUBTYPE_PCM, after its two-byte format code.
static const unsigned char platPcmGuidTail[14] = {
    0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71,
};

// The caller has made sure of 16 bytes. The extensible form needs 40, because its 16-byte
// subformat GUID starts at offset 24: two bytes of format code, then the 14 of the tail.
static int platWavFormatIsPcm(const unsigned char *fmt, unsigned size)
{
    unsigned tag = platLe16(fmt);
    if (tag == 1)
        return 1;
    // WAVE_FORMAT_EXTENSIBLE with the PCM subformat
    return tag == 0xFFFE && size >= 40 && platLe16(fmt + 24) == 1 &&
           memcmp(fmt + 26, platPcmGuidTail, sizeof platPcmGuidTail) == 0;
}

static int platWavReadFormat(const unsigned char *fmt, unsigned size, PlatWavInfo *info)
{
    if (size < 16 || !platWavFormatIsPcm(fmt, size))
        return 0;
    unsigned channels = platLe16(fmt + 2);
    unsigned rate = platLe32(fmt + 4);
    unsigned blockAlign = platLe16(fmt + 12);
    unsigned bits = platLe16(fmt + 14);
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000)
        return 0;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return 0;
    // Samples must be packed without padding, as platSoundWriteFrames derives its frame size the
    // same way: 24-bit stereo must say 2 * 3 = 6.
    if (blockAlign != channels * (bits / 8))
        return 0;
    info->channels = (int)channels;
    info->sampleRate = (int)rate;
    info->bitsPerSample = (int)bits;
    return 1;
}

int platWavParse(const void *data, int size, PlatWavInfo *info)
{
    const unsigned char *bytes = (const unsigned char *)data;
    if (!bytes || !info || size < 12)
        return 0;
    if (memcmp(bytes, "RIFF", 4) != 0 || memcmp(bytes + 8, "WAVE", 4) != 0)
        return 0;
    // Summed in 64 bits so that a size field of 0xFFFFFFFF gives 4294967303 and is refused, where
    // 32 bits would wrap to 7. Bytes after end are ignored.
    unsigned long long end = 8ull + platLe32(bytes + 4);
    if (end < 12 || end > (unsigned long long)size)
        return 0;   // the RIFF chunk claims more than the buffer holds
    // Filled apart from the caller's struct, so a refusal at any later check leaves *info
    // untouched.
    PlatWavInfo found;
    memset(&found, 0, sizeof found);
    int haveFormat = 0;
    unsigned long long dataStart = 0, dataSize = 0;
    int haveData = 0;
    unsigned long long pos = 12;
    // Walks the chunks by their size fields. Unknown chunks, and a second format or data chunk,
    // are stepped over but still bounds-checked; the data chunk may come before the format.
    while (pos + 8 <= end) {
        unsigned long long chunkSize = platLe32(bytes + pos + 4);
        unsigned long long body = pos + 8;
        // The loop condition guarantees body <= end, so this subtraction can't wrap, while body +
        // chunkSize never has to be trusted first.
        if (chunkSize > end - body)
            return 0;   // a chunk running past the end: the file is cut or broken
        if (!haveFormat && memcmp(bytes + pos, "fmt ", 4) == 0) {
            if (!platWavReadFormat(bytes + body, (unsigned)chunkSize, &found))
                return 0;
            haveFormat = 1;
        } else if (!haveData && memcmp(bytes + pos, "data", 4) == 0) {
            dataStart = body;
            dataSize = chunkSize;
            haveData = 1;
        }
        // Chunks start on even offsets: a 5-byte chunk with its body at 20 is followed by a pad
        // byte, and the next header is at 26.
        pos = body + chunkSize + (chunkSize & 1);
    }
    if (!haveFormat || !haveData)
        return 0;
    // Never zero, since platWavReadFormat demands at least one channel and 8 bits. A partial last
    // frame is dropped: 10 bytes of 16-bit stereo make 2 frames.
    unsigned long long frameBytes = (unsigned long long)found.channels * (found.bitsPerSample / 8);
    found.dataOffset = (int)dataStart;
    found.frameCount = (int)(dataSize / frameBytes);
    // Adding sampleRate - 1 before dividing rounds up: at 44100, 22050 frames give 500 ms and
    // 22051 give 501.
    found.lengthMs = (unsigned)(((unsigned long long)found.frameCount * 1000ull +
                                 (unsigned long long)found.sampleRate - 1) / found.sampleRate);
    *info = found;
    return 1;
}

// ALSA writes its complaints to standard error, which the system keeps unused.
static void platSoundQuietAlsa(const char *, int, const char *, int, const char *, ...)
{
}

// Bits were limited to four values by platWavReadFormat, so the default case is 32. The 24-bit
// format is the one packed in three bytes, matching the block size checked there.
static snd_pcm_format_t platSoundFormat(int bits)
{
    switch (bits) {
    case 8:  return SND_PCM_FORMAT_U8;
    case 16: return SND_PCM_FORMAT_S16_LE;
    case 24: return SND_PCM_FORMAT_S24_3LE;
    default: return SND_PCM_FORMAT_S32_LE;
    }
}

static void platSoundCloseDevice()
{
    if (platSoundPcm) {
        // Drop discards the queued frames at once, so closing doesn't wait for them to play.
        snd_pcm_drop(platSoundPcm);
        snd_pcm_close(platSoundPcm);
        platSoundPcm = nullptr;
    }
}

// The device ready for the sound's format; null when there is none. Non-blocking, so
// a stalled or missing device never holds the thread.
static snd_pcm_t *platSoundOpenDevice(const PlatWavInfo &info, const std::string &name)
{
    // An open device of the same format is reused: drop empties it and prepare makes it writable
    // again. The name is consulted on opening, not on reuse.
    if (platSoundPcm && platSoundPcmInfo.channels == info.channels &&
        platSoundPcmInfo.sampleRate == info.sampleRate &&
        platSoundPcmInfo.bitsPerSample == info.bitsPerSample) {
        snd_pcm_drop(platSoundPcm);
        if (snd_pcm_prepare(platSoundPcm) == 0)
            return platSoundPcm;
    }
    platSoundCloseDevice();
    snd_pcm_t *pcm = nullptr;
    if (snd_pcm_open(&pcm, name.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return nullptr;
    // The last two arguments allow ALSA to resample in software and ask for 100000 microseconds
    // (0.1 s) of latency.
    if (snd_pcm_set_params(pcm, platSoundFormat(info.bitsPerSample), SND_PCM_ACCESS_RW_INTERLEAVED,
                           (unsigned)info.channels, (unsigned)info.sampleRate, 1, 100000) < 0) {
        snd_pcm_close(pcm);
        return nullptr;
    }
    // Recorded after the setup has succeeded, so the pair never describes a half-configured
    // device.
    platSoundPcm = pcm;
    platSoundPcmInfo = info;
    return pcm;
}

static int platSoundStillWanted(unsigned generation)
{
    return platSoundGeneration.load() == generation;
}

// Hands the frames to the device in pieces, giving up as soon as another start or a
// stop bumps the generation. The number of frames the device took.
static int platSoundWriteFrames(snd_pcm_t *pcm, const PlatSoundJob &job)
{
    const unsigned char *frames = job.data->data() + job.info.dataOffset;
    int frameBytes = job.info.channels * (job.info.bitsPerSample / 8);
    int left = job.info.frameCount;
    int written = 0;
    while (left > 0 && platSoundStillWanted(job.generation)) {
        // Small pieces keep the generation check frequent: 1024 frames at 44100 last about 23 ms.
        snd_pcm_uframes_t piece = left < 1024 ? (snd_pcm_uframes_t)left : 1024;
        snd_pcm_sframes_t done = snd_pcm_writei(pcm, frames + (size_t)written * frameBytes, piece);
        // The device buffer is full. The wait is bounded to 20 ms so that the loop gets back to
        // the generation check even if the device stalls.
        if (done == -EAGAIN) {
            snd_pcm_wait(pcm, 20);
            continue;
        }
        // Recovery covers an underrun or a suspend; the same piece is then tried again, as neither
        // count has moved. If it fails, the frames taken so far are still reported.
        if (done < 0) {
            if (snd_pcm_recover(pcm, (int)done, 1) < 0)
                break;
            continue;
        }
        // The device may take fewer frames than offered, so both counts move by what it took and
        // written + left stays equal to frameCount.
        written += (int)done;
        left -= (int)done;
    }
    return written;
}

// Lets the tail play out, unless the sound is no longer wanted.
static void platSoundDrain(snd_pcm_t *pcm, unsigned generation)
{
    // On a non-blocking device this returns without waiting, hence the polling below. The loop
    // ends after 500 rounds at the latest, so a stuck device can't keep the thread.
    snd_pcm_drain(pcm);
    for (int i = 0; i < 500 && snd_pcm_state(pcm) == SND_PCM_STATE_DRAINING; i++) {
        if (!platSoundStillWanted(generation)) {
            snd_pcm_drop(pcm);
            return;
        }
        platSleep(5);
    }
}

static void platSoundPlayJob(const PlatSoundJob &job, const std::string &device)
{
    snd_pcm_t *pcm = platSoundOpenDevice(job.info, device);
    if (!pcm) {
        std::lock_guard<std::mutex> guard(platSoundLock);
        // Only the counter changes: the sound goes on counting as playing for its length, as it
        // would with a device.
        platSoundCounters.deviceFailures++;
        return;
    }
    int frames = platSoundWriteFrames(pcm, job);
    {
        std::lock_guard<std::mutex> guard(platSoundLock);
        platSoundCounters.deviceFrames += frames;
        platSoundCounters.lastDeviceFrames = frames;
    }
    if (platSoundStillWanted(job.generation))
        platSoundDrain(pcm, job.generation);
    else
        snd_pcm_drop(pcm);
}

// Holds the lock while looking for a job and releases it while playing, so starts, stops and
// queries don't wait for the device. There is one pending slot, not a queue: a newer start
// overwrites a job not yet taken.
static void platSoundThreadMain()
{
    std::unique_lock<std::mutex> lock(platSoundLock);
    for (;;) {
        platSoundWake.wait(lock, [] { return platSoundQuit || (platSoundPending.data && !platSoundPending.taken); });
        // Tested before the job, so a shutdown wins over a sound still pending.
        if (platSoundQuit)
            break;
        PlatSoundJob job = platSoundPending;
        platSoundPending.taken = 1;
        std::string device = platSoundDeviceName;
        lock.unlock();
        // A stop or a new start may have come since the job was copied; then the device isn't
        // touched.
        if (platSoundStillWanted(job.generation))
            platSoundPlayJob(job, device);
        lock.lock();
    }
    lock.unlock();
    // Closed here because the device variables belong to this thread and have no lock.
    platSoundCloseDevice();
}

// With the lock held.
static int platSoundPlayingLocked()
{
    // Unsigned subtraction survives the clock's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms. A sound of
    // length 0 is over at once.
    if (platSoundActive && platSoundClock() - platSoundStartMs >= platSoundLengthMs)
        platSoundActive = 0;
    return platSoundActive;
}

// With the lock held: ends what plays.
static void platSoundStopLocked()
{
    // Asking first lets a sound whose time has passed expire, so it isn't counted as cut.
    if (platSoundPlayingLocked())
        platSoundCounters.cutCount++;
    platSoundActive = 0;
    // This bump is what makes the player leave its write or drain loop; resetting the data alone
    // wouldn't, as the player holds its own reference.
    platSoundGeneration++;
    platSoundPending.data.reset();
}

// With the lock held.
static void platSoundStartLocked(PlatSoundData data, const PlatWavInfo &info, int fromFile)
{
    // The new number also tells the player to abandon the sound it is on.
    unsigned generation = ++platSoundGeneration;
    platSoundPending.data = data;
    platSoundPending.info = info;
    platSoundPending.generation = generation;
    platSoundPending.taken = 0;
    platSoundActive = 1;
    platSoundStartMs = platSoundClock();
    platSoundLengthMs = info.lengthMs;
    platSoundCounters.startedCount++;
    platSoundCounters.lastFromFile = fromFile;
    platSoundCounters.lastLengthMs = info.lengthMs;
    // Not joinable means never started, or joined by platSoundShutdown. The new thread first
    // blocks on the lock the caller holds, then finds the job already pending.
    if (!platSoundThread.joinable()) {
        snd_lib_error_set_handler(platSoundQuietAlsa);
        platSoundQuit = 0;
        platSoundThread = std::thread(platSoundThreadMain);
        // exit() must not destroy a running std::thread (that aborts the process):
        // the player is stopped and joined first.
        static int atExitRegistered = 0;
        // The thread may be started again after a shutdown, but the exit handler is registered
        // once.
        if (!atExitRegistered) {
            atExitRegistered = 1;
            atexit(platSoundShutdown);
        }
    }
    platSoundWake.notify_one();
}

int platSoundPlayMemory(const void *data, int size)
{
    PlatWavInfo info;
    std::lock_guard<std::mutex> guard(platSoundLock);
    // Checked before parsing, so bad data offered during a sound counts as dropped, not as
    // invalid.
    if (platSoundPlayingLocked()) {
        platSoundCounters.droppedCount++;
        return 0;
    }
    if (!platWavParse(data, size, &info)) {
        platSoundCounters.invalidCount++;
        return 0;
    }
    const unsigned char *bytes = (const unsigned char *)data;
    // The caller may free or change its buffer once this call returns.
    PlatSoundData copy = std::make_shared<const std::vector<unsigned char>>(bytes, bytes + size);
    platSoundStartLocked(copy, info, 0);
    return 1;
}

// The whole file, or an empty vector when it cannot be read whole.
static std::vector<unsigned char> platSoundReadFile(const char *path)
{
    std::vector<unsigned char> content;
    long size = platFileSize(path);
    if (size <= 0 || size > PLAT_SOUND_FILE_LIMIT)
        return content;
    FILE *file = platFopen(path, "rb");
    if (!file)
        return content;
    content.resize((size_t)size);
    // A short read, for instance of a file that shrank after its size was taken, is treated as
    // unreadable.
    if (fread(content.data(), 1, content.size(), file) != content.size())
        content.clear();
    fclose(file);
    return content;
}

int platSoundPlayFile(const char *path)
{
    // Reading and parsing are done before the lock is taken, so a slow disk holds up neither the
    // player nor other callers.
    std::vector<unsigned char> content;
    if (path)
        content = platSoundReadFile(path);
    PlatWavInfo info;
    int valid = !content.empty() && platWavParse(content.data(), (int)content.size(), &info);
    std::lock_guard<std::mutex> guard(platSoundLock);
    // Comes before the validity test: a missing or broken file still silences the current sound.
    platSoundStopLocked();
    if (!valid) {
        platSoundCounters.invalidCount++;
        return 0;
    }
    // Moving the bytes doesn't upset info, which holds an offset into them and no pointer.
    PlatSoundData data = std::make_shared<const std::vector<unsigned char>>(std::move(content));
    platSoundStartLocked(data, info, 1);
    return 1;
}

int platSoundStop()
{
    std::lock_guard<std::mutex> guard(platSoundLock);
    platSoundStopLocked();
    return 1;
}

int platSoundIsPlaying()
{
    std::lock_guard<std::mutex> guard(platSoundLock);
    return platSoundPlayingLocked();
}

void platSoundGetStatus(PlatSoundStatus *out)
{
    if (!out)
        return;
    std::lock_guard<std::mutex> guard(platSoundLock);
    *out = platSoundCounters;
    // Has to follow the copy, which would overwrite it: the stored counters don't track this
    // field.
    out->playing = platSoundPlayingLocked();
}

void platSoundSetDevice(const char *name)
{
    std::lock_guard<std::mutex> guard(platSoundLock);
    platSoundDeviceName = name ? name : "default";
}

void platSoundSetClock(unsigned int (*clock)())
{
    std::lock_guard<std::mutex> guard(platSoundLock);
    platSoundClock = clock ? clock : platMilliseconds;
}

void platSoundReset()
{
    // Called before taking the lock, which is not recursive and which the shutdown locks itself.
    platSoundShutdown();
    std::lock_guard<std::mutex> guard(platSoundLock);
    memset(&platSoundCounters, 0, sizeof platSoundCounters);
}

void platSoundShutdown()
{
    {
        std::lock_guard<std::mutex> guard(platSoundLock);
        // Bumping the generation makes the player give up its sound, so the join below needn't
        // wait for it to play out.
        platSoundStopLocked();
        platSoundQuit = 1;
    }
    platSoundWake.notify_one();
    // Joined without the lock, because the thread needs it to wake and see the quit flag.
    if (platSoundThread.joinable())
        platSoundThread.join();
    std::lock_guard<std::mutex> guard(platSoundLock);
    platSoundQuit = 0;
    // Frees ALSA's cached configuration, once the player is gone and its device closed.
    snd_config_update_free_global();
}
