// groupbar.h -- the group bar of the bottom panel: ancestors, the group, its children
#pragma once

struct AppPart;

// Builds the bar of the node, or with null that of the last group shown.
void appBuildGroupBar(AppPart *node);
// Callback of every part button of the bar; name is the part's ID; 0.
int  appOnGroupBarButton(const char *name);
// The last group shown (null at start); cleared by appForgetLastGroup.
AppPart *appLastGroupShown();
void     appForgetLastGroup();
