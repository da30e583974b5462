// parse.cpp -- line-and-token reader: lines of a file split into typed tokens for a callback
#include "core/parse.h"

#include <cstdlib>
#include <cstring>

#include "core/file.h"
#include "core/strings.h"
#include "platform/number.h"

static ParseReader *parseCurrent = nullptr;   // reader whose file is being read; null outside a read

static int parseIsBlank(char c)
{
    return c == ' ' || c == '\t';
}

int parseTokenType(const char *text)
{
    if (!text)
        return PARSE_STRING;
    int kind = PARSE_INT;
    int pointSeen = 0;
    for (const char *p = text; *p; p++) {
        if ((*p >= '0' && *p <= '9') || *p == '-')
            continue;
        if (*p == '.' && !pointSeen) {
            pointSeen = 1;
            kind = PARSE_FLOAT;
            continue;
        }
        return PARSE_STRING;
    }
    return kind;
}

// The token's values once its text (at most 255 characters) and kind are stored.
static void parseStoreValues(ParseReader *reader, int n, int kind)
{
    const char *text = reader->tokenTexts[n];
    reader->tokenKinds[n] = kind;
    reader->intValues[n] = 0;
    reader->floatValues[n] = 0.0f;
    if (kind == PARSE_INT) {
        reader->intValues[n] = platAtoi(text);
        reader->floatValues[n] = (float)reader->intValues[n];
    } else if (kind == PARSE_FLOAT) {
        reader->floatValues[n] = (float)platAtof(text);
    }
    reader->tokenCount = n + 1;
}

// Stores one token; a token longer than its slot keeps its first 255 characters.
static void parseStoreToken(ParseReader *reader, const char *start, size_t length)
{
    int n = reader->tokenCount;
    if (length > PARSE_TOKEN_SIZE - 1)
        length = PARSE_TOKEN_SIZE - 1;
    char *text = reader->tokenTexts[n];
    memcpy(text, start, length);
    text[length] = '\0';
    parseStoreValues(reader, n, parseTokenType(text));
}

// What a character of an unquoted token adds to its kind: digits and '-' nothing, a
// point 1, anything else 256 (more than the 255 points a token can hold). The sum
// over the kept characters is 0 for an integer, 1 for a float, more for a string:
// parseTokenType's answer. Blanks and the line's end close the token.
enum { PARSE_CHAR_POINT = 1, PARSE_CHAR_OTHER = 256, PARSE_CHAR_END = 0x8000 };

struct ParseCharClasses {
    unsigned short of[256];
};

static constexpr ParseCharClasses parseMakeCharClasses()
{
    ParseCharClasses classes{};
    for (int c = 0; c < 256; c++)
        classes.of[c] = PARSE_CHAR_OTHER;
    for (int c = '0'; c <= '9'; c++)
        classes.of[c] = 0;
    classes.of[(unsigned char)'-'] = 0;
    classes.of[(unsigned char)'.'] = PARSE_CHAR_POINT;
    classes.of[0] = PARSE_CHAR_END;
    classes.of[(unsigned char)' '] = PARSE_CHAR_END;
    classes.of[(unsigned char)'\t'] = PARSE_CHAR_END;
    return classes;
}

static constexpr ParseCharClasses parseCharClasses = parseMakeCharClasses();

static unsigned parseCharClass(const char *p)
{
    return parseCharClasses.of[(unsigned char)*p];
}

// Stores the unquoted token at p and gives its end. Copying and typing the characters
// in the one pass that finds the end reads the line once: this runs for every number
// of a model file.
static const char *parseStoreWord(ParseReader *reader, const char *p)
{
    int n = reader->tokenCount;
    char *text = reader->tokenTexts[n];
    const char *last = text + (PARSE_TOKEN_SIZE - 1);
    char *out = text;
    unsigned sum = 0;
    for (unsigned c = parseCharClass(p); !(c & PARSE_CHAR_END); c = parseCharClass(p)) {
        if (out == last) {
            while (!(parseCharClass(p) & PARSE_CHAR_END))
                p++;   // cut off: not stored, not typed
            break;
        }
        *out++ = *p++;
        sum += c;
    }
    *out = '\0';
    int kind = sum == 0 ? PARSE_INT : sum == PARSE_CHAR_POINT ? PARSE_FLOAT : PARSE_STRING;
    parseStoreValues(reader, n, kind);
    return p;
}

static int parseIsCommentLine(const ParseReader *reader)
{
    for (int i = 0; i < reader->commentCount; i++) {
        if (reader->line[0] == reader->commentChars[i])
            return 1;
    }
    return 0;
}

