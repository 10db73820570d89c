// The file-record helpers of the model tests, built into this test executable as well.
#include "../Model/RecordFiles.cpp"
