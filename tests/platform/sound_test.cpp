// sound_test.cpp -- WAV checks, "playing" by length with or without a device, drops, replacing, stop
#include "platform/sound.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <string>

#include "platform/clock.h"
#include "tests/support/temp_folder.h"

// Builds WAV files byte by byte in memory and feeds them to the parser and to the player. The
// parser test is a table of whole files with the frames and length expected of each. The player
// tests share a fixture that swaps in a clock moved by hand through fakeNow and a device name that
// can't be opened, so how long a sound counts as playing depends on the test alone. Tests that
// need the player thread's progress poll its status with waitFor, which sleeps in real time.
static unsigned int fakeNow = 0;

// Time stands still until a test adds to fakeNow, so 199 ms and 200 ms can be told apart exactly.
static unsigned int fakeClock()
{
    return fakeNow;
}

// Lowest byte first, as RIFF stores numbers, whatever the host's own order: 1000 (0x3E8) becomes
// E8 03 00 00.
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

// The size field counts the body without its pad byte: "abc" is stored with size 3 but takes 4 + 4
// + 3 + 1 = 12 bytes. Without the pad the next chunk would start at an odd offset.
static std::string chunk(const char *id, const std::string &body)
{
    // Reads exactly four characters, so a shorter id has to be filled with spaces, as in "fmt ".
    std::string c(id, 4);
    put32(&c, (unsigned)body.size());
    c += body;
    if (body.size() & 1)
        c += '\0';
    return c;
}

// Gives the 16 bytes of a plain format chunk. Block size and byte rate follow from the other
// values: stereo 24-bit at 48000 Hz gives 2 * 3 = 6 bytes a frame and 288000 bytes a second.
static std::string fmtBody(unsigned tag, unsigned channels, unsigned rate, unsigned bits)
{
    std::string f;
    unsigned align = channels * (bits / 8);
    put16(&f, tag);
    put16(&f, channels);
    put32(&f, rate);
    put32(&f, rate * align);
    put16(&f, align);
    put16(&f, bits);
    return f;
}

static std::string riff(const std::string &chunks)
{
    std::string w = "RIFF";
    // The size covers "WAVE" and the chunks but not the first eight bytes, so the whole file is
    // this number plus 8.
    put32(&w, (unsigned)(4 + chunks.size()));
    return w + "WAVE" + chunks;
}

// A well-formed file with format tag 1. 100 mono 16-bit frames give 200 bytes of data and 244
// bytes in all.
static std::string pcm(unsigned channels, unsigned rate, unsigned bits, unsigned frames)
{
    return riff(chunk("fmt ", fmtBody(1, channels, rate, bits)) +
                chunk("data", std::string(frames * channels * (bits / 8), '\x01')));
}

// One file and what the parser must say of it. For refused files frames and lengthMs are 0,
// because the result starts zeroed and must show no count.
struct WavCase {
    const char *what;
    std::string bytes;
    int         valid;
    int         frames;
    unsigned    lengthMs;
};

