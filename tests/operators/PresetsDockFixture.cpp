// The fixture's receiver window is a QObject: this file gives its header a
// source of the same name, so its meta-object code is generated.
#include "PresetsDockFixture.h"
