// model_fuzz.cpp -- libFuzzer harness of model loading: any input as a ".mod" file beside valid images and a child
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/file.h"
#include "fuzz_support.h"
#include "model/load.h"

namespace {

std::string fuzzFolder;   // this process's folder of fixtures, made once
std::string fuzzInput;    // the input's file in it

void writeFile(const std::string &path, const void *data, size_t size)
{
    FILE *out = fopen(path.c_str(), "wb");
    FUZZ_CHECK(out != nullptr);
    FUZZ_CHECK(fwrite(data, 1, size, out) == size);
    FUZZ_CHECK(fclose(out) == 0);
}

void writeText(const std::string &path, const std::string &text)
{
    writeFile(path, text.data(), text.size());
}

// A 24-bit TGA, 8 x 8 unless told; every pixel differs, some equal the colour key 0 0 0.
void writeTga(const std::string &path, unsigned char seed, int width = 8, int height = 8)
{
    std::vector<unsigned char> bytes(18 + (size_t)width * height * 3, 0);
    bytes[2] = 2;
    bytes[12] = (unsigned char)width;
    bytes[14] = (unsigned char)height;
    bytes[16] = 24;
    for (size_t i = 18; i < bytes.size(); i++)
        bytes[i] = (unsigned char)((i * 37 + seed) % 5 == 0 ? 0 : (i * 13 + seed));
    writeFile(path, bytes.data(), bytes.size());
}

void removeFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(fuzzFolder, ignored);
}

// The textures, the six cube faces and the child model an input may name. tall.tga
// is not square: its normal map's neighbours run from row to row.
void setUp()
{
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("plindar-model-fuzz-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    fuzzFolder = dir.string();
    fuzzInput = (dir / "fuzz.mod").string();
    writeTga((dir / "tex.tga").string(), 1);
    writeTga((dir / "tall.tga").string(), 2, 3, 11);
    const char *faces[] = { "right", "left", "back", "front", "top", "bottom" };
    for (int i = 0; i < 6; i++)
        writeTga((dir / ("sky_" + std::string(faces[i]) + ".tga")).string(), (unsigned char)(10 + i));
    writeText((dir / "kid.mod").string(),
              "points\n1 0 0 0\n2 1 0 0\n3 0 1 0\nlayer k 1 1 1 singlesided\ntriangles\n0 1 2 3\n"
              "image 1 tex.tga smooth x y\n");
    atexit(removeFolder);
}

int isPoint(Model *model, int id)
{
    return modelFindPoint(model, id) != nullptr;
}

// Every strip and line names points of its model; every kept child holds its model.
void checkModel(Model *model, int depth)
{
    FUZZ_CHECK(depth < 64);
    for (int i = 0; i < model->layers.capacity; i++) {
        ModelLayer *layer = (ModelLayer *)gluiTableGet(&model->layers, i, 0);
        if (!layer)
            continue;
        for (int j = 0; j < layer->polygons.capacity; j++) {
            ModelPolygon *polygon = (ModelPolygon *)gluiTableGet(&layer->polygons, j, 0);
            if (!polygon)
                continue;
            FUZZ_CHECK(polygon->count >= 3 && polygon->pointIds != nullptr);
            FUZZ_CHECK(polygon->extraValue >= 0 && polygon->extraValue <= 4);
            for (int k = 0; k < polygon->count; k++)
                FUZZ_CHECK(isPoint(model, polygon->pointIds[k]));
        }
        for (int j = 0; j < layer->lines.capacity; j++) {
            ModelLine *line = (ModelLine *)gluiTableGet(&layer->lines, j, 0);
            if (!line)
                continue;
            FUZZ_CHECK(line->count >= 1 && line->pointIds != nullptr);
            for (int k = 0; k < line->count; k++)
                FUZZ_CHECK(isPoint(model, line->pointIds[k]));
        }
    }
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)gluiTableGet(&model->children, i, 0);
        if (!child)
            continue;
        FUZZ_CHECK(child->model != nullptr);
        FUZZ_CHECK(child->model->parent == model);
        checkModel(child->model, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (fuzzFolder.empty())
        setUp();
    writeFile(fuzzInput, data, size);
    Model *model = modelLoad(fuzzInput.c_str(), nullptr);
    if (model) {
        checkModel(model, 0);
        FUZZ_CHECK(modelFree(model) == 1);
    } else {
        FUZZ_CHECK(modelLastError() == nullptr || modelLastError()[0] != '\0');
    }
    FUZZ_CHECK(modelImageCount() == 0);   // every image given back, whatever the input
    FUZZ_CHECK(fileOpenCount() == 0);
    return 0;
}
