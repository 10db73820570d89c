// Frame capture.
#include "Files/FrameCapture.h"

// Minimal until the frame capture is built: it will compress the view's pixels into the movie.
void CaptureMovieFrame(void*, int32_t) {}
