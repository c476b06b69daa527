// Loads the effect texture files into the engine's texture table.
#pragma once

#include <QString>

#include <array>
#include <ostream>

#include "textureslots.h"

namespace TextureLoader {

// The two folders a texture file is looked for in, in this order (each ends
// with "/"): the per-user add-on texture folder and the installation's.
struct SFolders {
    QString user;
    QString install;
};

// Fills one slot from one file. Does nothing when the slot is not needed.
// In each folder the plain ".dat" file is taken before its packed form
// (TextureCodec), which the installation ships in its place.
// The slot is allocated before the file is looked for; a missing, unreadable
// or short file leaves the rest of the block zero. A non-zero `convert` turns
// the 16-bit pixels into 8-bit RGB (item size 3). Only regular files are read,
// and only width x height x bytes-per-pixel bytes of them.
void LoadTexture(const SFolders& folders, const QString& name, int slot, int width, int height, int bytesPerPixel,
                 int type, int convert);

// Loads every entry of the switched-on groups whose slot is needed (the
// groups mark their fixed slots first) and writes the memory line to `log`.
void LoadAllTextures(const SFolders& folders, const std::array<bool, TextureSlots::kGroupCount>& groups,
                     std::ostream& log);

// Marks the needed slots as LoadAllTextures does and offers them to the
// engine to be read on first use: nothing is read now, and each texture is
// read when an effect first asks for its slot. Writes the memory line (what is
// held now) and, when any is offered, a line with the count and size of the
// offered textures.
void OfferAllTextures(const SFolders& folders, const std::array<bool, TextureSlots::kGroupCount>& groups,
                      std::ostream& log);

// Frees every slot and writes the memory line to `log`.
void FreeAllTextures(std::ostream& log);

// The texture table's memory in MB as the memory lines show it.
double TextureMemoryMB();

}  // namespace TextureLoader
