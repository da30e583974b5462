// parse_fuzz.cpp -- libFuzzer harness of the text reader: every line's tokens obey the reader's rules
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/file.h"
#include "fuzz_support.h"
#include "core/parse.h"
#include "platform/path.h"

namespace {

// Writes each input to a file, runs parseFile over it and checks in the line callback that token
// counts, line numbers, kinds and values agree with rules restated here. One FuzzRead on the entry
// point's stack travels through the user pointer, carrying state from one callback to the next and
// back to the final checks. Once parseFile returns, the reader must hold no current line or file
// name, and no file may be left open.
const char *const fuzzPath = fuzzInputPath;   // this process's input file

struct FuzzRead {
    // Starts at 0, so the strict comparison in checkLine also demands that the first line number
    // is at least 1.
    int lastLine;
    int callbacks;
    int stopped;
    size_t inputSize;
};

// The kind rules, written out again so the reader's own function is checked, not trusted.
int expectedKind(const char *text)
{
    int points = 0;
    for (const char *p = text; *p; p++) {
        if (*p == '.')
            points++;
        else if (!((*p >= '0' && *p <= '9') || *p == '-'))
            return PARSE_STRING;
    }
    // A minus sign may stand anywhere: "1-2" and "--" count as ints, "-.5" and "." as floats,
    // "1.2.3" as a string.
    if (points > 1)
        return PARSE_STRING;
    return points == 1 ? PARSE_FLOAT : PARSE_INT;
}

void checkToken(int i)
{
    const char *text = parseGetToken(i);
    FUZZ_CHECK(text != nullptr);
    size_t length = strlen(text);
    FUZZ_CHECK(length >= 1 && length <= PARSE_TOKEN_SIZE - 1);
    int kind = expectedKind(text);
    FUZZ_CHECK(parseTokenType(text) == kind);
    FUZZ_CHECK(parseIsInt(i) == (kind == PARSE_INT));
    FUZZ_CHECK(parseIsFloat(i) == (kind == PARSE_FLOAT));
    FUZZ_CHECK(parseIsString(i) == (kind == PARSE_STRING));
    FUZZ_CHECK(parseTokenIs(text, i) == 1);
    if (kind == PARSE_INT)
        FUZZ_CHECK(parseGetFloat(i) == (float)parseGetInt(i));
    else
        FUZZ_CHECK(parseGetInt(i) == 0);
    // Values as the C library reads them: atoi clamped to the int range, atof rounded to float.
    if (kind == PARSE_INT) {
        // strtoll stops at the long long limits instead of wrapping, so even a 30-digit token
        // clamps to INT_MAX or INT_MIN.
        long long value = strtoll(text, nullptr, 10);
        int clamped = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : (int)value;
        FUZZ_CHECK(parseGetInt(i) == clamped);
    }
    if (kind == PARSE_FLOAT)
        FUZZ_CHECK(parseGetFloat(i) == (float)strtod(text, nullptr));
    if (kind == PARSE_STRING)
        FUZZ_CHECK(parseGetFloat(i) == 0.0f);
}

int checkLine(void *userData)
{
    FuzzRead *read = (FuzzRead *)userData;
    FUZZ_CHECK(!read->stopped);
    int count = parseNumTokens();
    FUZZ_CHECK(count >= 1 && count <= PARSE_MAX_TOKENS);
    int line = parseLineNumber();
    FUZZ_CHECK(line > read->lastLine);
    FUZZ_CHECK((size_t)line <= read->inputSize);   // every read takes at least one byte
    read->lastLine = line;
    read->callbacks++;
    FUZZ_CHECK(parseFileName() != nullptr && strcmp(parseFileName(), fuzzPath) == 0);
    for (int i = 0; i < count; i++)
        checkToken(i);
    FUZZ_CHECK(parseGetToken(count) == nullptr && parseGetToken(-1) == nullptr);
    FUZZ_CHECK(fileOpenCount() == 1);
    if (parseTokenIs("stop", 0)) {
        parseStop();
        // Any later callback now fails the first check in checkLine, and parseFile must return 0
        // instead of 1.
        read->stopped = 1;
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzWriteInput("/tmp/plindar-parse-fuzz", data, size);

    FuzzRead read = { 0, 0, 0, size };
    int result = parseFile(fuzzPath, "#", 1, checkLine, &read);
    FUZZ_CHECK(result == (read.stopped ? 0 : 1));
    FUZZ_CHECK(parseNumTokens() == 0);
    FUZZ_CHECK(parseFileName() == nullptr);
    FUZZ_CHECK(parseLineNumber() == 0);
    FUZZ_CHECK(parseGetToken(0) == nullptr);
    FUZZ_CHECK(fileOpenCount() == 0);
    return 0;
}
