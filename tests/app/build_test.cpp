// build_test.cpp -- placing a part: axis sizing, random displacement, drag steps and snapping, navigation
#include "app/build.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/axis.h"
#include "app/frame.h"
#include "app/groupbar.h"
#include "app/kitdata.h"
#include "app/sound.h"
#include "app/startup.h"
#include "app/state.h"
#include "app_fixture.h"
#include "platform/rand.h"
#include "platform/sound.h"
#include "scene/scene.h"
#include "tests/support/egl_context.h"
#include "tests/support/in_child.h"
#include "toolkit/glui.h"

// Tests how parts are taken up, dragged, snapped and navigated to, on a small kit of box models
// and silent sounds written to a fixture folder. The suite writes the files and sets up the scene
// once; each test then starts from default state, an emptied scene, a new eight-node tree and a
// reseeded random sequence. The tests call the program's functions directly and read back the
// shared application state and the model transforms. The sound files differ in length, so the
// length of the last sound started tells which one was chosen. Table-driven tests put back by hand
// the state that the previous case changed.
static unsigned int soundNow = 0;   // the player's clock: every sound is over by the next play

// Time moves on only when the clock is read, so no test has to wait for a sound to end.
static unsigned int soundClock()
{
    soundNow += 100000;
    return soundNow;
}

// Writes the low byte first, as WAV headers need: 1000 in 4 bytes becomes E8 03 00 00.
static void put(std::string *s, unsigned v, int bytes)
{
    for (int i = 0; i < bytes; i++)
        *s += (char)((v >> (8 * i)) & 0xFF);
}

// Mono 16-bit PCM at 1000 frames a second, ms frames long: the length names the sound.
static std::string wavOfMs(int ms)
{
    std::string wav = "RIFF";
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of the fmt chunk and 8 of the data
    // chunk's header make 36, plus 2 bytes a sample. A sound of 11 ms has 22 data bytes and the
    // size 58.
    put(&wav, (unsigned)(36 + 2 * ms), 4);
    wav += "WAVEfmt ";
    put(&wav, 16, 4);
    put(&wav, 1, 2);
    put(&wav, 1, 2);
    // At 1000 frames a second a frame lasts 1 ms, so the frame count is the length in ms. The 2000
    // that follows is the byte rate and has to agree with it: 1000 frames of 2 bytes.
    put(&wav, 1000, 4);
    put(&wav, 2000, 4);
    put(&wav, 2, 2);
    put(&wav, 16, 2);
    wav += "data";
    put(&wav, (unsigned)(2 * ms), 4);
    return wav + std::string((size_t)(2 * ms), '\0');
}

// The lengths must differ from one another and from 0, which lastSoundMs gives when no sound has
// started.
enum { MS_SELECT = 11, MS_MOVED = 12, MS_DONE = 13, MS_INPLACE = 14 };

// A model of eight corner points: a box of size edge centred on (cx, cy, cz).
static void writeBoxModel(const std::string &id, float edge, float cx, float cy, float cz,
                          const std::string &folder = "build_kit/tavo/")
{
    std::string text = "points\n";
    float h = edge / 2.0f;
    int n = 1;
    // Bits 0, 1 and 2 of i choose the side in x, y and z. With edge 220 about (10, 20, 30), i = 5
    // gives the corner (120, -90, 140), written as point 6.
    for (int i = 0; i < 8; i++) {
        char line[128];
        snprintf(line, sizeof line, "%d %g %g %g\n", n++, cx + (i & 1 ? h : -h),
                 cy + (i & 2 ? h : -h), cz + (i & 4 ? h : -h));
        text += line;
    }
    appWriteFixture((folder + id + ".mod").c_str(), text);
}

// The last number is the count of children, which the tree text expects on the lines straight
// after this one.
static std::string nodeLine(const char *id, int children)
{
    return std::string("{ {") + id + "} " + id + " 0 0 0 0 0 0 0 0 0 0 0 0 " +
           std::to_string(children) + " }\n";
}

// The Windows rand sequence from state 1, independent of the program's.
struct Lcg {
    // The state wraps at 32 bits by unsigned arithmetic, and bits 16 to 30 are the value given, 0
    // to 32767. From state 1 the first step makes 2745024, which gives 41.
    unsigned state = 1;
    int next()
    {
        state = state * 214013u + 2531011u;
        return (int)((state >> 16) & 0x7FFF);
    }
};

