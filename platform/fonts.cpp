// fonts.cpp -- font lookup by family through fontconfig, with metric-compatible stand-ins
#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstring>

// Families that take another's place with the same glyph widths, so text laid out
// for the Windows font keeps its size.
struct PlatFontAlias {
    const char *name;
    const char *stands[2];
};

static const PlatFontAlias platFontAliases[] = {
    {"Arial", {"Liberation Sans", "Arimo"}},
    {"Times New Roman", {"Liberation Serif", "Tinos"}},
    {"Courier New", {"Liberation Mono", "Cousine"}},
};

// fontconfig compares family names ignoring case; so do we.
static int platFamilyFits(const char *asked, const char *family)
{
    if (strcasecmp(asked, family) == 0)
        return 1;
    for (const PlatFontAlias &alias : platFontAliases) {
        if (strcasecmp(asked, alias.name) != 0)
            continue;
        for (const char *stand : alias.stands) {
            if (strcasecmp(stand, family) == 0)
                return 1;
        }
    }
    return 0;
}

// 1 when any family the match carries fits the name asked for: fontconfig always
// returns some font, and a stranger would change every text's size.
static int platMatchFits(FcPattern *match, const char *asked)
{
    FcChar8 *family = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; i++) {
        if (platFamilyFits(asked, (const char *)family))
            return 1;
    }
    return 0;
}

// The best match for the family, or null; the caller destroys it.
static FcPattern *platMatchFamily(const char *name)
{
    FcPattern *pattern = FcPatternCreate();
    if (!pattern)
        return nullptr;
    FcPattern *match = nullptr;
    if (FcPatternAddString(pattern, FC_FAMILY, (const FcChar8 *)name) &&
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern)) {
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        match = FcFontMatch(nullptr, pattern, &result);
    }
    FcPatternDestroy(pattern);
    return match;
}

int platFindFontFile(const char *name, char *pathOut, int size)
{
    if (!pathOut || size < 1)
        return 0;
    pathOut[0] = '\0';
    if (!name || !name[0] || !FcInit())
        return 0;
    FcPattern *match = platMatchFamily(name);
    if (!match)
        return 0;
    int ok = 0;
    FcChar8 *file = nullptr;
    if (platMatchFits(match, name) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        strlen((const char *)file) < (size_t)size) {
        memcpy(pathOut, file, strlen((const char *)file) + 1);
        ok = 1;
    }
    FcPatternDestroy(match);
    return ok;
}

void platFontsRelease()
{
    FcFini();
}
