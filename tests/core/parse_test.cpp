// parse_test.cpp -- the line-and-token reader: splitting, kinds, values, line numbers, stop, nesting
#include "core/parse.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/file.h"
#include "core_fixture.h"

namespace {

// A token copied with everything the accessors say about it, because they answer for the current
// line alone and give nothing once the read is over.
struct Token {
    std::string text;
    int kind;
    int i;
    float f;
};

struct Line {
    int number;
    std::vector<Token> tokens;
};

// Filled by recordLine through the user data pointer. A stopAt of 0 never matches, since the count
// is at least 1 by the time it is compared.
struct Recording {
    std::vector<Line> lines;
    int stopAt = 0;   // callback number (1-based) that calls parseStop
};

// Asks the three predicates in turn. The result 0 means that none of them accepts the index.
int kindOf(int i)
{
    if (parseIsInt(i))
        return PARSE_INT;
    if (parseIsFloat(i))
        return PARSE_FLOAT;
    return parseIsString(i) ? PARSE_STRING : 0;
}

// Copies the current line into the Recording. Its return value of 1 does not steer the read: the
// callbacks further down return 0 and their reads go on just the same.
int recordLine(void *userData)
{
    Recording *rec = (Recording *)userData;
    Line line;
    line.number = parseLineNumber();
    for (int i = 0; i < parseNumTokens(); i++)
        line.tokens.push_back({ parseGetToken(i), kindOf(i), parseGetInt(i), parseGetFloat(i) });
    rec->lines.push_back(line);
    // Compared after the line is stored, so the line that asks for the stop is still part of the
    // recording.
    if ((int)rec->lines.size() == rec->stopAt)
        parseStop();
    return 1;
}

// Uses the same file name for each call, so a text replaces the one before it. count is the number
// of characters in comments and has to match it.
int readText(const std::string &content, Recording *rec, const char *comments = "#", int count = 1)
{
    std::string path = coreWriteFile("parse.txt", content);
    return parseFile(path.c_str(), comments, count, recordLine, rec);
}

std::vector<std::string> texts(const Line &line)
{
    std::vector<std::string> out;
    for (const Token &t : line.tokens)
        out.push_back(t.text);
    return out;
}

}  // namespace

struct SplitCase {
    const char *name;
    const char *line;
    std::vector<std::string> tokens;
};

TEST(ParseSplit, TokensOfOneLine)
{
    // A quote opens a quoted token just at the start of a token; inside a word it is an ordinary
    // character. The closing quote ends the token even without a blank, so "ab"cd gives two. Empty
    // quotes end the whole line, which drops the b of the second case. A comment character counts
    // in the first column alone, so two blanks before it turn it into a token.
    const SplitCase cases[] = {
        { "quoted with blank", "name \"two words\" 3", { "name", "two words", "3" } },
        { "empty quotes end the list", "a \"\" b", { "a" } },
        { "lone quote at end ends it", "a \"", { "a" } },
        { "quoted then glued", "\"ab\"cd", { "ab", "cd" } },
        { "quotes inside a word", "ab\"cd\"", { "ab\"cd\"" } },
        { "unclosed quote runs to the end", "x \"a b  c", { "x", "a b  c" } },
        { "tabs separate", "a\tb\t\tc", { "a", "b", "c" } },
        { "trailing tab and CR vanish", "a b\t\r", { "a", "b" } },
        { "comment char later is a token", "  # x", { "#", "x" } },
        { "comment char after data", "a #b", { "a", "#b" } },
        { "leading blanks", "   lead", { "lead" } },
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        EXPECT_EQ(1, readText(std::string(c.line) + "\n", &rec));
        // ASSERT, because lines[0] does not exist when the line gave no callback.
        ASSERT_EQ(1u, rec.lines.size());
        EXPECT_EQ(c.tokens, texts(rec.lines[0]));
    }
}

struct KindCase {
    const char *text;
    int kind;
    int i;
    float f;
};