class AppBuild : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        kit = appMakeFixtureFolder("build_kit");
        appMakeFixtureFolder("build_kit/tavo");
        appMakeFixtureFolder("build_kit/audio");
        appWriteFixtureBytes("build_kit/audio/select.wav", wavOfMs(MS_SELECT));
        appWriteFixtureBytes("build_kit/audio/moved.wav", wavOfMs(MS_MOVED));
        appWriteFixtureBytes("build_kit/audio/done.wav", wavOfMs(MS_DONE));
        appWriteFixtureBytes("build_kit/audio/inplace.wav", wavOfMs(MS_INPLACE));
        writeBoxModel("axis", 200.0f, 0.0f, 0.0f, 0.0f);
        const char *parts[] = {"top", "grp", "p1", "p2", "leaf", "big"};
        for (const char *id : parts) {
            // The centre is off the origin and different on each axis, so a test that reads a view
            // centre or a translation notices swapped axes or a centre left out. The l_ copy is
            // the stand-by model shown for a child not yet placed.
            writeBoxModel(id, 220.0f, 10.0f, 20.0f, 30.0f);
            writeBoxModel(std::string("l_") + id, 220.0f, 10.0f, 20.0f, 30.0f);
        }
        writeBoxModel("half", 100.0f, 10.0f, 20.0f, 30.0f);
        writeBoxModel("tiny", 20.0f, 10.0f, 20.0f, 30.0f);
        sceneInit(&appGetState()->scene);   // once: the context's tables live to the end
        // a drag reads the GL model-view to find the axis on screen
        haveGL = testOffscreenContext(64, 64);
    }

    void SetUp() override
    {
        AppState *s = appGetState();
        // The scene context is made once for the suite, so it is carried round the reset to
        // defaults and then emptied. Without this a test would go on with a context that sceneInit
        // had not prepared.
        SceneContext keep = s->scene;
        appSetDefaults();
        s->scene = keep;
        sceneReset(&s->scene, 1);
        s->appFolder = kit.c_str();
        s->modelFolder = kit.c_str();
        s->uiFolder = "ui";
        s->splash = nullptr;
        // Depth-first order: top takes five children, of which grp takes the next two lines, p1
        // and p2, before leaf, big, half and tiny follow as top's own. Adding a line means
        // changing its parent's count as well.
        s->root = appReadTreeText(nodeLine("top", 5) + nodeLine("grp", 2) + nodeLine("p1", 0) +
                                  nodeLine("p2", 0) + nodeLine("leaf", 0) + nodeLine("big", 0) +
                                  nodeLine("half", 0) + nodeLine("tiny", 0));
        appSetLoadQueue(nullptr);
        appForgetLastGroup();
        platSrand(1);
        // No such device exists, so nothing is heard, but the tests still rely on the player to
        // report the sounds it started and their lengths.
        platSoundSetDevice("plindar_no_such_device");
        platSoundSetClock(soundClock);
        platSoundReset();
        appReleaseSoundCache();
    }

    void TearDown() override
    {
        AppState *s = appGetState();
        sceneReset(&s->scene, 1);
        gluiDeleteAllPanels();
        // The load queue and the remembered group refer to nodes of the tree, so they are cleared
        // before the tree is freed.
        appSetLoadQueue(nullptr);
        appForgetLastGroup();
        appFreePartTree(s->root);
        s->root = nullptr;
        appReleaseSoundCache();
        platSoundShutdown();
        platSoundSetClock(nullptr);
        platSoundSetDevice(nullptr);
    }

    static AppPart *part(const char *id) { return appFindPart(appGetState(), id); }
    // Callers use the result without checking it, so the id must belong to a model that is loaded
    // at that moment.
    static SceneTransform *transformOf(int id)
    {
        SceneContext *scene = &appGetState()->scene;
        return sceneTransformFor(scene, sceneFindModel(scene, id));
    }
    // Gives 0 when no sound has started, which matches none of the test sounds.
    static unsigned lastSoundMs()
    {
        PlatSoundStatus st;
        platSoundGetStatus(&st);
        return st.startedCount ? st.lastLengthMs : 0;
    }
    static std::string kit;
    static bool haveGL;
};

std::string AppBuild::kit;
bool AppBuild::haveGL = false;

// Swapped bounds must give the same range, from the lower to the higher. After seed 1 the first
// draw is 41, so the first result is -5 + 10 x 41 / 32767, about -4.987.
TEST_F(AppBuild, RandomBetweenTakesEitherOrderAndFollowsTheSequence)
{
    Lcg lcg;
    float n = (float)lcg.next();
    EXPECT_FLOAT_EQ(-5.0f + 10.0f * (n / 32767.0f), appRandomBetween(5.0f, -5.0f));
    n = (float)lcg.next();
    EXPECT_FLOAT_EQ(-5.0f + 10.0f * (n / 32767.0f), appRandomBetween(-5.0f, 5.0f));
    EXPECT_EQ(3.0f, appRandomBetween(3.0f, 3.0f));
}

// The arrow distance follows the scale: the axis box reaches 100 units from its centre, so d is
// 1.2 x 100 x r. For half that is 120 x 0.625 = 75.
struct PlacementCase {
    const char *id;
    int         difficulty;
    float       r;    // the axis model's scale
    float       d;    // arrow distance
};

static const PlacementCase kPlacements[] = {
    {"big", 3, 1.0f, 120.0f},      // axis no larger than the part keeps its size
    {"half", 3, 0.625f, 75.0f},    // axis twice the part: 0.5 x 1.25
    {"tiny", 2, 0.3125f, 37.5f},   // ten times: 0.1 raised to 0.25, then x 1.25
    {"big", 1, 1.0f, 120.0f},
    {"big", 0, 1.0f, 120.0f},      // nothing displaced: in place at once
};

