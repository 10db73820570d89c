// The OBJ reader's core, apart from the drawing: what the import and its fuzz target share.
#pragma once

#include "Foundation/String.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class MeshEntity;

// What an OBJ file holds: its vertices (three doubles each), and its faces as one list in which each face
// is a -1 followed by its 0-based vertex numbers, with the line each face came from.
struct ObjContents {
    std::vector<double> vertices;
    std::vector<int32_t> faces;
    std::vector<long> faceLines;
};

// Why a file was refused: the message naming the file and its line, and the log's number.
struct ObjProblem {
    String text;
    int number = 0;
};

// Reads every line of the open file; 0 at the first syntax error or vertex number below 1 (the path
// names the file in the problem's text).
int16_t ReadObjLines(std::FILE* file, const String& path, ObjContents& contents, ObjProblem& problem);
// The one mesh of the faces (null when there is none); false for a face that names a vertex the file
// does not hold (the problem says which), or when memory is short.
bool MakeObjMesh(const ObjContents& contents, const String& path, MeshEntity** mesh, ObjProblem& problem);
