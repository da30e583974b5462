// scene_bench.cpp -- the scene engine under load: models loaded one per frame, large
// meshes of separate triangles against strips, and the demo kit's whole assembly.
// Each row runs in a child process of its own, so its peak resident size is its own.
#include "scene/scene.h"
#include "tests/support/egl_context.h"

#include <GL/gl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#ifndef PLINDAR_DATA_DIR
#define PLINDAR_DATA_DIR "data"
#endif

enum { BENCH_WIDTH = 1024, BENCH_HEIGHT = 768 };

static std::filesystem::path benchDir;

static double benchNow()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The render options the program starts a group with.
static void benchSceneFlags(SceneContext *scene)
{
    sceneSetTransparency(scene, 1);
    sceneSetNoCull(scene, 0);
    sceneSetLighting(scene, 1);
    sceneSetMirror(scene, 1);
    sceneSetNormals(scene, 0);
    sceneSetPoints(scene, 0);
    sceneSetTriangles(scene, 1);
    sceneSetWireframe(scene, 0);
    sceneSetTextures(scene, 1);
    sceneSetLines(scene, 1);
    sceneSetReflect(scene, 1);
    sceneSetVertexColors(scene, 1);
    sceneSetImmediate(scene, 0);
}

// One frame as the program draws it, finished as a buffer swap would finish it.
static void benchFrame(SceneContext *scene, const float box[6])
{
    glViewport(0, 0, BENCH_WIDTH, BENCH_HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(box[0], box[1], box[2], box[3], box[4], box[5]);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_LIGHT0);
    glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    sceneDraw(scene);
    glPopMatrix();
    glFinish();
}

enum { BENCH_STRIP_QUADS = 56 };

// A grid of side x side quads over [x0, x0 + size] x [y0, y0 + size], as separate
// triangles or as strips along the rows; the same triangles, the same winding.
static std::string benchGridModel(int side, float x0, float y0, float size, bool strips)
{
    std::ostringstream out;
    out << "points\n";
    int row = side + 1;
    char text[128];
    for (int j = 0; j <= side; j++) {
        for (int i = 0; i <= side; i++) {
            float x = x0 + size * i / side, y = y0 + size * j / side;
            float z = 0.05f * size * sinf(i * 0.7f) * cosf(j * 0.5f);
            snprintf(text, sizeof text, "%d %.5f %.5f %.5f\n", j * row + i + 1, x, y, z);
            out << text;
        }
    }
    out << "layer mesh 0.8 0.6 0.3 doublesided\ntriangles\n";
    for (int j = 0; j < side; j++) {
        if (strips) {
            // a text line holds at most 1023 bytes: rows are cut into strips of 56 quads
            for (int i0 = 0; i0 < side; i0 += BENCH_STRIP_QUADS) {
                int i1 = std::min(side, i0 + BENCH_STRIP_QUADS);
                out << "2";
                for (int i = i0; i <= i1; i++)
                    out << ' ' << (j + 1) * row + i + 1 << ' ' << j * row + i + 1;
                out << '\n';
            }
            continue;
        }
        for (int i = 0; i < side; i++) {
            int a = j * row + i + 1, b = a + 1, c = a + row, d = c + 1;
            out << "0 " << a << ' ' << b << ' ' << c << "\n0 " << b << ' ' << d << ' ' << c << '\n';
        }
    }
    return out.str();
}

static std::string benchWrite(const std::string &name, const std::string &text)
{
    std::string path = (benchDir / name).string();
    std::ofstream f(path, std::ios::binary);
    f << text;
    return f ? path : "";
}

struct BenchResult {
    double ms;          // the row's figure
    long   peakKb;      // peak resident size of the row's process
    int    ok;
};

// Where the time of a loading row goes: the loads, the frames after them, and what those
// frames cost beyond a frame that only draws (an extra frame after each, not counted
// in the row): the fill.
struct BenchSplit {
    double loads;
    double frames;
    double fill;
};

