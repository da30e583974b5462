// children_fuzz.cpp -- libFuzzer harness of child loading: the input is a parent and its
// child files, the parent loaded twice and kept, then the child budget checked back at zero
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/file.h"
#include "fuzz_support.h"
#include "model/budget.h"
#include "model/image.h"
#include "model/load.h"
#include "model/message.h"

namespace {

// The input is the parent's text, then any child files, each as '~', its name and a
// newline, then its text: "child a ...\n~a\nchild b ...\n~b\npoints ...". The parent is
// top.mod, a child "name.mod"; a name is 1 to 32 letters, digits or '_' (a chunk with
// another is dropped), and a later chunk of a name replaces the earlier.
const char FUZZ_SEPARATOR = '~';
enum { FUZZ_NAME_SIZE = 32, FUZZ_FILES_MAX = 100 };

// tex.tga's width and height. Large enough that reading it again costs far more than
// a placement (so a child file parsed again and again, each time emptying the image
// cache, stands out from any kit the input can describe), and that a few hundred
// copies keyed from it reach the child budget.
enum { FUZZ_TEXTURE_SIDE = 512 };

// Made once before the first input: no heap block of the harness lives from one input
// to the next, so libFuzzer's leak check does not run an input twice.
std::string fuzzFolder;   // this process's folder
std::string fuzzParent;   // top.mod in it

void writeFile(const std::string &path, const void *data, size_t size)
{
    FILE *out = fopen(path.c_str(), "wb");
    FUZZ_CHECK(out != nullptr);
    FUZZ_CHECK(fwrite(data, 1, size, out) == size);
    FUZZ_CHECK(fclose(out) == 0);
}

// A 24-bit TGA, so that image lines of any of the files can succeed.
void writeTga(const std::string &path)
{
    const int side = FUZZ_TEXTURE_SIDE;
    std::vector<unsigned char> bytes(18 + (size_t)side * side * 3, 0);
    bytes[2] = 2;
    bytes[12] = (unsigned char)side;
    bytes[13] = (unsigned char)(side >> 8);
    bytes[14] = (unsigned char)side;
    bytes[15] = (unsigned char)(side >> 8);
    bytes[16] = 24;
    for (size_t i = 18; i < bytes.size(); i++)
        bytes[i] = (unsigned char)(i * 13 + 1);
    writeFile(path, bytes.data(), bytes.size());
}

void removeFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(fuzzFolder, ignored);
}

const char FUZZ_FOLDER_PREFIX[] = "plindar-children-fuzz-";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A run that ends at a failed check or a timeout leaves its folder: the next run
// removes those of processes that no longer exist.
void removeStaleFolders(const std::filesystem::path &temp)
{
    std::error_code error;
    std::vector<std::filesystem::path> stale;
    for (const auto &entry : std::filesystem::directory_iterator(temp, error)) {
        std::string name = entry.path().filename().string();
        size_t prefix = sizeof FUZZ_FOLDER_PREFIX - 1;
        if (name.compare(0, prefix, FUZZ_FOLDER_PREFIX) != 0 || name.size() == prefix ||
            name.size() > prefix + 9 || !std::all_of(name.begin() + prefix, name.end(), isDigit))
            continue;
        pid_t pid = (pid_t)std::stol(name.substr(prefix));
        if (pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH)
            stale.push_back(entry.path());
    }
    for (const std::filesystem::path &path : stale)
        std::filesystem::remove_all(path, error);
}

