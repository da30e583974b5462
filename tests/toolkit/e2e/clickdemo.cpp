// clickdemo.cpp -- a small program on the toolkit: a bar of buttons whose callbacks print their names
#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolkit/glui.h"

static std::string demoImagePath;   // the one button image, written at start

// A 16 x 16 grey TGA, so the buttons show something.
static int demoWriteImage(const std::string &path)
{
    FILE *file = fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    unsigned char header[18] = {};
    header[2] = 2;
    header[12] = 16;
    header[14] = 16;
    header[16] = 24;
    fwrite(header, 1, sizeof header, file);
    unsigned char grey[3] = {160, 160, 160};
    for (int i = 0; i < 16 * 16; i++)
        fwrite(grey, 1, sizeof grey, file);
    return fclose(file) == 0;
}

static int demoOnButton(const char *name);

// The bar: "first" at x 20, "second" at x 120, both 60 x 60 at y 20.
static void demoBuildBar()
{
    GluiPanel *bar = gluiCreatePanel("bar", 0, 0, 0, 0, 0);
    const char *image = demoImagePath.c_str();
    gluiAddButton(bar, "first", 20, 20, 0, 60, 60, image, nullptr, demoOnButton);
    gluiAddButton(bar, "second", 120, 20, 0, 60, 60, image, nullptr, demoOnButton);
}

// Prints the name; "second" also rebuilds the bar that holds it, as the application's
// callbacks rebuild theirs.
static int demoOnButton(const char *name)
{
    printf("clicked %s\n", name);
    fflush(stdout);
    if (std::string(name) == "second") {
        gluiDeletePanel("bar");
        demoBuildBar();
    }
    return 0;
}

static void demoOnEvent(GluiEvent &event)
{
    if (event.kind == GLUI_EVENT_DISPLAY || event.kind == GLUI_EVENT_IDLE) {
        gluiSpinView(0.9f);
        gluiClearFrame();
        gluiFinishFrame();
    } else if (event.kind == GLUI_EVENT_KEY && event.key == 27) {
        exit(0);
    } else if (event.kind == GLUI_EVENT_BUTTON && event.button == 0) {
        printf("released at %d %d\n", event.x, event.y);
        fflush(stdout);
    }
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        printf("usage: %s folder-for-images\n", argv[0]);
        return 2;
    }
    demoImagePath = std::string(argv[1]) + "/button.tga";
    if (!demoWriteImage(demoImagePath))
        return 2;
    gluiInit("Plindar toolkit demo", 400, 200, 0, demoOnEvent);
    gluiSetClearColor(0.25f, 0.25f, 0.25f);
    demoBuildBar();
    printf("ready\n");
    fflush(stdout);
    gluiMainLoop();
    return 0;
}