// Models of 968 triangles (a 22 x 22 grid each), each in its own cell of a 15 x 14
// layout, loaded one per frame with a frame after each.
static BenchResult benchManyModels(SceneContext *scene, int count, BenchSplit *split)
{
    const int columns = 15;
    std::vector<std::string> paths;
    for (int k = 0; k < count; k++) {
        float x0 = (float)(k % columns), y0 = (float)(k / columns);
        paths.push_back(benchWrite("grid" + std::to_string(k) + ".mod",
                                   benchGridModel(22, x0, y0, 0.9f, false)));
    }
    const float box[6] = { 0, (float)columns, 0, 14, -10, 10 };
    std::string dir = benchDir.string();
    double total = 0;
    *split = { 0, 0, 0 };
    for (const std::string &path : paths) {
        double start = benchNow();
        if (sceneLoadModel(scene, path.c_str(), dir.c_str()) <= 0)
            return { 0, 0, 0 };
        double loaded = benchNow();
        benchFrame(scene, box);
        double drawn = benchNow();
        total += drawn - start;
        split->loads += loaded - start;
        split->frames += drawn - loaded;
        benchFrame(scene, box);
        split->fill += (drawn - loaded) - (benchNow() - drawn);
    }
    return { total, 0, 1 };
}

// Best steady frame of one 224 x 224 grid: 100,352 triangles.
static BenchResult benchBigMesh(SceneContext *scene, bool strips)
{
    std::string path = benchWrite(strips ? "big_strips.mod" : "big_tris.mod",
                                  benchGridModel(224, -1, -1, 2, strips));
    std::string dir = benchDir.string();
    if (sceneLoadModel(scene, path.c_str(), dir.c_str()) <= 0)
        return { 0, 0, 0 };
    const float box[6] = { -1, 1, -1, 1, -10, 10 };
    benchFrame(scene, box);   // the fill frame
    double best = 1e30;
    for (int i = 0; i < 20; i++) {
        double start = benchNow();
        benchFrame(scene, box);
        best = std::min(best, benchNow() - start);
    }
    return { best, 0, 1 };
}

// The parts of the kit's tree, depth first, with the number of parts of each.
struct BenchNode {
    std::string id;
    int parts;
};

static std::vector<BenchNode> benchKitTree(const std::string &kit)
{
    std::vector<BenchNode> nodes;
    std::ifstream f(kit + "/database.tcl");
    std::string line;
    while (std::getline(f, line)) {
        if (!line.empty() && line[0] == '#')
            continue;
        size_t open = line.find("{ {");
        size_t close = line.find('}', open == std::string::npos ? 0 : open + 3);
        if (open == std::string::npos || close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 1));
        std::vector<std::string> tokens;
        std::string token;
        while (rest >> token)
            tokens.push_back(token);
        if (tokens.size() < 3)
            continue;
        nodes.push_back({ tokens[0], atoi(tokens[tokens.size() - 2].c_str()) });
    }
    return nodes;
}

// Every group of the kit loaded one part model per frame into the scene (the whole
// assembly, every part placed), then 100 steady frames; the figure is the whole run.
static BenchResult benchKit(SceneContext *scene, double *steadyMs)
{
    std::string kit = std::string(PLINDAR_DATA_DIR) + "/tavo";
    std::vector<BenchNode> nodes = benchKitTree(kit);
    const float box[6] = { -500, 500, -100, 650, -2000, 2000 };
    double start = benchNow();
    int loaded = 0;
    for (const BenchNode &node : nodes) {
        if (node.parts > 0)
            continue;   // a sub-assembly: its parts are loaded one by one
        std::string path = kit + "/" + node.id + ".mod";
        if (sceneLoadModel(scene, path.c_str(), kit.c_str()) <= 0) {
            fprintf(stderr, "cannot load %s\n", path.c_str());
            return { 0, 0, 0 };
        }
        loaded++;
        benchFrame(scene, box);
    }
    double steadyStart = benchNow();
    for (int i = 0; i < 100; i++)
        benchFrame(scene, box);
    *steadyMs = (benchNow() - steadyStart) / 100;
    return { benchNow() - start, 0, loaded > 0 };
}