TEST_F(AppBuild, PlacementSizesTheAxisModelAndDisplacesAlongDifficultyAxes)
{
    AppState *s = appGetState();
    for (const PlacementCase &c : kPlacements) {
        SCOPED_TRACE(std::string(c.id) + " at difficulty " + std::to_string(c.difficulty));
        sceneReset(&s->scene, 1);
        s->axisModel = 0;
        s->currentPart = nullptr;
        s->difficulty = c.difficulty;
        // Seeded again for each case, because the expected values below come from an Lcg that also
        // starts at state 1.
        platSrand(1);
        AppPart *node = part(c.id);
        appLoadPartForPlacement(node);

        ASSERT_GT(s->axisModel, 0);
        ASSERT_GT(s->partModel, 0);
        EXPECT_LT(s->axisModel, s->partModel);   // the axis model is loaded first
        SceneTransform *axis = transformOf(s->axisModel);
        EXPECT_FLOAT_EQ(c.r, axis->scale[0]);
        EXPECT_FLOAT_EQ(c.r, axis->scale[2]);
        EXPECT_EQ(0, axis->lit);
        EXPECT_FLOAT_EQ(c.d, s->arrowDistance);
        EXPECT_FLOAT_EQ(10.0f, s->viewCenter[0]);
        EXPECT_FLOAT_EQ(20.0f, s->viewCenter[1]);
        EXPECT_FLOAT_EQ(30.0f, s->viewCenter[2]);

        Lcg lcg;
        // A displaced axis lands within 0.7 of the arrow distance on either side. For d = 120 that
        // is -84 to 84, and the first draw, 41, gives about -83.79.
        float w = 0.7f * c.d;
        const float centre[3] = {10.0f, 20.0f, 30.0f};
        for (int k = 0; k < 3; k++) {
            float expected = 0.0f;
            // A number is drawn only for a displaced axis, in the order x, y, z. Drawing one for
            // an axis that stays in place would shift the sequence.
            if (k < c.difficulty)
                expected = -w + (w - -w) * ((float)lcg.next() / 32767.0f);
            EXPECT_FLOAT_EQ(expected, node->randomOffset[k]) << "axis " << k;
            EXPECT_EQ(k < c.difficulty ? 0 : 1, s->inPlace[k]) << "axis " << k;
            EXPECT_FLOAT_EQ(expected, s->partOffset[k]) << "axis " << k;
            EXPECT_FLOAT_EQ(expected, transformOf(s->partModel)->translation[k]);
            // The part's points already include its centre, so its translation is the bare
            // displacement. The axis model is built about the origin and needs the part's centre
            // added to stand on it.
            EXPECT_FLOAT_EQ(centre[k] + expected, axis->translation[k]);
        }
        EXPECT_EQ(1, s->placing);
        EXPECT_EQ(node, s->currentPart);
    }
}

// Three requests that must be refused, the root, null and the part already current, are made in a
// row. The checks at the end show that none of them loaded a model or began placing.
TEST_F(AppBuild, PlacementLeavesTheRootAndTheCurrentPartAlone)
{
    AppState *s = appGetState();
    appLoadPartForPlacement(s->root);
    appLoadPartForPlacement(nullptr);
    s->currentPart = part("leaf");
    appLoadPartForPlacement(part("leaf"));
    EXPECT_EQ(0, s->axisModel);
    EXPECT_EQ(0, s->partModel);
    EXPECT_EQ(0, s->placing);
}

struct MoveCase {
    const char *label;
    float       d;          // arrow distance: e = d / 100, steps limited to 5 e
    float       offset;     // x offset before
    float       delta;
    float       after;      // x offset after
    int         inPlace;    // x in place after
    unsigned    soundMs;
};

// With d = 100, e is 1 and a step is at most 5. From 3, a step of -2.5 ends at 0.5, inside e, and
// snaps, while -2 ends at exactly 1 and stays. A step of -4.5 ends at -1.5, outside e, but has
// crossed the place, so it snaps too. Starting at 0 does not count as crossing, or a part could
// not be moved out.
static const MoveCase kMoves[] = {
    {"a long step is limited to 5 e", 100.0f, 10.0f, -100.0f, 5.0f, 0, MS_MOVED},
    {"limited the other way", 100.0f, -10.0f, 100.0f, -5.0f, 0, MS_MOVED},
    {"within e snaps exactly", 100.0f, 3.0f, -2.5f, 0.0f, 1, MS_INPLACE},
    {"snaps from below", 100.0f, -3.0f, 2.5f, 0.0f, 1, MS_INPLACE},
    {"ending exactly at e does not snap", 100.0f, 3.0f, -2.0f, 1.0f, 0, MS_MOVED},
    {"moving out of place", 100.0f, 0.0f, 3.0f, 3.0f, 0, MS_MOVED},
    {"a negative distance still snaps", -100.0f, 3.0f, -2.5f, 0.0f, 1, MS_INPLACE},
    {"passing over the place snaps", 100.0f, 3.0f, -4.5f, 0.0f, 1, MS_INPLACE},
    {"passing over it from below", 100.0f, -2.0f, 4.0f, 0.0f, 1, MS_INPLACE},
    {"a limited step that passes over snaps", 100.0f, 3.0f, -50.0f, 0.0f, 1, MS_INPLACE},
    {"stopping short of the place does not", 100.0f, 6.0f, -4.5f, 1.5f, 0, MS_MOVED},
};

