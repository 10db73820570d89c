// The drawing-window fixture of the model tests, built into this test executable as well.
#include "../Model/DrawingWindowFixture.cpp"
