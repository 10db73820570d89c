// Frame capture of the current view into an open movie.
#pragma once

#include <cstdint>

// Grabs one frame of the current view window into the open movie of the capture source.
void CaptureMovieFrame(void* source, int32_t frame);
