// model_load_bench.cpp -- modelLoad against tinyobjloader on the same meshes of 10k, 50k and 200k triangles
#include "model/load.h"

#include <tiny_obj_loader.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

// A height field of side x side quads, two triangles each, written once as ".mod" and once as OBJ.
static bool benchWriteMesh(const std::string &modPath, const std::string &objPath, int side)
{
    FILE *mod = fopen(modPath.c_str(), "wb");
    FILE *obj = fopen(objPath.c_str(), "wb");
    // Both opens are tried before either is checked, so one stream may be open when the other
    // failed and has to be closed here.
    if (!mod || !obj) {
        if (mod)
            fclose(mod);
        if (obj)
            fclose(obj);
        return false;
    }
    fprintf(mod, "# bench mesh\npoints\n");
    // A side of n quads has n + 1 points, so row is the step in point number from one grid line to
    // the next.
    int row = side + 1;
    for (int j = 0; j <= side; j++) {
        for (int i = 0; i <= side; i++) {
            float x = (float)i / side - 0.5f, y = (float)j / side - 0.5f;
            float z = 0.1f * sinf(x * 12.0f) * cosf(y * 9.0f);
            char text[96];
            // The coordinates are formatted once, so both loaders parse the same digits.
            snprintf(text, sizeof text, "%.5f %.5f %.5f", x, y, z);
            // The ".mod" line carries its point number, while OBJ numbers vertices from 1 by their
            // order. Writing both in this loop keeps the two numberings equal, so the triangles
            // below can share their indices.
            fprintf(mod, "%d %s\n", j * row + i + 1, text);
            fprintf(obj, "v %s\n", text);
        }
    }
    fprintf(mod, "layer mesh 0.8 0.8 0.8 singlesided\ntriangles\n");
    for (int j = 0; j < side; j++) {
        for (int i = 0; i < side; i++) {
            // With side 71, row is 72 and the first quad has a = 1, b = 2, c = 73, d = 74, giving
            // triangles 1 2 73 and 2 74 73. Both wind the same way.
            int a = j * row + i + 1, b = a + 1, c = a + row, d = c + 1;
            fprintf(mod, "0 %d %d %d\n0 %d %d %d\n", a, b, c, b, d, c);
            fprintf(obj, "f %d %d %d\nf %d %d %d\n", a, b, c, b, d, c);
        }
    }
    bool ok = !ferror(mod) && !ferror(obj);
    // fclose writes out what is still buffered, so a full disk may show only here. It stands left
    // of && so that the file is closed even after an earlier error.
    ok = (fclose(mod) == 0) && ok;
    ok = (fclose(obj) == 0) && ok;
    return ok;
}

static double benchNow()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Milliseconds of one modelLoad (the model is freed outside the timing); -1 on failure.
static double benchModelLoad(const std::string &path, int triangles)
{
    double start = benchNow();
    Model *model = modelLoad(path.c_str(), nullptr);
    // The clock stops before the triangle count, which only checks that the whole mesh arrived.
    double elapsed = benchNow() - start;
    int loaded = 0;
    modelCountPrimitives(model, &loaded);
    modelFree(model);
    return (model && loaded == triangles) ? elapsed : -1.0;
}

// Times one LoadObj call and gives -1 when it fails or the face count is wrong. The containers are
// freed on return, after the clock has stopped, as the model is in benchModelLoad.
static double benchTinyObj(const std::string &path, int triangles)
{
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warn, err;
    double start = benchNow();
    bool ok = tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, path.c_str());
    double elapsed = benchNow() - start;
    size_t faces = 0;
    for (const tinyobj::shape_t &shape : shapes)
        faces += shape.mesh.num_face_vertices.size();
    return (ok && faces == (size_t)triangles) ? elapsed : -1.0;
}

// The best run: other work on the machine only ever adds time.
static double benchBest(const std::vector<double> &times)
{
    // A failed run is stored as -1, below any real time, so a single failure becomes the minimum
    // and main sees it. The list must not be empty.
    return *std::min_element(times.begin(), times.end());
}

int main()
{
    // The random suffix keeps benchmarks running at the same time out of each other's folder,
    // which is removed whole at the end.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("plindar_model_bench_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    // Two triangles per quad give 2 * 71 * 71 = 10082, then 49928 and 199712.
    const int sides[] = { 71, 158, 316 };   // about 10k, 50k and 200k triangles
    const int runs[] = { 41, 21, 11 };   // small meshes get more runs: their times are short
    double modTimes[3] = { 0, 0, 0 };
#ifndef __OPTIMIZE__
    printf("built without optimisation: configure with -DCMAKE_BUILD_TYPE=Release for figures that mean something\n");
#endif
    printf("best of %d, %d and %d runs\n", runs[0], runs[1], runs[2]);
    printf("%10s %14s %18s %8s\n", "triangles", "modelLoad ms", "tinyobjloader ms", "ratio");
    for (int s = 0; s < 3; s++) {
        int triangles = 2 * sides[s] * sides[s];
        std::string mod = (dir / ("mesh" + std::to_string(s) + ".mod")).string();
        std::string obj = (dir / ("mesh" + std::to_string(s) + ".obj")).string();
        if (!benchWriteMesh(mod, obj, sides[s])) {
            printf("cannot write the meshes in %s\n", dir.string().c_str());
            std::filesystem::remove_all(dir);
            return 1;
        }
        std::vector<double> ours, theirs;
        // These results are dropped; a load that keeps failing is caught by the timed runs.
        benchModelLoad(mod, triangles);   // warm the file cache
        benchTinyObj(obj, triangles);
        // The two loaders take turns, so a slow spell on the machine tends to hit both.
        for (int r = 0; r < runs[s]; r++) {
            ours.push_back(benchModelLoad(mod, triangles));
            theirs.push_back(benchTinyObj(obj, triangles));
        }
        if (benchBest(ours) < 0 || benchBest(theirs) < 0) {
            printf("a load failed at %d triangles\n", triangles);
            std::filesystem::remove_all(dir);
            return 1;
        }
        modTimes[s] = benchBest(ours);
        double tiny = benchBest(theirs);
        printf("%10d %14.2f %18.2f %8.2f\n", triangles, modTimes[s], tiny, modTimes[s] / tiny);
    }
    // Side 316 is twice 158, so the mesh has exactly four times the triangles and a linear loader
    // gives about 4.
    printf("modelLoad time(200k) / time(50k) = %.2f\n", modTimes[2] / modTimes[1]);
    std::filesystem::remove_all(dir);
    return 0;
}
