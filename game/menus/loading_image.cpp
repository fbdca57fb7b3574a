/*
 * Clears the class-wide flag so that an earlier press does not carry over into this screen.
 */
#include "game/menus/loading_image.h"

void LoadingImage::beforeFirstFrame() { loadingstart = false; }
