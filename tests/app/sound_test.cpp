// sound_test.cpp -- the sound cache: first play reads and keeps, limits, the no-stop rule, by-name plays
#include "app/sound.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "app/frame.h"
#include "app/path.h"
#include "app/screens.h"
#include "app/state.h"
#include "app_fixture.h"
#include "platform/sound.h"

// Tests the sound cache and the player under it by counting what was started, dropped, cut or
// refused, so no one has to listen. The fixture writes small silent WAV files, points the
// application at their folder and gives the player a clock that moves only when a test adds to
// fakeNow. Tests then play by code or by path and read the counters through status(). The last
// test goes back to the real clock, because it ends a process while a sound is playing.
static unsigned int fakeNow = 0;   // the player's clock in these tests

static unsigned int fakeClock()
{
    return fakeNow;
}

// Writes the low byte first, as WAV files need: 1000 is 0x3E8 and becomes E8 03 00 00.
static void put32(std::string *s, unsigned v)
{
    for (int i = 0; i < 4; i++)
        *s += (char)((v >> (8 * i)) & 0xFF);
}

static void put16(std::string *s, unsigned v)
{
    *s += (char)(v & 0xFF);
    *s += (char)((v >> 8) & 0xFF);
}

// Mono 16-bit PCM at 1000 frames a second: the length in ms is the frame count.
static std::string wavOfMs(int ms)
{
    // The format fields in file order: PCM, one channel, 1000 frames a second, 2000 bytes a
    // second, 2 bytes a frame, 16 bits a sample.
    std::string fmt, wav;
    put16(&fmt, 1);
    put16(&fmt, 1);
    put32(&fmt, 1000);
    put32(&fmt, 2000);
    put16(&fmt, 2);
    put16(&fmt, 16);
    // Two zero bytes a frame, which is silence; 100 ms take 200 bytes.
    std::string data((size_t)ms * 2, '\0');
    wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes. For 100 ms it is 4 + 8 + 16 + 8 + 200 = 236,
    // in a file of 244 bytes.
    put32(&wav, (unsigned)(4 + 8 + fmt.size() + 8 + data.size()));
    wav += "WAVEfmt ";
    put32(&wav, (unsigned)fmt.size());
    wav += fmt + "data";
    put32(&wav, (unsigned)data.size());
    return wav + data;
}

class AppSound : public testing::Test {
protected:
    void SetUp() override
    {
        root = appMakeFixtureFolder("sound_app");
        appMakeFixtureFolder("sound_app/audio");
        appWriteFixtureBytes("sound_app/audio/select.wav", wavOfMs(100));
        appWriteFixtureBytes("sound_app/audio/moved.wav", wavOfMs(50));
        appWriteFixtureBytes("sound_app/audio/done.wav", wavOfMs(700));
        // AppState borrows this text, so root must stay unchanged during the test; TearDown clears
        // the pointer before root is destroyed.
        appGetState()->appFolder = root.c_str();
        // A device name that should not exist, so the tests do not depend on sound hardware. Plays
        // are still counted and timed by the clock.
        platSoundSetDevice("plindar_no_such_device");
        platSoundSetClock(fakeClock);
        fakeNow = 1000;
        platSoundReset();
        appReleaseSoundCache();
    }
    void TearDown() override
    {
        appReleaseSoundCache();
        platSoundShutdown();
        platSoundSetClock(nullptr);
        platSoundSetDevice(nullptr);
        appGetState()->appFolder = nullptr;
    }
    // Returns a copy taken at the moment of the call; a stored one does not follow later plays.
    static PlatSoundStatus status()
    {
        PlatSoundStatus s;
        platSoundGetStatus(&s);
        return s;
    }
    std::string root;
};

