// element.cpp -- UI elements: creation, setters, lookups, hit tests and activation by name
#include "toolkit/element.h"

#include <cstdlib>
#include <cstring>

#include "core/strings.h"
#include "toolkit/texture.h"
#include "toolkit/view.h"

// A new record with the defaults every kind shares; null for a null name.
static GluiElement *gluiNewElement(const char *name, int kind, int x, int y, int z, int width,
                                   int height)
{
    if (!name)
        return nullptr;
    // Zeroed memory leaves the group, both texts, callback, textures and offsets empty, so each
    // kind sets only what it uses and gluiFreeElement can free the unset strings.
    GluiElement *e = (GluiElement *)calloc(1, sizeof(GluiElement));
    if (!e)
        return nullptr;
    e->name = gluiStrDup(name);
    if (!e->name) {
        free(e);
        return nullptr;
    }
    e->visible = 1;
    e->kind = kind;
    e->x = x;
    e->y = y;
    // gluiElementAt starts its search at GLUI_MAX_Z and refuses anything greater, so an element
    // created beyond it could never be clicked.
    e->z = z > GLUI_MAX_Z ? GLUI_MAX_Z : z;
    e->width = width;
    e->height = height;
    e->inLayout = 1;
    e->alpha = 1.0f;
    return e;
}

// Opens the images: without an on-image both names are the one texture.
static void gluiOpenElementImages(GluiElement *e, const char *image, const char *onImage)
{
    // Each call makes a texture of its own, even for a file already open, so the element can close
    // it without affecting others.
    e->texture = gluiOpenTGA(image);
    e->onTexture = onImage ? gluiOpenTGA(onImage) : e->texture;
}

// Common path of images, buttons and toggles, which differ only in kind, on-image, callback and
// first state. Returns null, with nothing opened or linked, when the record cannot be made.
static GluiElement *gluiAddImageKind(GluiPanel *panel, int kind, const char *name, int x, int y,
                                     int z, int width, int height, const char *image,
                                     const char *onImage, GluiElementCallback callback, int state)
{
    GluiElement *e = gluiNewElement(name, kind, x, y, z, width, height);
    if (!e)
        return nullptr;
    gluiOpenElementImages(e, image, onImage);
    e->callback = callback;
    e->state = state;
    gluiAppendElement(panel, e);
    return e;
}

// Adds at the end, because list order is drawing order and decides between equal z in hit tests.
// The panel's list owns the element from here on. With a null panel nothing is linked and the
// element stays with the caller.
void gluiAppendElement(GluiPanel *panel, GluiElement *element)
{
    if (!panel || !element)
        return;
    // Walking the links rather than the elements makes an empty list no special case: the tail is
    // then the panel's own head pointer.
    GluiElement **tail = &panel->elements;
    while (*tail)
        tail = &(*tail)->next;
    element->next = nullptr;
    *tail = element;
    // Comes after linking so that the fit can take the new element into account.
    gluiFitPanel(panel);
}

GluiElement *gluiAddImage(GluiPanel *panel, const char *name, int x, int y, int z, int width,
                          int height, const char *image)
{
    return gluiAddImageKind(panel, GLUI_IMAGE, name, x, y, z, width, height, image, nullptr,
                            nullptr, 0);
}

GluiElement *gluiAddButton(GluiPanel *panel, const char *name, int x, int y, int z, int width,
                           int height, const char *image, const char *onImage,
                           GluiElementCallback callback)
{
    return gluiAddImageKind(panel, GLUI_BUTTON, name, x, y, z, width, height, image, onImage,
                            callback, 0);
}

// The state is stored as given and the rest of the group is left alone; only gluiActivateElement
// keeps one radio on at a time. A caller therefore passes a nonzero state for at most one radio of
// a group.
GluiElement *gluiAddRadio(GluiPanel *panel, const char *group, const char *name, int x, int y,
                          int z, int width, int height, const char *image, const char *onImage,
                          GluiElementCallback callback, int state)
{
    GluiElement *e = gluiNewElement(name, GLUI_RADIO, x, y, z, width, height);
    if (!e)
        return nullptr;
    // our own copy: the caller's group text may be a buffer it reuses
    e->group = gluiStrDup(group);
    gluiOpenElementImages(e, image, onImage);
    e->callback = callback;
    e->state = state;
    gluiAppendElement(panel, e);
    return e;
}

GluiElement *gluiAddToggle(GluiPanel *panel, const char *name, int x, int y, int z, int width,
                           int height, const char *image, const char *onImage,
                           GluiElementCallback callback, int state)
{
    return gluiAddImageKind(panel, GLUI_TOGGLE, name, x, y, z, width, height, image, onImage,
                            callback, state);
}

