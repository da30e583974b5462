// record_test.cpp -- making and freeing models, serial ids, path joining
#include "model/model.h"
#include "support_images.h"

#include <gtest/gtest.h>

#include <string>

TEST(ModelRecords, CreateNamesAndDefaults)
{
    // The path is lowered in case and split after the last backslash. The directory keeps that
    // backslash, and the base name loses its extension.
    Model *parent = modelCreate("Kits\\Parts\\Wheel.MOD", nullptr, nullptr);
    ASSERT_NE(nullptr, parent);
    EXPECT_STREQ("wheel", parent->baseName);
    EXPECT_STREQ("kits\\parts\\", parent->directory);
    EXPECT_EQ(nullptr, modelParent(parent));
    // A new model has no transform yet, which is marked by -1 because 0 could be a valid index.
    EXPECT_EQ(-1, parent->transformIndex);
    EXPECT_FLOAT_EQ(2.0f, parent->version);
    for (int axis = 0; axis < 3; axis++) {
        EXPECT_EQ(0.0f, parent->boxMin[axis]);
        EXPECT_EQ(0.0f, parent->boxMax[axis]);
    }
    // The directory passed in wins over the one in the path. The parent given here sets the link
    // that modelParent reads.
    Model *child = modelCreate("Kits\\Parts\\Hub.mod", parent, "Given\\Dir");
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(parent->serialId + 1, child->serialId);
    EXPECT_STREQ("Given\\Dir", child->directory);   // a given directory stays as written
    EXPECT_EQ(parent, modelParent(child));
    // A null path is refused before a serial id is drawn, as the id of the next model shows.
    EXPECT_EQ(nullptr, modelCreate(nullptr, nullptr, nullptr));
    Model *next = modelCreate("x.mod", nullptr, nullptr);
    EXPECT_EQ(child->serialId + 1, next->serialId);   // a refused create takes no id
    // The child was not put into the parent's children table, so the three models are freed one by
    // one.
    modelFree(child);
    modelFree(next);
    modelFree(parent);
    EXPECT_EQ(0, modelFree(nullptr));
    EXPECT_EQ(nullptr, modelParent(nullptr));
}

TEST(ModelRecords, DirectoryFromTheSharedNameBuffer)
{
    // the directory argument is the buffer that naming the model rewrites
    Model *model = modelCreate("Other\\Wheel.mod", nullptr, modelDirName("Kits\\Parts\\x.mod"));
    ASSERT_NE(nullptr, model);
    // If the new name were split before the argument was copied, this would read "other\\"
    // instead.
    EXPECT_STREQ("kits\\parts\\", model->directory);
    EXPECT_STREQ("wheel", model->baseName);
    // Here the path itself lies in the shared buffer. It ends in a backslash, so all of it is
    // directory, and the dot in "Parts.dir" must not be taken for the start of an extension.
    Model *same = modelCreate(modelDirName("Kits\\Parts.dir\\x.mod"), nullptr, nullptr);
    ASSERT_NE(nullptr, same);
    EXPECT_STREQ("kits\\parts.dir\\", same->directory);
    modelFree(model);
    modelFree(same);
}

TEST(ModelRecords, OverLongNamesAreRefused)
{
    // These strings have to outlive the table below, which holds only pointers into them.
    std::string longBase = "dir\\" + std::string(128, 'b') + ".mod";
    std::string longDir = std::string(256, 'd') + "\\a.mod";
    struct LongCase { const char *path; const char *directory; };
    const LongCase cases[] = {
        { longBase.c_str(), nullptr },
        { longDir.c_str(), nullptr },
        { "a.mod", longDir.c_str() },
    };
    for (const LongCase &c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared for each case, so the message checked below must come from this refusal and not
        // from the one before.
        modelSetError(nullptr);
        EXPECT_EQ(nullptr, modelCreate(c.path, nullptr, c.directory));
        EXPECT_NE(nullptr, modelLastError());
    }
    // The longest base name accepted has 127 characters; one more is refused above. The extension
    // does not count towards it.
    std::string fits = "dir\\" + std::string(127, 'b') + ".mod";
    Model *model = modelCreate(fits.c_str(), nullptr, nullptr);
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(127u, strlen(model->baseName));
    modelFree(model);
    modelSetError(nullptr);
}

struct JoinCase { const char *directory; const char *name; const char *joined; };

// Only a trailing backslash counts as a separator already present. After "parts/" another one is
// added, and an empty directory adds none, so the name stays relative.
static const JoinCase kJoins[] = {
    { "parts",   "wheel.tga", "parts\\wheel.tga" },
    { "parts\\", "wheel.tga", "parts\\wheel.tga" },
    { "parts/",  "wheel.tga", "parts/\\wheel.tga" },
    { "",        "wheel.tga", "wheel.tga" },
};

TEST(ModelRecords, PathJoin)
{
    for (const JoinCase &c : kJoins) {
        SCOPED_TRACE(c.directory);
        Model *model = modelCreate("m.mod", nullptr, c.directory);
        ASSERT_NE(nullptr, model);
        EXPECT_STREQ(c.joined, modelPathJoin(model, c.name));
        modelFree(model);
    }
}