TEST(PlatWav, ChecksEveryChunkAgainstTheBuffer)
{
    std::string extensible = fmtBody(0xFFFE, 2, 48000, 24);
    // 22 is the number of bytes that follow this field: 2 + 4 + 16.
    put16(&extensible, 22);
    put16(&extensible, 24);
    put32(&extensible, 3);
    // The explicit length keeps the zero bytes, at which a plain string literal would end.
    extensible += std::string("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);
    std::string floatExtensible = extensible;
    // Offset 24 is 16 + 2 + 2 + 4, the first byte of the 16-byte identifier. Changing it from 1 to
    // 3 is all that sets the float case apart from the PCM one.
    floatExtensible[24] = 3;
    std::string cutData = pcm(1, 8000, 16, 100);
    // The size fields stay as they were: the data chunk still claims 200 bytes while 190 are left.
    cutData.resize(cutData.size() - 10);
    std::string lyingRiff = pcm(1, 8000, 16, 100);
    // Raises the low byte of the RIFF size from 236 to 255, so the file claims 263 bytes and has
    // 244.
    lyingRiff[4] = (char)0xFF;
    // The size reads as 0x7FFFFFFF with no body behind it; adding an offset to it in a 32-bit int
    // would overflow.
    std::string hugeChunk = riff(chunk("fmt ", fmtBody(1, 1, 8000, 16)) + "data\xFF\xFF\xFF\x7F");
    // Lengths are rounded up to whole milliseconds: 8001 frames at 8000 Hz are 1000.125 ms and
    // give 1001, and 10 frames at 48000 Hz give 1. Only whole frames count: 10 bytes at 4 bytes a
    // frame are 2 frames.
    const WavCase cases[] = {
        { "mono 16-bit", pcm(1, 22050, 16, 2205), 1, 2205, 100 },
        { "stereo 8-bit", pcm(2, 8000, 8, 8001), 1, 8001, 1001 },
        { "32-bit, 6 channels", pcm(6, 48000, 32, 480), 1, 480, 10 },
        { "extensible PCM, 24-bit", riff(chunk("fmt ", extensible) + chunk("data", std::string(60, '\0'))), 1, 10, 1 },
        { "odd chunk before the data, padded", riff(chunk("fmt ", fmtBody(1, 1, 1000, 8)) + chunk("LIST", "abc") +
                                                    chunk("data", std::string(5, '\x80'))), 1, 5, 5 },
        { "data before fmt", riff(chunk("data", std::string(4, '\0')) + chunk("fmt ", fmtBody(1, 1, 1000, 16))), 1, 2, 2 },
        { "half a frame at the end is left out", riff(chunk("fmt ", fmtBody(1, 2, 1000, 16)) + chunk("data", std::string(10, '\0'))), 1, 2, 2 },
        { "empty data", pcm(1, 8000, 16, 0), 1, 0, 0 },
        { "extensible float", riff(chunk("fmt ", floatExtensible) + chunk("data", std::string(6, '\0'))), 0, 0, 0 },
        { "float format", riff(chunk("fmt ", fmtBody(3, 1, 8000, 32)) + chunk("data", std::string(8, '\0'))), 0, 0, 0 },
        { "12 bits", riff(chunk("fmt ", fmtBody(1, 1, 8000, 12)) + chunk("data", "ab")), 0, 0, 0 },
        { "no channels", riff(chunk("fmt ", fmtBody(1, 0, 8000, 16)) + chunk("data", "ab")), 0, 0, 0 },
        { "rate 0", riff(chunk("fmt ", fmtBody(1, 1, 0, 16)) + chunk("data", "ab")), 0, 0, 0 },
        { "fmt chunk too short", riff(chunk("fmt ", std::string("\x01\x00\x01\x00", 4)) + chunk("data", "ab")), 0, 0, 0 },
        { "no fmt", riff(chunk("data", "abcd")), 0, 0, 0 },
        { "no data", riff(chunk("fmt ", fmtBody(1, 1, 8000, 16))), 0, 0, 0 },
        { "data chunk cut short", cutData, 0, 0, 0 },
        { "RIFF size past the buffer", lyingRiff, 0, 0, 0 },
        { "chunk size near 2^31", hugeChunk, 0, 0, 0 },
        { "not RIFF", "RIFX" + pcm(1, 8000, 16, 4).substr(4), 0, 0, 0 },
        { "not WAVE", pcm(1, 8000, 16, 4).replace(8, 4, "AVI "), 0, 0, 0 },
        { "header only", std::string("RIFF\x04\0\0\0WAVE", 12), 0, 0, 0 },
        { "shorter than a header", "RIFF", 0, 0, 0 },
    };
    for (const WavCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Zeroed anew for each case, so no value is left over from the one before.
        PlatWavInfo info = {};
        EXPECT_EQ(c.valid, platWavParse(c.bytes.data(), (int)c.bytes.size(), &info));
        EXPECT_EQ(c.frames, info.frameCount);
        EXPECT_EQ(c.lengthMs, info.lengthMs);
        if (c.valid) {
            // The last counted frame has to end inside the buffer. The sum is done in size_t, so
            // it can't overflow an int.
            EXPECT_LE((size_t)info.dataOffset + (size_t)info.frameCount * info.channels * (info.bitsPerSample / 8),
                      c.bytes.size());
        }
    }
    PlatWavInfo info = {};
    EXPECT_EQ(0, platWavParse(nullptr, 100, &info));
    // The bytes are well formed, which leaves the null result and the negative size as the only
    // reasons to refuse.
    std::string good = pcm(1, 8000, 16, 4);
    EXPECT_EQ(0, platWavParse(good.data(), (int)good.size(), nullptr));
    EXPECT_EQ(0, platWavParse(good.data(), -1, &info));
}

// Each test starts from a reset player at time 5000. A test that wants another device or the real
// clock sets them itself at its start.
class PlatSound : public testing::Test {
protected:
    void SetUp() override
    {
        platSoundSetDevice("plindar_no_such_device");
        platSoundSetClock(fakeClock);
        fakeNow = 5000;
        platSoundReset();
    }
    void TearDown() override
    {
        // Shutdown comes first, so no player thread is still running when the clock and the device
        // are put back.
        platSoundShutdown();
        platSoundSetClock(nullptr);
        platSoundSetDevice(nullptr);
    }
    static PlatSoundStatus status()
    {
        PlatSoundStatus s;
        platSoundGetStatus(&s);
        return s;
    }
    static std::string writeFile(const char *name, const std::string &bytes)
    {
        std::string path = testTempPath(name);
        FILE *out = fopen(path.c_str(), "wb");
        EXPECT_NE(nullptr, out);
        // EXPECT_NE doesn't leave the function, so a failed open must be kept away from fwrite and
        // fclose. The caller removes the file.
        if (out) {
            fwrite(bytes.data(), 1, bytes.size(), out);
            fclose(out);
        }
        return path;
    }
};

TEST_F(PlatSound, PlayingLastsTheSoundsLengthWithoutADevice)
{
    std::string wav = pcm(1, 1000, 16, 200);   // 200 ms
    EXPECT_EQ(1, platSoundPlayMemory(wav.data(), (int)wav.size()));
    EXPECT_EQ(1, platSoundIsPlaying());
    fakeNow += 199;
    EXPECT_EQ(1, platSoundIsPlaying());
    EXPECT_EQ(0, platSoundPlayMemory(wav.data(), (int)wav.size()));   // dropped
    // At exactly 200 ms the sound is over, so the next play is accepted: two started, one dropped.
    // A sound that runs out is not counted as cut.
    fakeNow += 1;
    EXPECT_EQ(0, platSoundIsPlaying());
    EXPECT_EQ(1, platSoundPlayMemory(wav.data(), (int)wav.size()));
    PlatSoundStatus s = status();
    EXPECT_EQ(2, s.startedCount);
    EXPECT_EQ(1, s.droppedCount);
    EXPECT_EQ(0, s.cutCount);
    EXPECT_EQ(200u, s.lastLengthMs);
    EXPECT_EQ(0, s.deviceFrames);
}

TEST_F(PlatSound, MemoryIsCopied)
{
    std::string wav = pcm(1, 1000, 16, 50);
    EXPECT_EQ(1, platSoundPlayMemory(wav.data(), (int)wav.size()));
    wav.assign(wav.size(), 'x');   // the caller may reuse its buffer at once
    // 50 frames at 1000 Hz last 50 ms, so nothing plays any more and the refusal is for the
    // overwritten bytes, counted as invalid.
    fakeNow += 50;
    EXPECT_EQ(0, platSoundPlayMemory(wav.data(), (int)wav.size()));
    EXPECT_EQ(1, status().invalidCount);
}

TEST_F(PlatSound, FileReplacesAndStopEnds)
{
    // 1000 ms against the 500 ms in memory, so lastLengthMs tells which of the two is playing.
    // Unlike a second memory sound, a file cuts off the one before it.
    std::string path = writeFile("long.wav", pcm(1, 1000, 8, 1000));
    std::string wav = pcm(1, 1000, 16, 500);
    EXPECT_EQ(1, platSoundPlayMemory(wav.data(), (int)wav.size()));
    EXPECT_EQ(1, platSoundPlayFile(path.c_str()));
    PlatSoundStatus s = status();
    EXPECT_EQ(1, s.cutCount);
    EXPECT_EQ(1, s.lastFromFile);
    EXPECT_EQ(1000u, s.lastLengthMs);
    EXPECT_EQ(1, platSoundStop());
    EXPECT_EQ(0, platSoundIsPlaying());
    EXPECT_EQ(2, status().cutCount);
    EXPECT_EQ(1, platSoundStop());   // nothing plays: nothing to cut
    EXPECT_EQ(2, status().cutCount);

    // A missing or broken file stops what plays and plays nothing: no stand-in beep.
    EXPECT_EQ(1, platSoundPlayMemory(wav.data(), (int)wav.size()));
    std::string broken = writeFile("broken.wav", "RIFF....WAVEfmt ");
    EXPECT_EQ(0, platSoundPlayFile(broken.c_str()));
    EXPECT_EQ(0, platSoundIsPlaying());
    EXPECT_EQ(0, platSoundPlayFile((path + ".missing").c_str()));
    EXPECT_EQ(0, platSoundPlayFile(testTempFolder().c_str()));   // a folder
    EXPECT_EQ(0, platSoundPlayFile(nullptr));
    // The broken file, the missing one, the folder and the null path count one each.
    EXPECT_EQ(4, status().invalidCount);
    remove(path.c_str());
    remove(broken.c_str());
}

TEST_F(PlatSound, SystemPathsWithBackslashes)
{
    std::string path = writeFile("sep.wav", pcm(1, 1000, 16, 10));
    for (char &c : path)
        if (c == '/')
            c = '\\';
    EXPECT_EQ(1, platSoundPlayFile(path.c_str()));
    // The slashes are put back because remove is the C library's own call and takes "\" as part of
    // a name.
    for (char &c : path)
        if (c == '\\')
            c = '/';
    remove(path.c_str());
}

// Waits (on the real clock) until the player thread has done its part.
static int waitFor(int (*done)(const PlatSoundStatus &), int ms)
{
    // Counts sleeps, not elapsed time: 5000 allows 500 looks at the status, 10 ms or more apart.
    for (int waited = 0; waited < ms; waited += 10) {
        PlatSoundStatus s;
        platSoundGetStatus(&s);
        if (done(s))
            return 1;
        platSleep(10);
    }
    return 0;
}

TEST_F(PlatSound, NoDeviceNeitherHangsNorFails)
{
    std::string wav = pcm(2, 44100, 16, 44100);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(1, platSoundPlayMemory(wav.data(), (int)wav.size()));
    EXPECT_EQ(1, waitFor([](const PlatSoundStatus &s) { return (int)(s.deviceFailures == 1); }, 5000));
    // The fake clock hasn't moved, so the one-second sound still counts as playing although its
    // device failed.
    EXPECT_EQ(1, platSoundIsPlaying());
    platSoundShutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(PlatSound, NullDeviceTakesEveryFrame)
{
    // Replaces the fixture's settings before the first sound. With the real clock back, the 800
    // frames at 8000 Hz last 100 ms.
    platSoundSetDevice("null");
    platSoundSetClock(nullptr);
    std::string wav = pcm(1, 8000, 16, 800);
    ASSERT_EQ(1, platSoundPlayMemory(wav.data(), (int)wav.size()));
    // Either outcome ends the wait, so a machine without the device skips at once instead of after
    // the timeout.
    int reached = waitFor([](const PlatSoundStatus &s) { return (int)(s.deviceFrames == 800 || s.deviceFailures > 0); }, 5000);
    ASSERT_EQ(1, reached);
    if (status().deviceFailures > 0)
        GTEST_SKIP() << "ALSA's null device is not available here";
    EXPECT_EQ(800, status().deviceFrames);
    EXPECT_EQ(800, status().lastDeviceFrames);
    // A stop while a long sound plays ends it at once, and the thread takes the next one.
    // The null device takes frames as fast as they come: the long sound is all written
    // long before its 10 s are over, and counts as playing until the stop.
    auto over = [](const PlatSoundStatus &s) { return (int)!s.playing; };   // else a play is dropped
    auto tookLong = [](const PlatSoundStatus &s) { return (int)(s.lastDeviceFrames == 80000); };
    std::string longer = pcm(1, 8000, 16, 80000);
    ASSERT_EQ(1, waitFor(over, 5000));
    ASSERT_EQ(1, platSoundPlayMemory(longer.data(), (int)longer.size()));
    ASSERT_EQ(1, waitFor(tookLong, 5000));
    EXPECT_EQ(1, platSoundIsPlaying());
    EXPECT_EQ(1, platSoundStop());
    EXPECT_EQ(0, platSoundIsPlaying());
    EXPECT_EQ(1, status().cutCount);
    // 800, 80000 and 400 frames all differ, so lastDeviceFrames shows which sound the thread has
    // finished writing.
    std::string next = pcm(1, 8000, 16, 400);
    ASSERT_EQ(1, platSoundPlayMemory(next.data(), (int)next.size()));
    EXPECT_EQ(1, waitFor([](const PlatSoundStatus &s) { return (int)(s.lastDeviceFrames == 400); }, 5000))
        << "the player never took the sound after the stop";
    PlatSoundStatus s = status();
    EXPECT_EQ(3, s.startedCount);
    EXPECT_EQ(0, s.deviceFailures);
    EXPECT_EQ(800 + 80000 + 400, s.deviceFrames);
    // With the long sound playing again, shutdown ends it and the thread at once.
    ASSERT_EQ(1, waitFor(over, 5000));
    ASSERT_EQ(1, platSoundPlayMemory(longer.data(), (int)longer.size()));
    ASSERT_EQ(1, waitFor(tookLong, 5000));
    // Runs on a thread of its own, so a shutdown that hangs shows up as a failure after 5 s.
    std::future<void> shutdown = std::async(std::launch::async, platSoundShutdown);
    EXPECT_EQ(std::future_status::ready, shutdown.wait_for(std::chrono::seconds(5)))
        << "shutdown waited for the long sound";
    // Even after a timeout the test waits here, so TearDown doesn't call shutdown while this one
    // is running.
    shutdown.wait();
    EXPECT_EQ(0, platSoundIsPlaying());
    // One cut from the stop and one from the shutdown; the status can still be read afterwards.
    EXPECT_EQ(2, status().cutCount);
}
