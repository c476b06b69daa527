// Giving a decoded bitmap back off the preparing thread. Returning the memory
// of a large picture costs the kernel milliseconds (every page unmapped, every
// core of the process told); done on the thread that drives the banded passes,
// all band workers would wait for it. A single releasing thread, started on
// first use and ended with the process, unloads the bitmaps in hand-over
// order.
#pragma once

struct FIBITMAP;

namespace BitmapRelease {

// Hands the bitmap over (null does nothing). Without a releasing thread (it
// could not be started) the bitmap is unloaded at once.
void Later(FIBITMAP* bitmap);
// Returns once every bitmap handed over before is unloaded; where memory
// counts (before the next large allocation) the caller waits here.
void Wait();
// Bitmaps handed over and not yet unloaded.
int Pending();

}  // namespace BitmapRelease