TEST_F(AppBuild, DragStepsAreLimitedAndSnapIntoPlace)
{
    AppState *s = appGetState();
    s->partModel = sceneLoadModel(&s->scene, (kit + "/tavo/big.mod").c_str(), kit.c_str());
    s->axisModel = sceneLoadModel(&s->scene, (kit + "/tavo/axis.mod").c_str(), kit.c_str());
    ASSERT_GT(s->partModel, 0);
    ASSERT_GT(s->axisModel, 0);
    for (const MoveCase &c : kMoves) {
        SCOPED_TRACE(c.label);
        s->arrowDistance = c.d;
        s->partOffset[0] = c.offset;
        s->partOffset[1] = 7.0f;
        s->inPlace[0] = 0;
        s->inPlace[1] = 0;   // another axis out: no glue
        s->inPlace[2] = 1;
        // The offsets are set by hand without moving the models, whose translations carry over
        // from case to case. So the change made by the step is compared, not the position.
        float partBefore = transformOf(s->partModel)->translation[0];
        float axisBefore = transformOf(s->axisModel)->translation[0];
        appMovePart(s->partModel, c.delta, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ(c.after, s->partOffset[0]);
        EXPECT_EQ(c.inPlace, s->inPlace[0]);
        EXPECT_EQ(0, s->inPlace[1]);
        EXPECT_EQ(1, s->inPlace[2]);   // a zero delta leaves its axis alone
        EXPECT_EQ(7.0f, s->partOffset[1]);
        EXPECT_EQ(c.soundMs, lastSoundMs());
        // The models move by the change in offset, not by the delta asked for: a snap from 3 with
        // delta -2.5 has to move them the full -3.
        float moved = c.after - c.offset;
        EXPECT_FLOAT_EQ(partBefore + moved, transformOf(s->partModel)->translation[0]);
        EXPECT_FLOAT_EQ(axisBefore + moved, transformOf(s->axisModel)->translation[0]);
    }
}

// A GL model-view under which model axis k points along the window's x (a turn that
// takes the axes round: k to eye x, k + 1 to eye y, k + 2 to eye z).
static void lookAlongAxis(int k)
{
    GLfloat m[16] = {0.0f};
    // GL matrices are stored by column, so column j says where model axis j goes, and the second
    // index is the eye row. For k = 1, axis 1 goes to row 0, axis 2 to row 1 and axis 0 to row 2.
    for (int j = 0; j < 3; j++)
        m[4 * j + (j - k + 3) % 3] = 1.0f;
    m[15] = 1.0f;
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(m);
}

// Displaces the part and its axis model along axis k, as the take-up does.
static void displace(int k, float by)
{
    AppState *s = appGetState();
    float d[3] = {0.0f, 0.0f, 0.0f};
    d[k] = by;
    // Both models, the offset and the flag have to change together. If the offset moved alone, a
    // snap would bring it to 0 and leave the models away from their place.
    appMoveModelBy(s->partModel, d[0], d[1], d[2]);
    appMoveModelBy(s->axisModel, d[0], d[1], d[2]);
    s->partOffset[k] += by;
    s->inPlace[k] = 0;
}

// Calls the handler directly, so no frame runs between two events unless a test asks for one.
static void sendEvent(int kind, int x, int y, int button)
{
    GluiEvent e = {kind, x, y, 0, 0.0f, button};
    appOnEvent(e);
}

struct BurstCase {
    int   difficulty;
    int   axis;
    float side;    // the part starts on this side of its place
    int   frame;   // 1: a frame passes before the second button is pressed
};

static const BurstCase kBursts[] = {
    {1, 0, 1.0f, 0}, {1, 0, -1.0f, 1}, {2, 0, 1.0f, 1}, {2, 1, -1.0f, 0}, {2, 1, 1.0f, 1},
    {3, 0, -1.0f, 0}, {3, 1, 1.0f, 1}, {3, 2, 1.0f, 0}, {3, 2, -1.0f, 1},
};

// The first axis after k that is out of place, as the frame passes on to it; -1 none.
static int nextAxisOut(int k)
{
    for (int j = 1; j <= 3; j++) {
        if (!appGetState()->inPlace[(k + j) % 3])
            return (k + j) % 3;
    }
    return -1;
}

// A mouse sends several motion events between two frames: those after the snap were
// made before the user could see it and must not carry the part out again. A second
// button pressed in that drag does not end it, with or without a frame in between:
// only the release that leaves no button held does.
TEST_F(AppBuild, MotionAfterASnapInTheSameDragMovesNothing)
{
    ASSERT_TRUE(haveGL);
    AppState *s = appGetState();
    gluiResetView();   // zoom 1.2: 1.8 units a pixel
    const float centre[3] = {10.0f, 20.0f, 30.0f};
    for (const BurstCase &c : kBursts) {
        int k = c.axis;
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + ", axis " +
                     std::to_string(k) + (c.side > 0.0f ? ", from above" : ", from below") +
                     (c.frame ? ", a frame before the second button" : ", no frame"));
        sceneReset(&s->scene, 1);
        s->axisModel = 0;
        s->currentPart = nullptr;
        s->difficulty = c.difficulty;
        platSrand(1);
        appLoadPartForPlacement(part("big"));   // d = 120: e = 1.2, steps of at most 6
        ASSERT_EQ(0, s->inPlace[k]);
        if ((s->partOffset[k] > 0.0f) != (c.side > 0.0f))
            displace(k, -2.0f * s->partOffset[k]);
        if (fabsf(s->partOffset[k]) < 20.0f)
            displace(k, 20.0f * c.side);
        int other = (k + 1) % 3;   // an axis still out: no glue
        if (s->inPlace[other])
            displace(other, 25.0f);
        s->dragMode = APP_DRAG_MOVE_X + k;
        s->savedDragMode = 0;

        lookAlongAxis(k);
        float unit = gluiGetZoom() * 1.5f;   // part units a pixel
        int pixels = unit < 4.0f ? (int)(4.0f / unit) : 1;
        float step = fminf(pixels * unit, 6.0f);
        int toPlace = (int)ceilf(fabsf(s->partOffset[k]) / step);
        int dir = c.side > 0.0f ? -pixels : pixels;
        int x = 500, y = 400;
        sendEvent(GLUI_EVENT_BUTTON, x, y, 1);
        for (int i = 0; i < 2 * toPlace + 10; i++) {   // well past the place, no frame
            x += dir;
            sendEvent(GLUI_EVENT_DRAG, x, y, 1);
        }
        EXPECT_EQ(1, s->inPlace[k]);
        EXPECT_EQ(0.0f, s->partOffset[k]);
        EXPECT_NEAR(0.0f, transformOf(s->partModel)->translation[k], 1e-4f);
        EXPECT_NEAR(centre[k], transformOf(s->axisModel)->translation[k], 1e-4f);
        EXPECT_EQ((unsigned)MS_INPLACE, lastSoundMs());

        // the right button too, the pointer still moving: on past the axis that snapped,
        // or, after a frame, along the next axis that the frame brought up (away from its
        // place: a move there could not glue)
        int next = nextAxisOut(k);
        ASSERT_GE(next, 0);
        int push = dir;
        if (c.frame) {
            appAdvanceMoveMode();
            ASSERT_EQ(APP_DRAG_MOVE_X + next, s->dragMode);
            lookAlongAxis(next);
            push = s->partOffset[next] > 0.0f ? pixels : -pixels;
        }
        float nextBefore = s->partOffset[next];
        sendEvent(GLUI_EVENT_BUTTON, x, y, 3);
        for (int i = 0; i < 5; i++) {
            x += push;
            sendEvent(GLUI_EVENT_DRAG, x, y, 3);
        }
        EXPECT_EQ(1, s->inPlace[k]);
        EXPECT_EQ(0.0f, s->partOffset[k]);
        EXPECT_EQ(nextBefore, s->partOffset[next]);
        sendEvent(GLUI_EVENT_BUTTON, x, y, 0);
        sendEvent(GLUI_EVENT_BUTTON, x, y, 0);   // the last button up: the drag ends

        // the frame brings up the next axis out of place, and the next drag moves it
        appAdvanceMoveMode();
        ASSERT_EQ(APP_DRAG_MOVE_X + next, s->dragMode);
        lookAlongAxis(next);
        sendEvent(GLUI_EVENT_BUTTON, x, y, 1);
        sendEvent(GLUI_EVENT_DRAG, x + pixels, y, 1);
        sendEvent(GLUI_EVENT_BUTTON, x + pixels, y, 0);
        EXPECT_NE(nextBefore, s->partOffset[next]);
        EXPECT_EQ(1, s->inPlace[k]);
        EXPECT_EQ(0.0f, s->partOffset[k]);
    }
    glLoadIdentity();
}