TEST(ParseTokens, KindsAndValues)
{
    // Digits and minus signs make an int, one dot more makes a float, and anything else is a
    // string. The value is read up to the first character that no longer fits: 1-2 gives 1, 3.2-1
    // gives 3.2 and a lone minus gives 0. An int also has a float value, but a float answers 0
    // when asked for an int, and 007 is decimal.
    const KindCase cases[] = {
        { "12", PARSE_INT, 12, 12.0f },
        { "007", PARSE_INT, 7, 7.0f },
        { "-", PARSE_INT, 0, 0.0f },
        { "1-2", PARSE_INT, 1, 1.0f },
        { "--", PARSE_INT, 0, 0.0f },
        { "-3.5", PARSE_FLOAT, 0, -3.5f },
        { ".", PARSE_FLOAT, 0, 0.0f },
        { "-.5", PARSE_FLOAT, 0, -0.5f },
        { "3.2-1", PARSE_FLOAT, 0, 3.2f },
        { "1.2.3", PARSE_STRING, 0, 0.0f },
        { "+5", PARSE_STRING, 0, 0.0f },
        { "1e5", PARSE_STRING, 0, 0.0f },
        { "a/b", PARSE_STRING, 0, 0.0f },
        { "99999999999", PARSE_INT, INT_MAX, (float)INT_MAX },   // clamped, not wrapped
        { "-99999999999", PARSE_INT, INT_MIN, (float)INT_MIN },
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.text);
        // The kind is asked twice, from the bare text without a read and then through a real line,
        // so that the two ways cannot drift apart. There the token stands at index 1, behind key.
        EXPECT_EQ(c.kind, parseTokenType(c.text));
        Recording rec;
        readText(std::string("key ") + c.text + "\n", &rec);
        ASSERT_EQ(1u, rec.lines.size());
        ASSERT_EQ(2u, rec.lines[0].tokens.size());
        const Token &t = rec.lines[0].tokens[1];
        EXPECT_EQ(c.kind, t.kind);
        EXPECT_EQ(c.i, t.i);
        EXPECT_FLOAT_EQ(c.f, t.f);
    }
}

TEST(ParseFile, EmptyAndCommentOnlyFilesGiveNoCallback)
{
    // The last text has a token after its empty quotes, but the quotes end the list before it.
    // That leaves a line of no tokens, which is skipped like a blank one while the read still
    // succeeds.
    for (const char *content : { "", "# one\n\n#two\n   \n\t\n", "\"\" x\n" }) {
        SCOPED_TRACE(content);
        Recording rec;
        EXPECT_EQ(1, readText(content, &rec));
        EXPECT_TRUE(rec.lines.empty());
    }
}

TEST(ParseFile, RefusedReadsCallNothing)
{
    std::string path = coreWriteFile("refused.txt", "a\n");
    std::string tooLong = coreFixtureDir() + "/" + std::string(1100, 'p');
    // Shared by the refused calls, so one look at it afterwards shows that none of them reached
    // the callback.
    Recording rec;
    EXPECT_EQ(0, parseFile(coreFixturePath("missing.txt").c_str(), "#", 1, recordLine, &rec));
    EXPECT_EQ(0, parseFile(nullptr, "#", 1, recordLine, &rec));
    EXPECT_EQ(0, parseFile(path.c_str(), "#", 1, nullptr, &rec));
    // A null list of comment characters is refused here because the count is 1; with a count of 0
    // it is accepted, as the next test shows.
    EXPECT_EQ(0, parseFile(path.c_str(), nullptr, 1, recordLine, &rec));
    EXPECT_EQ(0, parseFile(tooLong.c_str(), "#", 1, recordLine, &rec));
    EXPECT_EQ(0, parseFile(coreFixtureDir().c_str(), "#", 1, recordLine, &rec));
    EXPECT_TRUE(rec.lines.empty());
    EXPECT_EQ(nullptr, parseFileName());
    EXPECT_EQ(0, fileOpenCount());

    int handles[FILE_SLOTS];
    // parseFile takes its file from the same small table, so holding each slot leaves it nothing
    // to open.
    for (int &h : handles)
        h = fileOpen(path.c_str(), "rb");
    EXPECT_EQ(0, parseFile(path.c_str(), "#", 1, recordLine, &rec)) << "no free file slot";
    for (int h : handles)
        fileClose(h);
    EXPECT_TRUE(rec.lines.empty());
}

TEST(ParseFile, CommentCharacters)
{
    Recording none;
    EXPECT_EQ(1, readText("#a\n;b\n", &none, nullptr, 0));
    ASSERT_EQ(2u, none.lines.size());
    EXPECT_EQ("#a", none.lines[0].tokens[0].text);

    Recording two;
    EXPECT_EQ(1, readText("#a\n;b\nc\n", &two, ";#", 2));
    ASSERT_EQ(1u, two.lines.size());
    // The two skipped comment lines are counted, which keeps the number equal to the place in the
    // file.
    EXPECT_EQ(3, two.lines[0].number);
}

