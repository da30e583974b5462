// parse.h -- line-and-token reader for every text data file
#pragma once

enum {
    PARSE_INT = 1,      // only '0'..'9' and '-'
    PARSE_FLOAT = 2,    // only '0'..'9', '-' and exactly one '.'
    PARSE_STRING = 3,   // anything else
};

enum {
    PARSE_LINE_SIZE = 1024,
    PARSE_MAX_TOKENS = 256,
    PARSE_TOKEN_SIZE = 256,
};

typedef int (*ParseLineCallback)(void *userData);

// State of one read: one heap block per parseFile.
struct ParseReader {
    int         fileHandle;
    char        path[1024];
    char        line[PARSE_LINE_SIZE];
    int         lineNumber;     // 1-based number of the callback's line
    int         lineCapacity;   // 1024
    int         tokenCount;     // 0..256
    char        tokenTexts[PARSE_MAX_TOKENS][PARSE_TOKEN_SIZE];
    int         tokenKinds[PARSE_MAX_TOKENS];
    int         intValues[PARSE_MAX_TOKENS];
    float       floatValues[PARSE_MAX_TOKENS];
    int         stopFlag;
    const char *commentChars;   // the caller's, not owned
    int         commentCount;
};

// Calls callback once per line with tokens. 1 when read to the end; 0 when not
// read at all or stopped by parseStop.
int parseFile(const char *path, const char *commentChars, int commentCount,
              ParseLineCallback callback, void *userData);

// Accessors of the current reader; 0, 0.0 or null outside a read or out of range.
int   parseNumTokens();
int   parseTokenIs(const char *text, int i);
int   parseIsString(int i);
int   parseIsInt(int i);
int   parseIsFloat(int i);
int   parseGetInt(int i);
float parseGetFloat(int i);
char *parseGetToken(int i);   // valid until the next line is read
int   parseLineNumber();
char *parseFileName();
// No further line is read once the callback returns; parseFile then gives 0.
void  parseStop();

// Kind of a token text (exposed for the tests and the fuzzer).
int parseTokenType(const char *text);
