#!/usr/bin/env python3
# STL files through the numpy STL library, for the STL tests: "read PATH" prints the facet count and then
# each facet's nine vertex values, one facet a line; "write PATH ascii|binary NAME V..." writes the facets
# of the values (nine a facet) as one solid.
import sys

import numpy as np
from stl import Mode, mesh


def main():
    command, path = sys.argv[1], sys.argv[2]
    if command == "read":
        m = mesh.Mesh.from_file(path)
        print(len(m.vectors))
        for facet in m.vectors:
            print(" ".join("%.9g" % value for value in facet.flatten()))
    elif command == "write":
        mode = Mode.ASCII if sys.argv[3] == "ascii" else Mode.BINARY
        values = np.array([float(v) for v in sys.argv[5:]], dtype=np.float32).reshape(-1, 3, 3)
        m = mesh.Mesh(np.zeros(len(values), dtype=mesh.Mesh.dtype), name=sys.argv[4])
        m.vectors[:] = values
        m.update_normals()
        m.save(path, mode=mode)
    else:
        sys.exit("unknown command " + command)


main()
