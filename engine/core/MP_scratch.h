// Keeping the effects' shared scratch block (MP_buffer, MP_UpdateBuffer)
// between computations. The block grows when a call needs more and stays:
// fresh memory costs a page fault per page on its first touch, which on many
// threads takes longer than a quick effect itself (on a virtual machine each
// such fault may also cost one on the host).
#pragma once

#include <cstddef>
#include <cstdint>

// Between computations: keeps the first `keepBytes` of the block resident for
// the next calls and gives the pages beyond them back to the system (they
// read as zero when touched again); the block itself and its size stay.
void MP_TrimBuffer(size_t keepBytes);

// MP_TrimBuffer keeping what an effect on a 16-bit RGB picture of this size
// asks for at most (6 bytes a pixel).
inline void MP_KeepBufferForPicture(uint64_t width, uint64_t height) { MP_TrimBuffer((size_t)(width * height * 6)); }
