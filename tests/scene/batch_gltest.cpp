// batch_gltest.cpp -- runs of three-vertex strips drawn in one call give the pixels of one call per strip
#include "scene_support.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#ifndef PLINDAR_DATA_DIR
#define PLINDAR_DATA_DIR "data"
#endif

enum { BATCH_TILES = 4 };   // the image is drawn in 4 x 4 tiles of the small pbuffer

// The model text with every strip of n points written as its n - 2 triangles, each in
// the vertex order the strip gives it, as most model files are written.
static std::string batchSeparateTriangles(const std::string &text)
{
    std::istringstream in(text);
    std::string line, out;
    bool strips = false;
    while (std::getline(in, line)) {
        if (!line.empty() && isalpha((unsigned char)line[0]))
            strips = line.rfind("triangles", 0) == 0;
        std::istringstream tokens(line);
        std::string type;
        tokens >> type;
        if (!strips || type != "2") {
            out += line + "\n";
            continue;
        }
        std::vector<std::string> ids;
        std::string id;
        while (tokens >> id)
            ids.push_back(id);
        for (size_t i = 0; i + 2 < ids.size(); i++) {
            const std::string &a = i % 2 ? ids[i + 1] : ids[i], &b = i % 2 ? ids[i] : ids[i + 1];
            out += "0 " + a + " " + b + " " + ids[i + 2] + "\n";
        }
    }
    return out;
}

class SceneBatch : public testing::Test {
protected:
    SceneContext ctx;
    std::string folder;
    void SetUp() override
    {
        ASSERT_TRUE(sceneTestGLContext());
        memset(&ctx, 0, sizeof ctx);
        sceneTestStdout([&] { sceneInit(&ctx); });
        folder = sceneTestDir() + "kit";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        sceneSetStripBatching(1);
        sceneTestRelease(&ctx);
    }

    // The program's render options for a group, with the variant's changes.
    void flags(int variant)
    {
        sceneReset(&ctx, 1);
        sceneSetTransparency(&ctx, 1);
        sceneSetLighting(&ctx, 1);
        sceneSetMirror(&ctx, 1);
        sceneSetTriangles(&ctx, 1);
        sceneSetTextures(&ctx, 1);
        sceneSetLines(&ctx, 1);
        sceneSetReflect(&ctx, 1);
        sceneSetVertexColors(&ctx, 1);
        sceneSetNormals(&ctx, variant == 1);
        sceneSetNoCull(&ctx, variant == 1);   // back faces of single-sided layers as lines
        sceneSetReflect(&ctx, variant != 2);
    }

    // Two rounds of the model drawn whole over the tiles (the first frame fills), seen
    // turned so that its sides, depth order and lighting all show.
    std::vector<unsigned char> image(const std::string &file, int variant, int batching)
    {
        sceneSetStripBatching(batching);
        flags(variant);
        int id = sceneLoadModel(&ctx, (folder + "/" + file).c_str(), folder.c_str());
        EXPECT_GT(id, 0) << file;
        sceneCenterAll(&ctx);
        float half = 0.5f * sceneGetExtent(&ctx);
        const float *c = ctx.gridCenter;
        std::vector<unsigned char> pixels;
        std::vector<unsigned char> tile(SCENE_TEST_GL_SIZE * SCENE_TEST_GL_SIZE * 4);
        for (int round = 0; round < 2; round++) {
            for (int t = 0; t < BATCH_TILES * BATCH_TILES; t++) {
                float w = 2 * half / BATCH_TILES;
                float left = -half + w * (t % BATCH_TILES), bottom = -half + w * (t / BATCH_TILES);
                glViewport(0, 0, SCENE_TEST_GL_SIZE, SCENE_TEST_GL_SIZE);
                glMatrixMode(GL_PROJECTION);
                glLoadIdentity();
                glOrtho(left, left + w, bottom, bottom + w, -4 * half, 4 * half);
                glMatrixMode(GL_MODELVIEW);
                glLoadIdentity();
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
                glDepthMask(GL_TRUE);
                glEnable(GL_LIGHT0);
                glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                glPushMatrix();
                glRotatef(25.0f, 1, 0, 0);
                glRotatef(-35.0f, 0, 1, 0);
                glTranslatef(-c[0], -c[1], -c[2]);
                sceneDraw(&ctx);
                glPopMatrix();
                glFinish();
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glReadPixels(0, 0, SCENE_TEST_GL_SIZE, SCENE_TEST_GL_SIZE, GL_RGBA, GL_UNSIGNED_BYTE,
                             tile.data());
                pixels.insert(pixels.end(), tile.begin(), tile.end());
            }
        }
        sceneReset(&ctx, 0);
        return pixels;
    }