// Text elements open no images, so both texture names stay 0. The text is copied, and the caller
// may reuse its buffer.
static GluiElement *gluiAddTextKind(GluiPanel *panel, const char *name, int x, int y, int z,
                                    int width, int height, const char *text, int alignment,
                                    int caret)
{
    GluiElement *e = gluiNewElement(name, GLUI_TEXT, x, y, z, width, height);
    if (!e)
        return nullptr;
    e->text = gluiStrDup(text);
    e->alignment = alignment;
    e->caret = caret;
    gluiAppendElement(panel, e);
    return e;
}

GluiElement *gluiAddText(GluiPanel *panel, const char *name, int x, int y, int z, int width,
                         int height, const char *text, int alignment)
{
    return gluiAddTextKind(panel, name, x, y, z, width, height, text, alignment, 0);
}

// The kind is still GLUI_TEXT; the caret flag alone sets an input apart, and drawing adds the bar
// after the text.
GluiElement *gluiAddTextInput(GluiPanel *panel, const char *name, int x, int y, int z, int width,
                              int height, const char *text, int alignment)
{
    return gluiAddTextKind(panel, name, x, y, z, width, height, text, alignment, 1);
}

void gluiSetElementVisible(GluiElement *element, int visible)
{
    if (element)
        element->visible = visible;
}

void gluiSetElementPosition(GluiElement *element, int x, int y, int z)
{
    if (!element)
        return;
    element->x = x;
    element->y = y;
    element->z = z;
}

// All or nothing: if any pointer is null, none of the outputs is written.
int gluiGetElementPosition(const GluiElement *element, int *x, int *y, int *z)
{
    if (!element || !x || !y || !z)
        return 0;
    *x = element->x;
    *y = element->y;
    *z = element->z;
    return 1;
}

// Drawing turns blending on for images below 1. At 1 or above the texture decides, so a keyed
// image keeps its transparent pixels.
void gluiSetElementAlpha(GluiElement *element, float alpha)
{
    if (element)
        element->alpha = alpha;
}

void gluiSetElementActOnPress(GluiElement *element, int actOnPress)
{
    if (element)
        element->actOnPress = actOnPress;
}

// With 0 the element ignores its panel's scroll, both when drawn and when clicked, and stays fixed
// in the window.
void gluiSetElementInLayout(GluiElement *element, int inLayout)
{
    if (element)
        element->inLayout = inLayout;
}

// The keyed copy of a texture, or the texture itself when no copy could be made,
// so the element keeps showing its image. The element owns its textures, so the one
// it no longer shows is closed: screens rebuilt on every reshape would pile them up.
static int gluiKeyedOrSame(int texture, float r, float g, float b)
{
    // The copy is made from the source's pixels, so the source can be closed only afterwards.
    int keyed = gluiSetInvisibleColorTGA(texture, r, g, b);
    if (!keyed)
        return texture;
    gluiCloseTGA(texture);
    return keyed;
}

void gluiSetElementInvisibleColor(GluiElement *element, float r, float g, float b)
{
    if (!element)
        return;
    // A shared texture is keyed once and the new name given to both fields. Keying each field in
    // turn would close the texture in the first call and leave the second with a name that no
    // longer exists.
    if (element->texture == element->onTexture) {
        element->texture = gluiKeyedOrSame(element->texture, r, g, b);
        element->onTexture = element->texture;
        return;
    }
    // The two are independent: if one copy fails, that field keeps its old texture while the other
    // is still keyed.
    element->texture = gluiKeyedOrSame(element->texture, r, g, b);
    element->onTexture = gluiKeyedOrSame(element->onTexture, r, g, b);
}

void gluiSetElementText(GluiElement *element, const char *text)
{
    if (!element)
        return;
    // copy first: the new text may be the old one
    char *copy = gluiStrDup(text);
    // Pointers handed out earlier by gluiGetElementText are invalid from here on.
    free(element->text);
    element->text = copy;
}

// Gives the element's own string, not a copy. It lasts until the text is set again or the element
// is freed, and it may be null.
const char *gluiGetElementText(const GluiElement *element)
{
    return element ? element->text : nullptr;
}

// Does not unlink the element, so the caller must take it out of its panel's list or be discarding
// the whole list, as gluiFreeElements does.
int gluiFreeElement(GluiElement *element)
{
    if (!element)
        return 0;
    gluiCloseTGA(element->texture);
    // Without an on-image both fields hold one name, and a second close would log an error.
    if (element->onTexture != element->texture)
        gluiCloseTGA(element->onTexture);
    free(element->name);
    free(element->group);
    free(element->text);
    free(element);
    return 1;
}

int gluiFreeElements(GluiElement *first)
{
    if (!first)
        return 0;
    while (first) {
        // Read before the free, as the link lies inside the record being released.
        GluiElement *next = first->next;
        gluiFreeElement(first);
        first = next;
    }
    return 1;
}