TEST(ParseFile, LineNumbersCountEveryRead)
{
    Recording rec;
    EXPECT_EQ(1, readText("# c1\n# c2\n\n# c4\ndata 1\r\n\nlast", &rec));
    ASSERT_EQ(2u, rec.lines.size());
    EXPECT_EQ(5, rec.lines[0].number);
    EXPECT_EQ(7, rec.lines[1].number);
    EXPECT_EQ(std::vector<std::string>{ "last" }, texts(rec.lines[1]));

    Recording tail;   // nothing of the longer line before it shows through
    EXPECT_EQ(1, readText("# a comment much longer than the last\nend", &tail));
    ASSERT_EQ(1u, tail.lines.size());
    EXPECT_EQ(2, tail.lines[0].number);
    EXPECT_EQ(std::vector<std::string>{ "end" }, texts(tail.lines[0]));
}

TEST(ParseFile, LongLinesArriveInPieces)
{
    // One read takes 1023 bytes: "start " and 1017 y, then the rest is a line of its own.
    std::string longLine = "start " + std::string(1017, 'y') + "rest of it";
    Recording rec;
    EXPECT_EQ(1, readText(longLine + "\nnext\n", &rec));
    ASSERT_EQ(3u, rec.lines.size());
    // The piece holds 1017 y, but a token keeps 255 of them and the rest is dropped. The second
    // piece then starts at "rest" and carries number 2, so next gets 3 although it is the second
    // line of the text.
    EXPECT_EQ((std::vector<std::string>{ "start", std::string(255, 'y') }), texts(rec.lines[0]));
    EXPECT_EQ((std::vector<std::string>{ "rest", "of", "it" }), texts(rec.lines[1]));
    EXPECT_EQ(2, rec.lines[1].number);
    EXPECT_EQ(3, rec.lines[2].number) << "later lines are one higher than their place";

    Recording exact;   // 1022 characters and the newline fit one read: no extra empty piece
    // 1022 characters and the newline make 1023 bytes, exactly one read. A further character would
    // push the newline into a piece of its own.
    EXPECT_EQ(1, readText(std::string(1022, 'e') + "\nnext\n", &exact));
    ASSERT_EQ(2u, exact.lines.size());
    EXPECT_EQ(2, exact.lines[1].number);
}

TEST(ParseFile, OverlongTokensAreCutAtTheSlot)
{
    std::string word(300, 'w');
    Recording rec;
    EXPECT_EQ(1, readText("a " + word + " b \"" + word + "\" 7\n", &rec));
    ASSERT_EQ(1u, rec.lines.size());
    // What exceeds 255 characters is skipped and does not start a new token, so b and 7 keep their
    // places after the long words. Bare and quoted words are cut alike.
    std::vector<std::string> expected{ "a", std::string(255, 'w'), "b", std::string(255, 'w'), "7" };
    EXPECT_EQ(expected, texts(rec.lines[0]));
    EXPECT_EQ(7, rec.lines[0].tokens[4].i);

    // the kind is that of the kept characters: what is cut off is never looked at
    Recording cut;
    // The first word loses its x and is left with 255 digits, an int too large that is clamped.
    // The second loses its closing dot, which would have been a second one and made it a string.
    EXPECT_EQ(1, readText(std::string(255, '1') + "x 2.5" + std::string(260, '5') + ".\n", &cut));
    ASSERT_EQ(1u, cut.lines.size());
    ASSERT_EQ(2u, cut.lines[0].tokens.size());
    EXPECT_EQ(PARSE_INT, cut.lines[0].tokens[0].kind);
    EXPECT_EQ(INT_MAX, cut.lines[0].tokens[0].i);
    EXPECT_EQ(PARSE_FLOAT, cut.lines[0].tokens[1].kind);
}

TEST(ParseFile, AtMost256TokensALine)
{
    std::string line;
    // 300 tokens of two characters come to 600 bytes and fit one read, so it is the token limit
    // that cuts here and not the length of the line. The last token kept has index 255 and
    // therefore the text 5.
    for (int i = 0; i < 300; i++)
        line += std::to_string(i % 10) + " ";
    Recording rec;
    readText(line + "\n", &rec);
    ASSERT_EQ(1u, rec.lines.size());
    ASSERT_EQ(256u, rec.lines[0].tokens.size());
    EXPECT_EQ(5, rec.lines[0].tokens[255].i);
}

