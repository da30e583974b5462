// wav.cpp -- synthesised click, tick, snap and chime, and the WAV encoder
#include "tools/kitgen/wav.h"

#include <cmath>

// Builds short interface sounds as float samples and packs samples into an in-memory WAV file. The
// synthesis function picks a recipe by name, and the tone and sweep helpers mix their parts into
// one shared buffer. Mixing is additive and unclamped, so overlapping parts may sum beyond full
// scale; limiting happens only in the encoder.
static const double kgTwoPi = 6.283185307179586;

// A decaying tone with a few harmonics, added into the buffer from startSec on.
static void kgAddTone(std::vector<float> &out, double startSec, double lengthSec, double freq,
                      double decay, double gain, double harmonic2, double harmonic3)
{
    int start = (int)(startSec * KG_SOUND_RATE);
    int count = (int)(lengthSec * KG_SOUND_RATE);
    // Grow only: samples already mixed stay, and new ones start at zero so the += below works.
    if ((int)out.size() < start + count)
        out.resize(start + count, 0.0f);
    int attack = KG_SOUND_RATE / 400;   // 2.5 ms fade-in keeps the onset free of clicks
    for (int i = 0; i < count; i++) {
        double t = (double)i / KG_SOUND_RATE;
        double env = std::exp(-t * decay);
        if (i < attack)
            env *= (double)i / attack;
        // Over the last tenth the gain falls linearly: with count 1000, sample 950 has tail 0.05
        // and is halved.
        double tail = (double)(count - i) / count;   // reach zero at the end
        if (tail < 0.1)
            env *= tail / 0.1;
        double w = kgTwoPi * freq * t;
        double v = std::sin(w) + harmonic2 * std::sin(2.0 * w) + harmonic3 * std::sin(3.0 * w);
        out[start + i] += (float)(v * env * gain);
    }
}

// Rising sweep: the snap of an axis into place.
static void kgAddChirp(std::vector<float> &out, double lengthSec, double f0, double f1, double gain)
{
    int count = (int)(lengthSec * KG_SOUND_RATE);
    if ((int)out.size() < count)
        out.resize(count, 0.0f);
    double phase = 0.0;
    for (int i = 0; i < count; i++) {
        double t = (double)i / count;
        double freq = f0 * std::pow(f1 / f0, t);
        // Summing the phase step by step keeps the wave continuous while the pitch changes;
        // halfway from 600 to 1500 Hz, freq is about 949.
        phase += kgTwoPi * freq / KG_SOUND_RATE;
        double env = std::sin(3.14159265358979 * t);
        out[i] += (float)(std::sin(phase) * env * env * gain);
    }
}

std::vector<float> kgSynthSound(const std::string &name)
{
    std::vector<float> out;
    if (name == "select") {
        kgAddTone(out, 0.0, 0.07, 1320.0, 60.0, 0.55, 0.25, 0.0);
    } else if (name == "moved") {
        kgAddTone(out, 0.0, 0.045, 310.0, 90.0, 0.45, 0.0, 0.35);
    } else if (name == "inplace") {
        kgAddChirp(out, 0.09, 600.0, 1500.0, 0.35);
        // Starts 20 ms before the sweep ends, so the two overlap while the sweep fades.
        kgAddTone(out, 0.07, 0.12, 1760.0, 30.0, 0.30, 0.2, 0.0);
    } else if (name == "done") {
        kgAddTone(out, 0.00, 0.35, 523.25, 7.0, 0.28, 0.3, 0.1);
        kgAddTone(out, 0.12, 0.35, 659.25, 7.0, 0.28, 0.3, 0.1);
        kgAddTone(out, 0.24, 0.45, 783.99, 6.0, 0.30, 0.3, 0.1);
    }
    return out;
}

static void kgPut16(std::vector<unsigned char> &out, unsigned v)
{
    out.push_back((unsigned char)(v & 0xFF));
    out.push_back((unsigned char)((v >> 8) & 0xFF));
}

// Low half first, giving the little-endian order RIFF requires.
static void kgPut32(std::vector<unsigned char> &out, unsigned v)
{
    kgPut16(out, v & 0xFFFF);
    kgPut16(out, v >> 16);
}

// Reads exactly four characters, hence the trailing space in "fmt ".
static void kgPutTag(std::vector<unsigned char> &out, const char *tag)
{
    for (int i = 0; i < 4; i++)
        out.push_back((unsigned char)tag[i]);
}

std::vector<unsigned char> kgWavBytes(const std::vector<float> &samples, int rate)
{
    unsigned dataSize = (unsigned)samples.size() * 2;
    std::vector<unsigned char> out;
    kgPutTag(out, "RIFF");
    // Counts everything after this field: 100 samples give 200 data bytes and a size of 236.
    kgPut32(out, 4 + (8 + 16) + (8 + dataSize));
    kgPutTag(out, "WAVE");
    kgPutTag(out, "fmt ");
    kgPut32(out, 16);
    kgPut16(out, 1);              // PCM
    kgPut16(out, 1);              // mono
    kgPut32(out, (unsigned)rate);
    kgPut32(out, (unsigned)rate * 2);
    kgPut16(out, 2);              // block align
    kgPut16(out, 16);             // bits per sample
    kgPutTag(out, "data");
    kgPut32(out, dataSize);
    for (float s : samples) {
        double v = s;
        if (v > 1.0)
            v = 1.0;
        if (v < -1.0)
            v = -1.0;
        // Scaling by 32767 keeps both ends within 16 bits; -1.0 becomes -32767, stored as 0x8001.
        int q = (int)std::lround(v * 32767.0);
        kgPut16(out, (unsigned)(q & 0xFFFF));
    }
    return out;
}