TEST_F(AppBuild, ModelIdZeroMovesNothing)
{
    AppState *s = appGetState();
    int id = sceneLoadModel(&s->scene, (kit + "/tavo/big.mod").c_str(), kit.c_str());
    // With a model selected, a move for id 0 that fell back on the selection would show in its
    // translation. The two moves after it must add up, 3 + 3 = 6 in z.
    sceneSelect(&s->scene, id);
    appMoveModelBy(0, 5.0f, 5.0f, 5.0f);
    EXPECT_EQ(0.0f, transformOf(id)->translation[0]);
    appMoveModelBy(id, 1.0f, 2.0f, 3.0f);
    appMoveModelBy(id, 1.0f, 2.0f, 3.0f);
    EXPECT_FLOAT_EQ(6.0f, transformOf(id)->translation[2]);
}

// An id that is not loaded gives an empty name, so a comparison fails with a message instead of
// reading through null.
static std::string baseNameOf(int id)
{
    Model *m = sceneFindModel(&appGetState()->scene, id);
    return m ? m->baseName : "";
}

TEST_F(AppBuild, AGroupLoadsOneChildPerFrameThenItsPendingBar)
{
    AppState *s = appGetState();
    // One child placed and one not makes the same group load both kinds of model, p2's own and
    // p1's stand-by.
    part("p2")->placed = 1;
    s->currentGroup = s->root;
    s->pendingBar = APP_BAR_GROUP;
    s->pendingGroup = part("grp");
    appNavigateTo(part("grp"), 1);
    EXPECT_EQ(1, s->loading);
    EXPECT_EQ(part("p1"), appLoadQueueHead());
    EXPECT_EQ(nullptr, sceneFindModel(&s->scene, 1));   // the scene was emptied

    // A null target stands for a frame that goes on with the queue. Two children take two such
    // calls, and the bar comes on a third, when the queue is found empty.
    appNavigateTo(nullptr, 1);
    EXPECT_EQ("l_p1", baseNameOf(part("p1")->loadedModel));   // not placed: stand-by model
    EXPECT_EQ(0, part("p2")->loadedModel);
    appNavigateTo(nullptr, 1);
    EXPECT_EQ("p2", baseNameOf(part("p2")->loadedModel));     // placed: its own model
    EXPECT_FLOAT_EQ(20.0f, s->viewCenter[1]);
    EXPECT_EQ(1, s->loading);
    EXPECT_EQ(nullptr, gluiFindPanel("bottom"));

    appNavigateTo(nullptr, 1);   // queue empty: the pending bar
    EXPECT_EQ(0, s->loading);
    EXPECT_EQ(APP_BAR_NONE, s->pendingBar);
    EXPECT_NE(nullptr, gluiFindPanelElement("p1", "bottom"));
    appNavigateTo(nullptr, 1);   // nothing more to do
    EXPECT_EQ(0, s->loading);
}

