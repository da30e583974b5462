// paint.h -- paint mode: the paint bar of a part's textures, the bucket of alternatives, the copy
#pragma once

// Appends one button per texture file of the current leaf part's model to "bottom",
// from the bar end x; adds nothing for a group, without a model or textures, or for
// a texture that already has its button.
void appBuildPaintBar();
// Callback of a paint-bar button (name: the texture file): opens the bucket for it.
int  appOnPaintTextureButton(const char *name);
// Highlights the chosen paint-bar button and rebuilds the "bucket" grid above it;
// nothing but the sound when that button is gone.
void appOpenTextureBucket();
// 1 when an entry of "textures" or "bonus" is offered: longer than 3 characters and
// ending in "tga" exactly (no dot required, upper case not offered). 0 for null.
int  appIsOfferedTexture(const char *name);
// Offered entries of the kit's folder of that name; 0 when it cannot be listed.
int  appCountTextureFiles(const char *folder);
// One bucket button per offered entry of the folder from the grid cell (*x, *y),
// which is advanced; nothing when the folder cannot be listed or either is null.
void appAddBucketButtons(const char *folder, int *x, int *y);
// Callbacks of the bucket buttons of "textures" and "bonus" (name "bucket.<file>"):
// the file replaces the part's texture and the part is loaded again.
int  appOnBucketTextureButton(const char *name);
int  appOnBucketBonusButton(const char *name);
// 1 for a plain file name that stays inside its folder (not empty, not "." or "..",
// no "\" or "/"), else 0: the folder and file of a copy take no other names.
int  appIsPlainFileName(const char *name);
// 1 for a name relative to the kit folder that stays inside it: subfolders allowed, but
// not empty, not absolute (a leading "\" or "/"), no drive ("C:") and no ".." component.
int  appIsKitRelativeName(const char *name);
// Copies the kit folder's folder\file over the kit's texture file whole (a failed copy
// leaves the old texture) and prints the three copy lines in every case; a failed
// copy adds "could not copy texture: <file>: <reason>".
// 1 when copied; 0 when refused or the copy failed.
int  appCopyTextureFile(const char *folder, const char *file, const char *textureName);
// Loads the current part again from disk with its bars (the new texture shows).
void appReloadCurrentPart();