TEST(ModelRecords, PathJoinOfItsOwnResult)
{
    Model *outer = modelCreate("m.mod", nullptr, "a");
    Model *inner = modelCreate("m.mod", nullptr, "b");
    // The inner call returns "b\\c.tga", which the outer call then reads as its name while
    // building its own result. Writing the directory over the name before reading it would spoil
    // the path.
    EXPECT_STREQ("a\\b\\c.tga", modelPathJoin(outer, modelPathJoin(inner, "c.tga")));
    std::string longName(2000, 'n');
    // A path that is too long is cut rather than refused; the last place of the buffer is kept for
    // the terminator.
    EXPECT_EQ((size_t)MODEL_PATH_SIZE - 1, strlen(modelPathJoin(outer, longName.c_str())));
    modelFree(outer);
    modelFree(inner);
}

TEST(ModelRecords, FreeLayer)
{
    Model *model = modelCreate("m.mod", nullptr, nullptr);
    modelTestAddPoint(model, 1, 0, 0, 0);
    modelTestAddPoint(model, 2, 1, 0, 0);
    modelTestAddPoint(model, 3, 0, 1, 0);
    modelTestAddLayer(model, "a", 1, 0, 0);
    modelTestAddLayer(model, "b", 0, 1, 0);
    // The layer gets a polygon and a line so that freeing it also has to release their separately
    // allocated id arrays.
    modelTestAddPolygon(model, "a", { 1, 2, 3 });
    modelTestAddLine(model, "a", { 1, 2 });
    // A null model, a null name and an unknown name all return 0 and leave both layers in place.
    EXPECT_EQ(0, modelFreeLayer(nullptr, "a"));
    EXPECT_EQ(0, modelFreeLayer(model, nullptr));
    EXPECT_EQ(0, modelFreeLayer(model, "c"));
    // The raw table lookup gives the record itself, whose name field is then passed to the
    // function that frees it. The name must therefore not be read after the record is gone.
    ModelLayer *a = (ModelLayer *)gluiTableFind(&model->layers, "a");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(1, modelFreeLayer(model, a->name));   // the name may lie in the record itself
    EXPECT_EQ(nullptr, gluiTableFind(&model->layers, "a"));
    EXPECT_NE(nullptr, gluiTableFind(&model->layers, "b"));
    EXPECT_EQ(1, modelFree(model));
}

// A model whose one layer holds the image "shared.tga" of the test folder.
static Model *modelTestModelWithImage(const char *name, Model *parent)
{
    // The model gets the full path of the test folder, so its directory leads modelPathJoin to the
    // image. The model file itself need not exist.
    std::string path = modelTestSystemPath(name);
    Model *model = modelCreate(path.c_str(), parent, nullptr);
    modelTestAddLayer(model, "skin", 1, 1, 1);
    ModelImageSlot *slot = modelTestAddSlot(model, "skin", 1);
    ModelTexture *texture = &slot->mainTexture;
    snprintf(texture->name, sizeof texture->name, "shared.tga");
    // The pixels come from the image cache, where loading the same path again raises a reference
    // count. That makes it right for modelFree to release them.
    texture->pixels = modelImageLoad(modelPathJoin(model, texture->name), &texture->width,
                                     &texture->height);
    EXPECT_NE(nullptr, texture->pixels);
    return model;
}

TEST(ModelRecords, FreeingATreeGivesBackEveryImage)
{
    ASSERT_TRUE(modelTestWriteSolidTga(modelTestPath("shared.tga"), 2, 2, 5, 5, 5));
    // Images left by other tests may still be loaded, so the counts are compared with this value
    // and not with zero.
    int before = modelImageCount();
    Model *top = modelTestModelWithImage("top.mod", nullptr);
    Model *child = modelTestModelWithImage("child.mod", top);
    Model *grandchild = modelTestModelWithImage("grand.mod", child);
    // These links are what lets a single modelFree of the top reach all three models; the parent
    // passed at creation is not enough.
    modelTestAddChild(top, child, 1, 0, 0);
    modelTestAddChild(child, grandchild, 0, 1, 0);
    // A joint with a filled weight table makes the free go through joints as well. The inner table
    // has to be initialised before an entry is added.
    ModelJoint *joint = (ModelJoint *)gluiTableAdd(&top->joints, "hip");
    gluiTableInit(&joint->weights, sizeof(ModelWeight), GLUI_TABLE_INTKEY);
    gluiTableAdd(&joint->weights, 1);
    EXPECT_EQ(before + 1, modelImageCount());
    ASSERT_NE(nullptr, modelImageFind(modelTestSystemPath("shared.tga").c_str()));
    // Three models loaded one file, so there is one image with three references. Only if all three
    // are given back does the count return to its old value.
    EXPECT_EQ(3, modelImageFind(modelTestSystemPath("shared.tga").c_str())->refCount);
    EXPECT_EQ(1, modelFree(top));
    EXPECT_EQ(before, modelImageCount());
}