struct NavigateCase {
    const char *label;
    const char *target;
    int         mode;
    const char *currentGroup;
    int         groupPath;   // 1: children queued; 0: the node itself taken up
};

static const NavigateCase kNavigations[] = {
    {"finished sub-assembly is placed as a part", "grp", APP_MODE_BUILD, "top", 0},
    {"current group reloads even when finished", "grp", APP_MODE_BUILD, "grp", 1},
    {"the root always reloads", "top", APP_MODE_BUILD, "grp", 1},
    {"a leaf is taken up", "leaf", APP_MODE_BUILD, "top", 0},
    {"play mode takes up a finished group", "grp", APP_MODE_PLAY, "grp", 0},
};

TEST_F(AppBuild, NavigationShowsAGroupOrTakesUpAPart)
{
    AppState *s = appGetState();
    // With every child of the root and of grp placed, grp counts as finished. What decides between
    // reloading it and taking it up is then the mode and whether it is the current group.
    for (AppPart *c = s->root->firstChild; c; c = c->nextSibling)
        c->placed = 1;
    part("p1")->placed = 1;
    part("p2")->placed = 1;
    for (const NavigateCase &c : kNavigations) {
        SCOPED_TRACE(c.label);
        sceneReset(&s->scene, 1);
        appSetLoadQueue(nullptr);
        s->mode = c.mode;
        s->loading = 0;
        s->placing = 0;
        s->currentPart = nullptr;
        s->currentGroup = part(c.currentGroup);
        s->axisModel = sceneLoadModel(&s->scene, (kit + "/tavo/axis.mod").c_str(), kit.c_str());
        // Kept aside because taking up a part puts a newly loaded axis model in the state field.
        int oldAxis = s->axisModel;
        appNavigateTo(part(c.target), 1);
        EXPECT_EQ(nullptr, sceneFindModel(&s->scene, oldAxis));   // the axis model went
        EXPECT_EQ(c.groupPath, s->loading);
        EXPECT_EQ(c.groupPath ? part(c.target)->firstChild : nullptr, appLoadQueueHead());
        EXPECT_EQ(c.groupPath ? 0 : 1, s->placing);
        EXPECT_EQ(c.groupPath ? nullptr : part(c.target), s->currentPart);
    }
}

TEST_F(AppBuild, PaintModeShowsTheLeafAloneWithoutPlacing)
{
    AppState *s = appGetState();
    s->mode = APP_MODE_PAINT;
    // Gives the scene something to lose: this is model 1 after the reset, so finding nothing under
    // that id later shows that it was removed before the leaf was loaded.
    sceneLoadModel(&s->scene, (kit + "/tavo/l_p1.mod").c_str(), kit.c_str());
    appNavigateTo(part("leaf"), 1);
    EXPECT_EQ(0, s->placing);
    EXPECT_EQ(0, s->axisModel);
    EXPECT_EQ("leaf", baseNameOf(s->partModel));
    EXPECT_EQ(part("leaf"), s->currentPart);
    EXPECT_EQ(nullptr, sceneFindModel(&s->scene, 1));   // the scene was emptied first
    EXPECT_EQ(0.0f, transformOf(s->partModel)->translation[0]);
}

