// Drawings written through memory: the stream a drawing is written to gathers its bytes in a window over
// the end of the file and writes them in large blocks, and the lengths that records patch behind them are
// put straight into the bytes held, without moving the stream.
#pragma once

#include <cstddef>
#include <cstdio>

// The stream to write a drawing to: one in memory for the file, or the file itself where such streams
// are not to be had. Closing the stream writes what the file does not hold yet and closes the file.
std::FILE* StageWrites(std::FILE* file);

// Everything written to a staged stream so far, on its file (the stream's own buffer must have been
// flushed). True for a stream that is not staged.
bool WriteStagedBytes(std::FILE* stream);

// The byte position of a staged stream, asked without a call into the stream; -1 for another stream.
long StagedPosition(std::FILE* stream);

// Puts n bytes at an earlier position of a staged stream, which keeps its own position: into the
// stream's buffer, the window or the file, wherever those bytes lie now. False for another stream, or
// for bytes that were never written.
bool PatchStagedBytes(std::FILE* stream, long position, const void* bytes, size_t n);

// The system's error number (errno) of the last write, seek or close of a staged stream that failed, and
// forgets it; 0 when none failed since the last call.
int TakeStagedWriteError();
