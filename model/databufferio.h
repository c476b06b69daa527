// The main window's parallel buffer save and load: one job-pool job per
// entry with a buffer, all run at once; the call returns when every job has
// ended. Entries without a buffer are skipped.
#pragma once

#include <QString>

// 0 when every entry was written (read), -2 when a column pointer is null or
// the count is negative, otherwise non-zero (a file could not be written, or
// could not be read as a whole buffer of its entry's size).
int HDRQ_MT_SaveDataBuffer(int n, QString* paths, unsigned char** buffers, int* widths, int* heights,
                           int* bytesPerPixel);
int HDRQ_MT_LoadDataBuffer(int n, QString* paths, unsigned char** buffers, int* widths, int* heights,
                           int* bytesPerPixel);

// Reads a data file into exactly length bytes by what it holds, whatever
// the compression setting is now: a deflated stream (4-byte big-endian
// length, then zlib) whose declared length is length (checked before
// inflating) and that inflates to it, or else a raw file of exactly length
// bytes. False, with the buffer untouched, for anything else.
bool HDRQ_LoadDataFile(unsigned char* buffer, unsigned length, const QString& path);