void setUp()
{
    std::filesystem::path temp = std::filesystem::temp_directory_path();
    removeStaleFolders(temp);
    std::filesystem::path dir = temp / (FUZZ_FOLDER_PREFIX + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    fuzzFolder = dir.string();
    fuzzParent = (dir / "top.mod").string();
    writeTga((dir / "tex.tga").string());
    atexit(removeFolder);
}

bool isNameByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Removes the last input's files, then writes this one's.
void writeInput(const uint8_t *data, size_t size)
{
    std::vector<std::filesystem::path> last;
    for (const auto &entry : std::filesystem::directory_iterator(fuzzFolder)) {
        if (entry.path().extension() == ".mod")
            last.push_back(entry.path());
    }
    for (const std::filesystem::path &path : last)
        remove(path.c_str());
    std::string name = "top";
    size_t start = 0;
    for (int files = 0; files < FUZZ_FILES_MAX;) {
        size_t end = start;
        while (end < size && data[end] != (uint8_t)FUZZ_SEPARATOR)
            end++;
        if (!name.empty()) {
            writeFile(fuzzFolder + "/" + name + ".mod", data + start, end - start);
            files++;
        }
        if (end >= size)
            break;
        // the next chunk's name runs to its newline
        size_t nameEnd = end + 1;
        while (nameEnd < size && data[nameEnd] != '\n' && data[nameEnd] != FUZZ_SEPARATOR)
            nameEnd++;
        name.assign((const char *)data + end + 1, nameEnd - end - 1);
        if (name.size() > FUZZ_NAME_SIZE || !std::all_of(name.begin(), name.end(), isNameByte))
            name.clear();
        start = nameEnd < size && data[nameEnd] == '\n' ? nameEnd + 1 : nameEnd;
    }
}

// Models of a tree and its child levels below the top.
struct TreeCount {
    int models;
    int depth;
};

// Every kept child holds its model, whose parent is the placing model.
void countTree(Model *model, int depth, TreeCount *count)
{
    FUZZ_CHECK(depth <= MODEL_LOAD_DEPTH_LIMIT);
    count->models++;
    if (depth > count->depth)
        count->depth = depth;
    for (int i = 0; i < model->children.capacity; i++) {
        ModelChild *child = (ModelChild *)gluiTableGet(&model->children, i, 0);
        if (!child)
            continue;
        FUZZ_CHECK(child->model != nullptr);
        FUZZ_CHECK(child->model->parent == model);
        countTree(child->model, depth + 1, count);
    }
}

bool startsWith(const char *text, const std::string &prefix)
{
    return text && strncmp(text, prefix.c_str(), prefix.size()) == 0;
}

// One load of the parent: the tree within the load's bounds, or null. A load whose
// message is a bound's met it: at the model bound the tree holds the bound's models
// (a child file that failed made none), at the depth bound a model at the deepest level.
Model *loadParent(int *childModels)
{
    Model *model = modelLoad(fuzzParent.c_str(), nullptr);
    const char *message = modelLastError();
    FUZZ_CHECK(message == nullptr || message[0] != '\0');
    if (!model)
        return nullptr;
    TreeCount count = { 0, 0 };
    countTree(model, 0, &count);
    FUZZ_CHECK(count.models <= MODEL_LOAD_MODEL_LIMIT);
    if (startsWith(message, "Child in child more than " + std::to_string(MODEL_LOAD_MODEL_LIMIT) + " models: "))
        FUZZ_CHECK(count.models == MODEL_LOAD_MODEL_LIMIT);
    if (startsWith(message, "Child in child deeper than " + std::to_string(MODEL_LOAD_DEPTH_LIMIT) + " levels: "))
        FUZZ_CHECK(count.depth == MODEL_LOAD_DEPTH_LIMIT);
    *childModels += count.models - 1;
    return model;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    writeInput(data, size);

    // The second load runs while the first tree still holds its share of the budget.
    int childModels = 0;
    Model *first = loadParent(&childModels);
    Model *second = loadParent(&childModels);
    FUZZ_CHECK((first == nullptr) == (second == nullptr));   // the top file alone decides

    // Every child model of both trees is counted, and only those; the top ones are not.
    int models = -1;
    size_t bytes = 0;
    modelChildBudgetInUse(&models, &bytes);
    FUZZ_CHECK(models == childModels);
    FUZZ_CHECK(models <= MODEL_CHILD_MODEL_BUDGET);
    FUZZ_CHECK(bytes + modelPictureBytesInUse() <= (size_t)MODEL_CHILD_MEMORY_BUDGET_MB * 1024 * 1024);
    FUZZ_CHECK((models == 0) == (bytes == 0));

    if (first)
        FUZZ_CHECK(modelFree(first) == 1);
    if (second)
        FUZZ_CHECK(modelFree(second) == 1);
    modelChildBudgetInUse(&models, &bytes);
    FUZZ_CHECK(models == 0);
    FUZZ_CHECK(bytes == 0);
    FUZZ_CHECK(modelImageCount() == 0);
    FUZZ_CHECK(modelImageDerivedCount() == 0);   // shared transparent copies go with their last user
    FUZZ_CHECK(modelPictureBytesInUse() == 0);
    FUZZ_CHECK(fileOpenCount() == 0);
    return 0;
}