TEST_F(AppSound, FirstPlayReadsAndCachesLaterPlaysComeFromMemory)
{
    appPlaySound(APP_SOUND_SELECT);
    const AppSoundCache *cache = appGetSoundCache();
    ASSERT_EQ(1, cache->count);
    // The cache keeps the path with the backslashes the application builds, although the file was
    // written with forward ones.
    EXPECT_EQ(root + "\\audio\\select.wav", cache->paths[0]);
    EXPECT_EQ((int)wavOfMs(100).size(), cache->sizes[0]);
    EXPECT_EQ(1, status().startedCount);
    EXPECT_EQ(0, status().lastFromFile);
    EXPECT_EQ(100u, status().lastLengthMs);

    // Gone from disk, still played from the cache.
    remove((root + "/audio/select.wav").c_str());
    // Exactly the length of the sound: started at 1000, it is over at 1100, so the second play is
    // not dropped.
    fakeNow += 100;
    appPlaySound(APP_SOUND_SELECT);
    EXPECT_EQ(1, cache->count);
    EXPECT_EQ(2, status().startedCount);
    EXPECT_EQ(0, status().lastFromFile);
}

TEST_F(AppSound, ClicksAndMovesAreDroppedWhileASoundPlays)
{
    appPlaySound(APP_SOUND_MOVED);
    // The sound of 50 ms started at 1000. At 1049 it is still playing and both plays are dropped;
    // one millisecond later the next may start.
    fakeNow += 49;
    appPlaySound(APP_SOUND_MOVED);
    appPlaySound(APP_SOUND_SELECT);
    PlatSoundStatus s = status();
    EXPECT_EQ(1, s.startedCount);
    EXPECT_EQ(2, s.droppedCount);
    EXPECT_EQ(2, appGetSoundCache()->count);   // the dropped click was still read and kept
    fakeNow += 1;
    appPlaySound(APP_SOUND_MOVED);
    EXPECT_EQ(2, status().startedCount);
}

TEST_F(AppSound, DoneAndInplaceCutIn)
{
    appPlaySound(APP_SOUND_SELECT);
    // Ten milliseconds into a sound of 100, so "done" has to cut it off rather than wait.
    fakeNow += 10;
    appPlaySound(APP_SOUND_DONE);
    PlatSoundStatus s = status();
    EXPECT_EQ(2, s.startedCount);
    EXPECT_EQ(1, s.cutCount);
    EXPECT_EQ(700u, s.lastLengthMs);
    EXPECT_EQ(1, s.playing);
    appStopSound();
    EXPECT_EQ(0, status().playing);
}

TEST_F(AppSound, EachSoundCutsInOrWaitsByItsCode)
{
    appWriteFixtureBytes("sound_app/audio/inplace.wav", wavOfMs(300));
    struct Row { int code; int started; unsigned lengthMs; };   // with "select" still playing
    const Row rows[] = {
        { APP_SOUND_SELECT, 0, 100 },
        { APP_SOUND_MOVED, 0, 100 },
        { APP_SOUND_DONE, 1, 700 },
        { APP_SOUND_INPLACE, 1, 300 },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.code);
        // Zeroes the counters so that each row stands alone. With "select" counted first, "done"
        // gives 2 started, 1 cut, 0 dropped, while "moved" gives 1, 0 and 1 and leaves the last
        // length at 100.
        platSoundReset();
        fakeNow += 1000;
        appPlaySound(APP_SOUND_SELECT);
        fakeNow += 10;
        appPlaySound(r.code);
        PlatSoundStatus s = status();
        EXPECT_EQ(1 + r.started, s.startedCount);
        EXPECT_EQ(r.started, s.cutCount);
        EXPECT_EQ(1 - r.started, s.droppedCount);
        EXPECT_EQ(r.lengthMs, s.lastLengthMs);
        EXPECT_EQ(0, s.lastFromFile);   // from the cache in every case
    }
}

TEST_F(AppSound, MissingFileGoesByNameEveryTimeAndStaysOutOfTheCache)
{
    appPlaySound(APP_SOUND_DONE);
    // The first try cuts "done" and then fails. The second finds nothing playing, so cuts stay at
    // 1 while invalid plays reach 2.
    appPlaySound(APP_SOUND_INPLACE);   // no inplace.wav: stops done, plays nothing
    appPlaySound(APP_SOUND_INPLACE);
    PlatSoundStatus s = status();
    EXPECT_EQ(1, s.startedCount);
    EXPECT_EQ(1, s.cutCount);
    EXPECT_EQ(2, s.invalidCount);
    EXPECT_EQ(0, s.lastFromFile);
    EXPECT_EQ(0, s.playing);
    EXPECT_EQ(1, appGetSoundCache()->count);
}

