/*
 * Registers the shared curves as the single instance, kept across scene loads.
 */
#include "game/ui/animationCurves.h"

#include "game/ui/ExtensionMethods.h"

void animationCurves::onCreate() { ExtensionMethods::makeSingleton(this, instance, node()); }