    // Both ways give the same bytes, and the image shows something besides the clear colour.
    void expectSame(const std::string &file)
    {
        for (int variant = 0; variant < 3; variant++) {
            SCOPED_TRACE(file + ", variant " + std::to_string(variant));
            std::vector<unsigned char> runs = image(file, variant, 1);
            std::vector<unsigned char> single = image(file, variant, 0);
            ASSERT_EQ(single.size(), runs.size());
            size_t differing = 0, drawn = 0;
            for (size_t i = 0; i < runs.size(); i += 4) {
                differing += memcmp(&runs[i], &single[i], 4) != 0;
                drawn += runs[i] != runs[0] || runs[i + 1] != runs[1] || runs[i + 2] != runs[2];
            }
            EXPECT_EQ(0u, differing);
            EXPECT_GT(drawn, 0u);
        }
    }
};

// The demo kit's models as they are written, and with every strip made separate
// triangles (their children, textures and cube maps beside them).
TEST_F(SceneBatch, DemoKitModelsDrawTheSamePixels)
{
    std::string kit = std::string(PLINDAR_DATA_DIR) + "/tavo";
    std::vector<std::string> models;
    for (const auto &entry : std::filesystem::directory_iterator(kit)) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".tga") {
            std::filesystem::copy_file(entry.path(), folder + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        } else if (entry.path().extension() == ".mod") {
            models.push_back(name);
        }
    }
    ASSERT_GT(models.size(), 10u);
    std::sort(models.begin(), models.end());
    for (const std::string &written : { std::string("as written"), std::string("separate") }) {
        for (const std::string &name : models) {
            std::ifstream in(kit + "/" + name, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            std::ofstream(folder + "/" + name, std::ios::binary)
                << (written == "separate" ? batchSeparateTriangles(text.str()) : text.str());
        }
        for (const std::string &name : models)
            expectSame(name);
    }
}

// Small fixtures where runs meet what could tell them apart: a transparent mirrored
// layer over an opaque one, decal and reflection slots, per-point colours, lines,
// and three-vertex strips on both sides of a longer one.
TEST_F(SceneBatch, FixturesDrawTheSamePixels)
{
    ASSERT_TRUE(sceneTestWriteSolidTga("kit/checker.tga", 4, 4, 220, 180, 40));
    std::string points = "points\n";
    int id = 1;
    for (int j = 0; j <= 4; j++) {
        for (int i = 0; i <= 4; i++, id++)
            points += std::to_string(id) + " " + std::to_string(i * 10) + " " + std::to_string(j * 10) +
                      " " + std::to_string((i * j) % 3 * 2) + "\n";
    }
    std::string tris;
    for (int j = 0; j < 4; j++) {
        for (int i = 0; i < 4; i++) {
            int a = j * 5 + i + 1, b = a + 1, c = a + 5, d = c + 1;
            std::string A = std::to_string(a), B = std::to_string(b), C = std::to_string(c),
                        D = std::to_string(d);
            if (i == 2)
                tris += "2 " + A + " " + B + " " + C + " " + D + "\n";   // a longer strip between
            else
                tris += "0 " + A + " " + B + " " + C + "\n0 " + B + " " + D + " " + C + "\n";
        }
    }
    std::ofstream(folder + "/fixture.mod")
        << points << "layer base 0.8 0.8 0.8 singlesided\n"
        << "colors\n3 255 0 0 255\n7 0 255 0 255\n12 0 0 255 128\ntriangles\n" << tris
        << "image 1 checker.tga decal x y\nreflect checker.tga 0.5\n"
        << "layer glass 0.3 0.6 0.9 doublesided mirror x\ntransparency 0.5\ntriangles\n" << tris
        << "lines\n2 1 2 3 4 5\n2 21 22 23\n";
    expectSame("fixture.mod");
}