TEST(ParseFile, StopEndsTheReadAfterTheCallback)
{
    Recording rec;
    rec.stopAt = 3;
    // A stopped read returns 0, the same value as a refused one, so a caller who needs to tell
    // them apart must remember that it asked for the stop.
    EXPECT_EQ(0, readText("a\nb\nc\nd\ne\n", &rec));
    EXPECT_EQ(3u, rec.lines.size());
    // Stopping early must still close the file and clear the current name.
    EXPECT_EQ(0, fileOpenCount());
    EXPECT_EQ(nullptr, parseFileName());
}

TEST(ParseFile, NameAndAccessorsDuringARead)
{
    std::string path = coreWriteFile("named.txt", "one 2\n");
    struct Seen {
        std::string name;
        // The start value -1 makes the check below fail if the callback is not called at all.
        int outOfRange = -1;
    } seen;
    // The lambda captures nothing, which is what lets it be passed as a plain function pointer;
    // its results travel through data.
    auto callback = [](void *data) -> int {
        Seen *s = (Seen *)data;
        // Copied during the read, because parseFileName gives null as soon as the read has ended.
        s->name = parseFileName();
        // The line has two tokens, so 2 is the first index past the end. The answers for -1, for 2
        // and for a null text are added up, and the sum is 0 when each refusal gives 0 or null.
        s->outOfRange = parseGetInt(-1) + parseGetInt(2) + (parseGetToken(2) != nullptr) +
                        (parseGetToken(-1) != nullptr) + parseIsInt(2) + parseTokenIs("one", 2) +
                        parseTokenIs(nullptr, 0) + (parseGetFloat(2) != 0.0f);
        return 0;
    };
    EXPECT_EQ(1, parseFile(path.c_str(), "#", 1, callback, &seen));
    EXPECT_EQ(path, seen.name) << "the path as the caller gave it";
    EXPECT_EQ(0, seen.outOfRange);
}

// The accessors may be called with no read going on and then give zero or null.
TEST(ParseFile, OutsideAReadNothingIsCurrent)
{
    EXPECT_EQ(0, parseNumTokens());
    EXPECT_EQ(nullptr, parseGetToken(0));
    EXPECT_EQ(0.0f, parseGetFloat(0));
    EXPECT_EQ(0, parseGetInt(0));
    EXPECT_EQ(0, parseTokenIs("a", 0));
    EXPECT_EQ(0, parseIsString(0));
    EXPECT_EQ(0, parseLineNumber());
    EXPECT_EQ(nullptr, parseFileName());
    // Nothing is checked after it: a stop without a read just has to return.
    parseStop();
}

namespace {

// Passed to both callbacks, so the outer and the inner read report into one place. The -1 would
// remain if no nested read took place.
struct Nest {
    std::string inner;
    std::vector<std::string> outerFirstTokens;
    int innerLines = 0;
    int currentAfterNested = -1;
};

int innerLine(void *data)
{
    ((Nest *)data)->innerLines++;
    return 0;
}

int outerLine(void *data)
{
    Nest *nest = (Nest *)data;
    // Must come before the nested read, since the tokens of this line cannot be asked for
    // afterwards.
    nest->outerFirstTokens.push_back(parseGetToken(0));
    if (parseTokenIs("include", 0)) {
        // Starts a second read from inside a callback. Both files are open meanwhile, so the
        // nesting uses up two slots of the file table.
        parseFile(nest->inner.c_str(), "#", 1, innerLine, nest);
        // Expected to be 0: for the rest of this callback the outer line is not current again. The
        // outer read itself goes on afterwards and sets up its next line as usual.
        nest->currentAfterNested = parseNumTokens();
    }
    return 0;
}

}  // namespace

TEST(ParseFile, NestedReadsRestoreTheOuterReader)
{
    Nest nest;
    nest.inner = coreWriteFile("inner.txt", "x\ny\n");
    std::string outer = coreWriteFile("outer.txt", "first\ninclude it\nlast one\n");
    // The outer callback sees first, then include, which runs through the two inner lines, and
    // then last. That third entry proves that the outer position and tokens survive the nested
    // read.
    EXPECT_EQ(1, parseFile(outer.c_str(), "#", 1, outerLine, &nest));
    EXPECT_EQ((std::vector<std::string>{ "first", "include", "last" }), nest.outerFirstTokens);
    EXPECT_EQ(2, nest.innerLines);
    EXPECT_EQ(0, nest.currentAfterNested) << "a nested read leaves none current";
    EXPECT_EQ(0, fileOpenCount());
}
