// kit_models_test.cpp -- every model of the kit loads through the model library, whole
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/load.h"
#include "model/model.h"
#include "tests/data/kit_support.h"

// The program reads its kit from its working directory and names models as
// ".\tavo\<name>.mod" with the kit folder as their directory: so does this test.
static Model *kitLoad(const std::string &name)
{
    std::filesystem::current_path(kitDataDir());
    std::string path = ".\\tavo\\" + name + ".mod";
    return modelLoad(path.c_str(), ".\\tavo");
}

static std::vector<std::string> kitModelNames()
{
    std::vector<std::string> names;
    for (const std::string &file : kitFilesEndingIn(kitDataDir() + "/tavo", ".mod"))
        names.push_back(file.substr(0, file.size() - 4));
    return names;
}

// Lines of the model file that start with the word.
static int kitCountLines(const std::string &name, const std::string &word)
{
    std::ifstream file(kitDataDir() + "/tavo/" + name + ".mod");
    std::string line;
    int n = 0;
    while (std::getline(file, line))
        n += line.compare(0, word.size() + 1, word + " ") == 0;
    return n;
}

// Checks one model of a tree against its file; gives its image slots through slotsOut.
static void kitCheckTree(Model *m, long &stripPoints, int &slotsOut)
{
    SCOPED_TRACE(m->baseName);
    EXPECT_EQ(kitCountLines(m->baseName, "child"), gluiTableCount(&m->children));
    int slots = 0;
    for (ModelLayer *layer = (ModelLayer *)gluiTableFirst(&m->layers, nullptr, nullptr); layer;
         layer = (ModelLayer *)gluiTableNext(&m->layers, nullptr, nullptr)) {
        for (ModelPolygon *p = (ModelPolygon *)gluiTableFirst(&layer->polygons, nullptr, nullptr); p;
             p = (ModelPolygon *)gluiTableNext(&layer->polygons, nullptr, nullptr))
            stripPoints += 2 * p->count;
        for (ModelImageSlot *s = (ModelImageSlot *)gluiTableFirst(&layer->imageSlots, nullptr, nullptr); s;
             s = (ModelImageSlot *)gluiTableNext(&layer->imageSlots, nullptr, nullptr)) {
            SCOPED_TRACE(s->mainTexture.name);
            slots++;
            if (s->mode == MODEL_IMAGE_CUBEMAP) {
                for (int f = 0; f < MODEL_CUBE_FACES; f++)
                    EXPECT_NE(nullptr, s->mainTexture.faces[f]);
            } else {
                EXPECT_NE(nullptr, s->mainTexture.pixels);
            }
            if (s->alphaSource == MODEL_ALPHA_KEY) {
                EXPECT_NE(nullptr, s->mainTexture.derivedPixels);
            }
        }
    }
    EXPECT_EQ(kitCountLines(m->baseName, "image") + kitCountLines(m->baseName, "reflect"), slots);
    slotsOut += slots;
    for (ModelChild *c = (ModelChild *)gluiTableFirst(&m->children, nullptr, nullptr); c;
         c = (ModelChild *)gluiTableNext(&m->children, nullptr, nullptr)) {
        ASSERT_NE(nullptr, c->model) << c->name;
        kitCheckTree(c->model, stripPoints, slotsOut);
    }
}

TEST(KitModels, EveryModelLoadsWithItsChildrenAndImages)
{
    std::vector<std::string> names = kitModelNames();
    ASSERT_GT(names.size(), 30u);
    int texturedModels = 0;
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        Model *m = kitLoad(name);
        ASSERT_NE(nullptr, m) << (modelLastError() ? modelLastError() : "");
        EXPECT_EQ(nullptr, modelLastError()) << modelLastError();
        long stripPoints = 0;
        int slots = 0;
        kitCheckTree(m, stripPoints, slots);
        texturedModels += slots > 0;
        // The renderer keeps room for three normal-line points per triangle and pushes
        // two per strip point: more would lose lines with its limit message.
        int triangles = 0;
        modelCountPrimitives(m, &triangles);
        EXPECT_LE(stripPoints, 3L * (triangles + 1));
        modelFree(m);
    }
    EXPECT_GT(texturedModels, 8);
}

// Build mode scales the axis model to the part and snaps an axis within 1/100 of the
// arrow distance: at the default zoom (1.2) a one-pixel drag moves a part at most
// 1.5 x 1.2 model units, which must not be able to jump over the window.
TEST(KitModels, EveryPartCanSnapIntoPlace)
{
    Model *axis = kitLoad("axis");
    ASSERT_NE(nullptr, axis);
    float a3[3];
    modelBoundsExtent(axis, nullptr, a3);
    float a = std::max(a3[0], std::max(a3[1], a3[2]));
    float axisMaxX = axis->boxMax[0];
    EXPECT_GT(axisMaxX, 0.0f);
    modelFree(axis);
    for (const std::string &name : kitModelNames()) {
        if (name == "axis" || name.compare(0, 2, "l_") == 0)
            continue;
        SCOPED_TRACE(name);
        Model *m = kitLoad(name);
        ASSERT_NE(nullptr, m);
        float e3[3];
        modelBoundsExtent(m, nullptr, e3);
        float e = std::max(e3[0], std::max(e3[1], e3[2]));
        float r = e / a;
        if (r < 1.0f)
            r = std::max(r, 0.25f) * 1.25f;
        else
            r = 1.0f;
        float d = axisMaxX * 1.2f * r;
        EXPECT_GT(2.0f * 0.01f * d, 1.5f * 1.2f) << "part " << e << " units across";
        modelFree(m);
    }
}

// The pivots and hinges the actions name are points of the object, placed or not.
TEST(KitModels, ActionPointsExistInTheirObjects)
{
    std::ifstream file(kitDataDir() + "/tavo/actions.tcl");
    std::string line;
    int checked = 0;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::vector<std::string> t;
        for (std::string w; words >> w;)
            t.push_back(w);
        std::vector<int> points;
        if (t.size() == 11 && t[1] == "txyz")
            points = { std::stoi(t[9]) };
        else if (t.size() == 12 && t[1] == "axis")
            points = { std::stoi(t[9]), std::stoi(t[10]) };
        if (points.empty())
            continue;
        for (const std::string &object : { t[2], "l_" + t[2] }) {
            SCOPED_TRACE(object);
            Model *m = kitLoad(object);
            ASSERT_NE(nullptr, m);
            for (int id : points)
                EXPECT_NE(nullptr, modelFindPointDeep(m, id)) << "point " << id;
            modelFree(m);
            checked++;
        }
    }
    EXPECT_GE(checked, 4);
}