TEST_F(AppBuild, GoingHomeQueuesTheRootsChildren)
{
    AppState *s = appGetState();
    // Starts from a part half placed, so the checks show that going home abandons the placing as
    // well as queuing the children.
    s->currentPart = part("leaf");
    s->placing = 1;
    appGoHome();
    EXPECT_EQ(s->root, s->currentPart);
    EXPECT_EQ(s->root, s->currentGroup);
    EXPECT_EQ(APP_BAR_GROUP, s->pendingBar);
    EXPECT_EQ(s->root, s->pendingGroup);
    EXPECT_EQ(0, s->placing);
    EXPECT_EQ(1, s->loading);
    EXPECT_EQ(part("grp"), appLoadQueueHead());
}

struct RefusedPathCase {
    const char *label;
    const char *id;
    int         placed;
    int         mode;     // 0: a child's model in a group; else the mode taking the part up
};

// Children of a group and parts taken up are loaded through different calls, so both are tried,
// the first with and without the stand-by prefix and the second in two modes.
static const RefusedPathCase kRefusedPaths[] = {
    {"a stand-by model", "p1", 0, 0},
    {"a placed child's own model", "p2", 1, 0},
    {"a part taken up for placing", "leaf", 0, APP_MODE_BUILD},
    {"a part shown in paint mode", "leaf", 0, APP_MODE_PAINT},
};

// A kit folder too long for a path is refused as a whole: the bare file name the
// format would leave must not be found in the working directory instead.
TEST_F(AppBuild, ARefusedKitPathLoadsNothingFromTheWorkingDirectory)
{
    AppState *s = appGetState();
    std::string here = appMakeFixtureFolder("build_cwd");
    // These two files are the bait. If a refused path were cut down to its file name, with or
    // without the id, one of them would load from the working directory.
    writeBoxModel("p1", 220.0f, 0.0f, 0.0f, 0.0f, "build_cwd/");   // "" + "p1" + ".mod"
    writeBoxModel("", 220.0f, 0.0f, 0.0f, 0.0f, "build_cwd/");     // "" + ".mod"
    char before[4096];
    // The working directory belongs to the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    ASSERT_NE(nullptr, getcwd(before, sizeof before));
    ASSERT_EQ(0, chdir(here.c_str()));
    std::string longFolder(1100, 'x');
    s->modelFolder = longFolder.c_str();
    for (const RefusedPathCase &c : kRefusedPaths) {
        SCOPED_TRACE(c.label);
        sceneReset(&s->scene, 1);
        s->axisModel = s->partModel = 0;
        s->currentPart = nullptr;
        AppPart *node = part(c.id);
        node->placed = c.placed;
        node->loadedModel = 0;
        if (c.mode == 0) {
            appLoadChildModel(node);
            EXPECT_EQ(0, node->loadedModel);
        } else {
            s->mode = c.mode;
            appLoadPartForPlacement(node);
            EXPECT_EQ(0, s->partModel);
        }
        // The reset starts the ids again at 1, so nothing under id 1 means no model was loaded at
        // all, not even one that the state fails to record.
        EXPECT_EQ(nullptr, sceneFindModel(&s->scene, 1));
    }
    s->modelFolder = kit.c_str();
    EXPECT_EQ(0, chdir(before));
}

struct AxisCase {
    const char *label;
    const char *folder;     // kit root in the fixture folder
    int         axis;       // 0: no axis.mod; 1: box -200..0 in x (flat); 2: the usable one
    int         usable;
    float       d;
};

// Without a usable axis model the distance comes from the part: half of its 220 edge is 110, and
// 1.2 x 110 is 132. It differs from 120, so the test can tell which source was used.
static const AxisCase kAxisCases[] = {
    {"a usable axis model", "build_axis_ok", 2, 1, 120.0f},     // 1.2 x 100
    {"a flat axis model", "build_axis_flat", 1, 0, 132.0f},     // 1.2 x 220 / 2
    {"no axis model", "build_axis_none", 0, 0, 132.0f},
};

