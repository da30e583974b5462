// message.h -- the model library's one kept message, and names taken from a model's path
#pragma once

enum {
    MODEL_ERROR_SIZE = 256,          // a kept message holds at most 255 characters (cut)
    MODEL_NAME_BUFFER_SIZE = 512,    // the buffer modelBaseName and modelDirName share
};

// Replaces the kept message; "%s (file: %s, line: %d)" while the text reader reads a
// file, the text alone otherwise. The new text; null for a null text (slot cleared).
const char *modelSetError(const char *text);
// The kept message, or null; valid until the next modelSetError.
const char *modelLastError();
// Lower-cased file name without a three-letter extension; null for null, empty or
// 512+ characters. A path of 4 characters or fewer comes back unchanged: the caller's
// own text. Otherwise in the static buffer it shares with modelDirName: valid until
// the next call of either.
const char *modelBaseName(const char *path);
// Lower-cased folder part with its trailing separator ("" when none); null as above.
const char *modelDirName(const char *path);
