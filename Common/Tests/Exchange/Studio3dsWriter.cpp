// Writes a 3D Studio file with lib3ds (Debian lib3ds-dev) for the import's tests, so that they read files
// of a writer that is not the program's own. Reads lines from standard input:
//   material NAME R G B      an ambient colour of three values from 0 to 1
//   mesh NAME                starts a triangle object
//   point X Y Z              a point of the current object
//   face A B C MATERIAL      a face of the current object by 0-based point numbers; "-" for no material
// and saves the file named by the first argument. Exit status 0 when it was written.
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Object {
    std::string name;
    std::vector<float> points;
    std::vector<std::pair<std::vector<int>, std::string>> faces;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    Lib3dsFile* file = lib3ds_file_new();
    std::vector<Object> objects;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "material") {
            Lib3dsMaterial* material = lib3ds_material_new();
            std::string name;
            in >> name >> material->ambient[0] >> material->ambient[1] >> material->ambient[2];
            std::strncpy(material->name, name.c_str(), sizeof material->name - 1);
            lib3ds_file_insert_material(file, material);
        } else if (word == "mesh") {
            objects.emplace_back();
            in >> objects.back().name;
        } else if (word == "point" && !objects.empty()) {
            float x, y, z;
            in >> x >> y >> z;
            objects.back().points.insert(objects.back().points.end(), {x, y, z});
        } else if (word == "face" && !objects.empty()) {
            std::vector<int> corners(3);
            std::string material;
            in >> corners[0] >> corners[1] >> corners[2] >> material;
            objects.back().faces.push_back({corners, material == "-" ? std::string() : material});
        }
    }
    for (const Object& object : objects) {
        Lib3dsMesh* mesh = lib3ds_mesh_new(object.name.c_str());
        lib3ds_mesh_new_point_list(mesh, Lib3dsDword(object.points.size() / 3));
        for (size_t i = 0; i < object.points.size() / 3; ++i)
            for (int k = 0; k < 3; ++k)
                mesh->pointL[i].pos[k] = object.points[3 * i + k];
        lib3ds_mesh_new_face_list(mesh, Lib3dsDword(object.faces.size()));
        for (size_t i = 0; i < object.faces.size(); ++i) {
            for (int k = 0; k < 3; ++k)
                mesh->faceL[i].points[k] = Lib3dsWord(object.faces[i].first[k]);
            std::strncpy(mesh->faceL[i].material, object.faces[i].second.c_str(),
                         sizeof mesh->faceL[i].material - 1);
        }
        lib3ds_file_insert_mesh(file, mesh);
    }
    const bool saved = lib3ds_file_save(file, argv[1]);
    lib3ds_file_free(file);
    return saved ? 0 : 1;
}