TEST_F(AppBuild, AnAxisModelMissingOrFlatIsSaidAndTheArrowsStandByThePart)
{
    AppState *s = appGetState();
    for (const AxisCase &c : kAxisCases) {
        SCOPED_TRACE(c.label);
        std::string root = appMakeFixtureFolder(c.folder);
        std::string tavo = std::string(c.folder) + "/tavo/";
        appMakeFixtureFolder(tavo.c_str());
        writeBoxModel("leaf", 220.0f, 10.0f, 20.0f, 30.0f, tavo);
        // The flat model has the same edge of 200 but is shifted to end at 0, so it has no extent
        // on the positive side of x.
        if (c.axis)
            writeBoxModel("axis", 200.0f, c.axis == 1 ? -100.0f : 0.0f, 0.0f, 0.0f, tavo);
        s->modelFolder = root.c_str();
        testing::internal::CaptureStdout();
        EXPECT_EQ(c.usable, appCheckAxisModel());
        std::string out = testing::internal::GetCapturedStdout();
        // A usable model must print nothing, and an unusable one exactly this line with the full
        // path.
        EXPECT_EQ(c.usable ? "" : "axis model missing or flat: " + root + "/tavo/axis.mod\n", out);

        sceneReset(&s->scene, 1);
        s->axisModel = 0;
        s->currentPart = nullptr;
        s->difficulty = 2;   // y stays out: no glue
        appLoadPartForPlacement(part("leaf"));
        EXPECT_FLOAT_EQ(c.d, s->arrowDistance);
        EXPECT_FLOAT_EQ(part("leaf")->randomOffset[0], s->partOffset[0]);
        // steps back along x, each at most 5 e, until it snaps
        for (int i = 0; i < 100 && !s->inPlace[0]; i++)
            appMovePart(s->partModel, -s->partOffset[0], 0.0f, 0.0f);
        // At d = 132 a step is at most 6.6 and the offset at most 92.4, so about 14 steps are
        // enough and the loop's 100 is a guard against a part that does not move.
        EXPECT_EQ(1, s->inPlace[0]);
        EXPECT_EQ(0.0f, s->partOffset[0]);
        s->modelFolder = kit.c_str();
    }
}

// A part's texture that is no file, a FIFO too, fails its model as a missing one does,
// with the reader's message, wherever the part is opened; a FIFO never holds the
// opening up (each opening runs in a child of its own).
TEST_F(AppBuild, APartsTextureThatIsNoFileFailsItsModelWithoutBlocking)
{
    AppState *s = appGetState();
    enum { MISSING, FOLDER, FIFO, VALID };
    const char *kinds[] = { "missing", "a folder", "a FIFO", "a valid image" };
    struct Opening {
        const char *what;
        int         mode;     // 0: a member of the group shown
        int         placed;
        const char *file;     // the model it loads
    };
    const Opening openings[] = {
        { "taken up to build", APP_MODE_BUILD, 0, "leaf" },
        { "shown to paint", APP_MODE_PAINT, 0, "leaf" },
        { "taken up to play", APP_MODE_PLAY, 1, "leaf" },
        { "a stand-by member of a group", 0, 0, "l_leaf" },
        { "a placed member of a group", 0, 1, "leaf" },
    };
    const std::string quad = "points\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 1 1 0\nlayer door 1 1 1 s\n"
                             "triangles\n1 1 2 3 4\nimage 1 door.tga smooth x y\n";
    // a 1 x 1 uncompressed true-colour image
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = tga[14] = 1;
    tga[16] = 24;
    tga += "abc";
    std::vector<std::string> roots;
    std::vector<std::function<std::string()>> works;
    for (int kind = MISSING; kind <= VALID; kind++) {
        std::string name = "build_door" + std::to_string(kind);
        std::string tavo = name + "/tavo/";
        roots.push_back(appMakeFixtureFolder(name.c_str()));
        appMakeFixtureFolder(tavo.c_str());
        writeBoxModel("axis", 200.0f, 0.0f, 0.0f, 0.0f, tavo);
        appWriteFixture((tavo + "leaf.mod").c_str(), quad);
        appWriteFixture((tavo + "l_leaf.mod").c_str(), quad);
        std::string door = roots.back() + "/tavo/door.tga";
        if (kind == FOLDER)
            appMakeFixtureFolder((tavo + "door.tga").c_str());
        else if (kind == FIFO)
            ASSERT_EQ(0, mkfifo(door.c_str(), 0644));
        else if (kind == VALID)
            appWriteFixtureBytes((tavo + "door.tga").c_str(), tga);
        for (const Opening &o : openings) {
            std::string root = roots.back();
            works.push_back([s, root, o, this] {
                s->modelFolder = root.c_str();
                s->mode = o.mode ? o.mode : APP_MODE_BUILD;
                AppPart *leaf = part("leaf");
                leaf->placed = o.placed;
                testing::internal::CaptureStdout();
                int model = 0;
                if (o.mode) {
                    appLoadPartForPlacement(leaf);
                    model = s->partModel;
                } else {
                    appLoadChildModel(leaf);
                    model = leaf->loadedModel;
                }
                return testing::internal::GetCapturedStdout() + (model > 0 ? "loaded" : "not loaded");
            });
        }
    }
    std::vector<std::string> said = testInChildren(works);
    size_t i = 0;
    for (int kind = MISSING; kind <= VALID; kind++) {
        for (const Opening &o : openings) {
            SCOPED_TRACE(std::string(kinds[kind]) + ", " + o.what);
            std::string model = roots[(size_t)kind] + "/tavo/" + o.file + ".mod";
            std::string failed = "model " + model + ": cannot open TGA file: " + roots[(size_t)kind] +
                                 "/tavo/door.tga (file: " + model + ", line: 9)\nnot loaded";
            EXPECT_EQ(kind == VALID ? "loaded" : failed, said[i++]);
        }
    }
}