static void parseTokenizeLine(ParseReader *reader)
{
    reader->tokenCount = 0;
    if (reader->line[0] == '\0' || parseIsCommentLine(reader))
        return;
    const char *p = reader->line;
    while (reader->tokenCount < PARSE_MAX_TOKENS) {
        while (parseIsBlank(*p))
            p++;
        if (*p == '\0')
            return;
        if (*p != '"') {
            // never empty: it starts at a character that is no blank
            const char *end = parseStoreWord(reader, p);
            if (*end == '\0')
                return;
            p = end + 1;
            continue;
        }
        const char *start = p + 1;
        const char *end = start;
        while (*end && *end != '"')
            end++;
        p = *end == '"' ? end + 1 : end;
        if (end == start)
            return;   // an empty token ends the list, with everything after it
        parseStoreToken(reader, start, (size_t)(end - start));
        if (*end == '\0')
            return;
    }
}

// Reads lines until one has tokens; 0 at the end of the file or on a read error.
static int parseNextLine(ParseReader *reader)
{
    for (;;) {
        if (fileAtEnd(reader->fileHandle))
            return 0;
        if (!fileGets(reader->line, reader->lineCapacity, reader->fileHandle))
            return 0;
        reader->lineNumber++;
        parseTokenizeLine(reader);
        if (reader->tokenCount > 0)
            return 1;
    }
}

int parseFile(const char *path, const char *commentChars, int commentCount,
              ParseLineCallback callback, void *userData)
{
    if (!path || !callback || (!commentChars && commentCount > 0))
        return 0;
    ParseReader *reader = (ParseReader *)malloc(sizeof(ParseReader));
    parseCurrent = reader;
    if (!reader)
        return 0;
    reader->fileHandle = fileOpen(path, "rb");
    if (reader->fileHandle < 0 || !gluiStrCopyN(path, reader->path, sizeof reader->path)) {
        fileClose(reader->fileHandle);
        free(reader);
        parseCurrent = nullptr;
        return 0;
    }
    reader->line[0] = '\0';
    reader->lineCapacity = PARSE_LINE_SIZE;
    reader->tokenCount = 0;
    reader->lineNumber = 0;
    reader->stopFlag = 0;
    reader->commentChars = commentChars;
    reader->commentCount = commentChars ? commentCount : 0;
    while (!reader->stopFlag && parseNextLine(reader)) {
        callback(userData);
        parseCurrent = reader;   // a nested read inside the callback left none current
    }
    int stopped = reader->stopFlag;
    fileClose(reader->fileHandle);
    free(reader);
    parseCurrent = nullptr;
    return stopped ? 0 : 1;
}

static ParseReader *parseTokenReader(int i)
{
    if (!parseCurrent || i < 0 || i >= parseCurrent->tokenCount)
        return nullptr;
    return parseCurrent;
}

int parseNumTokens()
{
    return parseCurrent ? parseCurrent->tokenCount : 0;
}

int parseTokenIs(const char *text, int i)
{
    ParseReader *reader = parseTokenReader(i);
    if (!reader || !text)
        return 0;
    return strcmp(reader->tokenTexts[i], text) == 0;
}

int parseIsString(int i)
{
    ParseReader *reader = parseTokenReader(i);
    return reader && reader->tokenKinds[i] == PARSE_STRING;
}

int parseIsInt(int i)
{
    ParseReader *reader = parseTokenReader(i);
    return reader && reader->tokenKinds[i] == PARSE_INT;
}

int parseIsFloat(int i)
{
    ParseReader *reader = parseTokenReader(i);
    return reader && reader->tokenKinds[i] == PARSE_FLOAT;
}

int parseGetInt(int i)
{
    ParseReader *reader = parseTokenReader(i);
    if (!reader || reader->tokenKinds[i] != PARSE_INT)
        return 0;
    return reader->intValues[i];
}

float parseGetFloat(int i)
{
    ParseReader *reader = parseTokenReader(i);
    if (!reader || reader->tokenKinds[i] == PARSE_STRING)
        return 0.0f;
    return reader->floatValues[i];
}

char *parseGetToken(int i)
{
    ParseReader *reader = parseTokenReader(i);
    return reader ? reader->tokenTexts[i] : nullptr;
}

int parseLineNumber()
{
    return parseCurrent ? parseCurrent->lineNumber : 0;
}

char *parseFileName()
{
    return parseCurrent ? parseCurrent->path : nullptr;
}

void parseStop()
{
    if (parseCurrent)
        parseCurrent->stopFlag = 1;
}