// Runs one row in a child process; the child reports its figures through a pipe.
static BenchResult benchRow(int row, double *extra, BenchSplit *split)
{
    int fds[2];
    fflush(stdout);
    if (pipe(fds) != 0)
        return { 0, 0, 0 };
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        double more = 0;
        BenchSplit split = { 0, 0, 0 };
        BenchResult r = { 0, 0, 0 };
        if (testOffscreenContext(BENCH_WIDTH, BENCH_HEIGHT)) {
            static SceneContext scene;
            memset(&scene, 0, sizeof scene);
            int saved = dup(1);
            fflush(stdout);
            freopen("/dev/null", "w", stdout);   // the scene's start-up line
            sceneInit(&scene);
            benchSceneFlags(&scene);
            fflush(stdout);
            dup2(saved, 1);
            switch (row) {
            case 0: r = benchManyModels(&scene, 50, &split); break;
            case 1: r = benchManyModels(&scene, 200, &split); break;
            case 2: r = benchBigMesh(&scene, false); break;
            case 3: r = benchBigMesh(&scene, true); break;
            default: r = benchKit(&scene, &more); break;
            }
        }
        struct rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        r.peakKb = usage.ru_maxrss;
        double message[7] = { r.ms, (double)r.peakKb, (double)r.ok, more, split.loads, split.frames,
                              split.fill };
        ssize_t written = write(fds[1], message, sizeof message);
        _exit(written == (ssize_t)sizeof message ? 0 : 1);
    }
    close(fds[1]);
    double message[7] = { 0, 0, 0, 0, 0, 0, 0 };
    ssize_t got = pid > 0 ? read(fds[0], message, sizeof message) : 0;
    close(fds[0]);
    if (pid > 0)
        waitpid(pid, nullptr, 0);
    if (got != (ssize_t)sizeof message)
        return { 0, 0, 0 };
    *extra = message[3];
    *split = { message[4], message[5], message[6] };
    return { message[0], (long)message[1], (int)message[2] };
}

int main(int argc, char **argv)
{
    int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    int only = argc > 2 ? atoi(argv[2]) : -1;   // one row (0 to 4), or all
    benchDir = std::filesystem::temp_directory_path() /
               ("plindar_scene_bench_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(benchDir);
#ifndef __OPTIMIZE__
    printf("built without optimisation: configure with -DCMAKE_BUILD_TYPE=Release for figures that mean something\n");
#endif
    const char *names[] = {
        "load 50 models one per frame (968 triangles each), ms",
        "load 200 models one per frame (968 triangles each), ms",
        "steady frame, 100,352 separate triangles, ms",
        "steady frame, the same mesh as row strips (114 vertices), ms",
        "demo kit: every group loaded one model per frame + 100 frames, ms",
    };
    double best[5], peak[5], steady = 0;
    BenchSplit splits[2] = { { 0, 0, 0 }, { 0, 0, 0 } };
    for (int row = 0; row < 5; row++) {
        best[row] = 1e30;
        peak[row] = 0;
        if (only >= 0 && row != only) {
            best[row] = 0;
            continue;
        }
        for (int r = 0; r < runs; r++) {
            double extra = 0;
            BenchSplit split = { 0, 0, 0 };
            BenchResult result = benchRow(row, &extra, &split);
            if (!result.ok) {
                printf("row %d failed (no offscreen GL context, or a load failed)\n", row);
                std::filesystem::remove_all(benchDir);
                return 1;
            }
            if (result.ms < best[row]) {
                best[row] = result.ms;
                if (row == 4)
                    steady = extra;
                if (row < 2)
                    splits[row] = split;
            }
            peak[row] = std::max(peak[row], (double)result.peakKb);
        }
        printf("%-70s %10.2f   (peak RSS %.0f KB)\n", names[row], best[row], peak[row]);
        if (row < 2)
            printf("    loads %.2f, frames %.2f, of which fill (beyond a frame that only draws) %.2f\n",
                   splits[row].loads, splits[row].frames, splits[row].fill);
    }
    printf("best of %d runs each, %d x %d offscreen\n", runs, BENCH_WIDTH, BENCH_HEIGHT);
    if (best[0] > 0 && best[1] > 0)
        printf("200 models / 50 models = %.2f (linear: 4); loads and fill alone: %.2f; frames: %.2f "
               "(frame k draws k models: 20100 / 1275 = 15.8)\n", best[1] / best[0],
               (splits[1].loads + splits[1].fill) / (splits[0].loads + splits[0].fill),
               splits[1].frames / splits[0].frames);
    if (best[2] > 0 && best[3] > 0)
        printf("separate triangles / strips = %.2f\n", best[2] / best[3]);
    if (best[4] > 0)
        printf("demo kit steady frame = %.2f ms\n", steady);
    std::filesystem::remove_all(benchDir);
    return 0;
}