TEST_F(AppSound, CacheHoldsTwelveThenPlaysByName)
{
    for (int i = 0; i < APP_SOUND_CACHE_SIZE + 2; i++) {
        std::string name = "sound_app/audio/s" + std::to_string(i) + ".wav";
        appWriteFixtureBytes(name.c_str(), wavOfMs(10));
        // Each sound lasts 10 ms, so this step lets the last one finish before the next starts.
        fakeNow += 10;
        EXPECT_EQ(1, appPlayWavCached(appAudioPath(("s" + std::to_string(i) + ".wav").c_str()), 1)) << i;
        // Sounds 0 to 11 fill the cache and play from memory; 12 and 13 still play, but straight
        // from the file.
        EXPECT_EQ(i >= APP_SOUND_CACHE_SIZE, status().lastFromFile) << i;
    }
    EXPECT_EQ(APP_SOUND_CACHE_SIZE, appGetSoundCache()->count);
    EXPECT_EQ(root + "\\audio\\s11.wav", appGetSoundCache()->paths[11]);
    // The same path again: found, not cached twice.
    fakeNow += 10;
    EXPECT_EQ(1, appPlayWavCached(appAudioPath("s3.wav"), 1));
    EXPECT_EQ(0, status().lastFromFile);
    EXPECT_EQ(APP_SOUND_CACHE_SIZE, appGetSoundCache()->count);
}

TEST_F(AppSound, OtherCallsAndBadData)
{
    // Codes just outside the range on either side are ignored.
    appPlaySound(-1);
    appPlaySound(4);
    EXPECT_EQ(0, status().startedCount);
    EXPECT_EQ(0, appPlayWavCached(nullptr, 1));

    EXPECT_EQ(1, appPlayWavCached(appAudioPath("select.wav"), 0));   // by name, not cached
    EXPECT_EQ(1, status().lastFromFile);
    EXPECT_EQ(0, appGetSoundCache()->count);

    // Cached but not a WAV: kept as read, plays nothing.
    appWriteFixtureBytes("sound_app/audio/bad.wav", std::string("RIFF\x10\0\0\0WAVEjunkjunk", 20));
    fakeNow += 1000;
    // The file has a RIFF header but no format or data chunk. The cache does not judge content, so
    // it is kept, and the player is what refuses it.
    EXPECT_EQ(0, appPlayWavCached(appAudioPath("bad.wav"), 1));
    EXPECT_EQ(1, appGetSoundCache()->count);
    EXPECT_EQ(1, status().invalidCount);
}

// The exit button and Esc end the process with 0 while a sound is still playing: the
// player's thread must not outlive exit and abort it.
TEST_F(AppSound, ExitWhileASoundPlaysEndsWithZero)
{
    // The threadsafe style runs the test program afresh for the child process, which is needed
    // because the player has a thread of its own.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    appWriteFixtureBytes("sound_app/audio/done.wav", wavOfMs(5000));
    platSoundSetClock(nullptr);   // the real clock: the sound lasts five seconds
    struct Way { const char *what; void (*end)(); };
    const Way ways[] = {
        { "the exit button", [] { appOnExitButton("cancel"); } },
        { "Esc", [] {
              GluiEvent esc = { GLUI_EVENT_KEY, 0, 0, 27, 0.0f, 0 };
              appOnEvent(esc);
          } },
    };
    for (const Way &w : ways) {
        SCOPED_TRACE(w.what);
        // The exit code tells the outcomes apart: 0 when the handler ended the process itself, 3
        // when no sound was playing, 2 when the handler came back.
        EXPECT_EXIT(
            {
                appPlaySound(APP_SOUND_DONE);
                if (!platSoundIsPlaying())
                    _exit(3);   // the sound must be under way when the process ends
                w.end();
                _exit(2);
            },
            testing::ExitedWithCode(0), "");
    }
}
