// message.cpp -- the kept last message and the base and folder names of a path
#include "model/message.h"

#include "core/parse.h"
#include "core/strings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static char *modelErrorText = nullptr;                 // the kept message; null when clear
static char  modelNameBuffer[MODEL_NAME_BUFFER_SIZE];  // result of modelBaseName / modelDirName

const char *modelSetError(const char *text)
{
    // format before freeing: the text may be the kept message itself
    char formatted[MODEL_ERROR_SIZE];
    if (text) {
        const char *file = parseFileName();
        if (file)
            snprintf(formatted, sizeof formatted, "%s (file: %s, line: %d)", text, file,
                     parseLineNumber());
        else
            snprintf(formatted, sizeof formatted, "%s", text);
    }
    free(modelErrorText);
    modelErrorText = nullptr;
    if (!text)
        return nullptr;
    modelErrorText = gluiStrDup(formatted);
    return modelErrorText;
}

const char *modelLastError()
{
    return modelErrorText;
}

// Copies a usable path into the shared buffer; its length, or -1 when refused.
// Through a local: the path may be the shared buffer itself (a nested call's result).
static int modelNameCopy(const char *path)
{
    if (!path || !path[0])
        return -1;
    size_t length = strnlen(path, MODEL_NAME_BUFFER_SIZE);
    if (length >= MODEL_NAME_BUFFER_SIZE)
        return -1;
    char local[MODEL_NAME_BUFFER_SIZE];
    memcpy(local, path, length + 1);
    memcpy(modelNameBuffer, local, length + 1);
    return (int)length;
}

const char *modelBaseName(const char *path)
{
    int length = modelNameCopy(path);
    if (length < 0)
        return nullptr;
    if (length <= 4)
        return path;   // the caller's own text: nothing to cut or lower-case
    int cut = length - 4;
    if (modelNameBuffer[cut] == '.')
        modelNameBuffer[cut] = '\0';
    // a separator among the last four characters does not count
    int start = 0;
    for (int i = 0; i < cut; i++)
        if (modelNameBuffer[i] == '\\' || modelNameBuffer[i] == '/')
            start = i + 1;
    if (start > 0)
        memmove(modelNameBuffer, modelNameBuffer + start, strlen(modelNameBuffer + start) + 1);
    return gluiStrLower(modelNameBuffer);
}

const char *modelDirName(const char *path)
{
    int length = modelNameCopy(path);
    if (length < 0)
        return nullptr;
    int end = 0;
    for (int i = 0; i < length; i++)
        if (modelNameBuffer[i] == '\\' || modelNameBuffer[i] == '/')
            end = i + 1;
    modelNameBuffer[end] = '\0';
    return gluiStrLower(modelNameBuffer);
}
