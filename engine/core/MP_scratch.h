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

// Makes a block of `bytes` ready for the next MP_UpdateBuffer that asks for
// more than the present block holds: the block is taken now and a thread of
// low priority faults its pages in, so that an effect's first call on a new
// picture finds memory that is already there. The request that comes first
// takes the block over at once, as far as it is faulted in (a call never
// waits for the rest); MP_ClearBuffer gives it back. Nothing happens when
// the present block is large enough or a reservation of at least this size
// stands.
void MP_ReserveBuffer(size_t bytes);
// Whether a reservation is still faulting its pages in (for tests and
// benchmarks, which wait for it as a user looks at a picture first).
bool MP_BufferReservationRunning();

// MP_TrimBuffer keeping what an effect on a 16-bit RGB picture of this size
// asks for at most (6 bytes a pixel). A size without a picture (unknown
// sides, or beyond the allocation limit) trims nothing.
void MP_KeepBufferForPicture(uint64_t width, uint64_t height);
// MP_ReserveBuffer for what an effect on a 16-bit RGB picture of this size
// asks for at most: the model calls it once a full-size result is there for
// the effects to work on (after the merge, whose own memory is given back
// by then, so the reservation does not add to its peak).
void MP_ReserveBufferForPicture(uint64_t width, uint64_t height);
