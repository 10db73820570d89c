// Frame capture.
#include "Files/FrameCapture.h"

// This version writes no movies, so no movie is ever open to take the frame.
void CaptureMovieFrame(void*, int32_t) {}
