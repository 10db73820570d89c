// Writes the 3DM fixtures of the import tests with npm's rhino3dm, a public 3DM library, so that the
// reader is tested on files another program wrote. The files are committed beside this script; run it
// again only to change them (scripts/setup.sh installs the package into build/node):
//   node Common/Tests/Data/Files/Rhino3dm/make-fixtures.mjs [output folder]
// dump-chunks.py beside it prints a file's chunks, to study the layout.
import { createRequire } from "node:module";
import { writeFileSync, mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, "../../../../..");
const require = createRequire(join(root, "build/node/package.json"));
const rhino3dm = await require("rhino3dm")();
const out = process.argv[2] ?? here;
mkdirSync(out, { recursive: true });

function save(doc, name, version) {
    const options = new rhino3dm.File3dmWriteOptions();
    options.version = version;
    const bytes = doc.toByteArrayOptions(options);
    writeFileSync(join(out, name), bytes);
}

function addLayer(doc, name, r, g, b) {
    const layer = new rhino3dm.Layer();
    layer.name = name;
    layer.color = { r, g, b, a: 255 };
    return doc.layers().add(layer);
}

function attributes(layer, changes = {}) {
    const a = new rhino3dm.ObjectAttributes();
    a.layerIndex = layer;
    Object.assign(a, changes);
    return a;
}

// Every kind of object the import converts, in millimetres, on a default layer and a blue one.
function objectsModel() {
    const doc = new rhino3dm.File3dm();
    doc.settings().modelUnitSystem = rhino3dm.UnitSystem.Millimeters;
    const base = addLayer(doc, "Default", 0, 0, 0);
    const blue = addLayer(doc, "Blue", 0, 0, 255);
    const off = new rhino3dm.Layer();
    off.name = "Off";
    off.visible = false;
    doc.layers().add(off);
    const o = doc.objects();
    // 1: a red line, its colour its own
    o.add(new rhino3dm.LineCurve([0, 0, 0], [25.4, 0, 0]),
        attributes(base, { colorSource: rhino3dm.ObjectColorSource.ColorFromObject, objectColor: { r: 255, g: 0, b: 0, a: 255 } }));
    // 2: an arc of a quarter turn, radius 10 about (50, 0)
    const arc = new rhino3dm.Arc(new rhino3dm.Circle([50, 0, 0], 10), Math.PI / 2);
    o.add(rhino3dm.ArcCurve.createFromArc(arc), attributes(base));
    // 3: a full circle on the blue layer, coloured by its layer
    o.add(rhino3dm.ArcCurve.createFromCircle(new rhino3dm.Circle([100, 0, 0], 5)), attributes(blue));
    // 4: a rational NURBS curve of degree 2
    const nurbs = rhino3dm.NurbsCurve.create(false, 2, [[0, 10, 0], [10, 20, 0], [20, 10, 0]]);
    nurbs.points().makeRational();
    nurbs.points().set(1, [10, 20, 0, 0.5]);
    o.add(nurbs, attributes(base));
    // 5: a polycurve of a line and an arc
    const poly = new rhino3dm.PolyCurve();
    poly.appendCurve(new rhino3dm.LineCurve([30, 30, 0], [20, 30, 0]));
    if (!poly.appendArc(new rhino3dm.Arc(new rhino3dm.Circle([15, 30, 0], 5), Math.PI)))
        throw new Error("the polycurve's arc does not join");
    o.add(poly, attributes(base));
    // 6 and 7: point clouds of one and three points
    const one = new rhino3dm.PointCloud();
    one.add([1, 2, 3]);
    o.add(one, attributes(base));
    const three = new rhino3dm.PointCloud();
    three.add([0, 0, 5]);
    three.add([1, 0, 5]);
    three.add([0, 1, 5]);
    o.add(three, attributes(base));
    // 8: a mesh of a triangle and a quad
    const mesh = new rhino3dm.Mesh();
    mesh.vertices().add(0, 0, 0);
    mesh.vertices().add(10, 0, 0);
    mesh.vertices().add(10, 10, 0);
    mesh.vertices().add(0, 10, 0);
    mesh.vertices().add(20, 0, 0);
    mesh.faces().addQuadFace(0, 1, 2, 3);
    mesh.faces().addTriFace(1, 4, 2);
    mesh.normals().computeNormals();
    o.add(mesh, attributes(base));
    // 8b: a mesh large enough to be stored compressed, a 6 x 6 grid of vertices
    const grid = new rhino3dm.Mesh();
    for (let j = 0; j < 6; ++j)
        for (let i = 0; i < 6; ++i)
            grid.vertices().add(i, j, 1);
    for (let j = 0; j < 5; ++j)
        for (let i = 0; i < 5; ++i)
            grid.faces().addQuadFace(j * 6 + i, j * 6 + i + 1, j * 6 + i + 7, j * 6 + i + 6);
    o.add(grid, attributes(base));
    // 8c: a NURBS curve with a zero weight, which has no point there
    const zero = rhino3dm.NurbsCurve.create(false, 2, [[0, 70, 0], [10, 80, 0], [20, 70, 0]]);
    zero.points().makeRational();
    zero.points().set(1, [0, 0, 0, 0]);
    o.add(zero, attributes(base));
    // 9: a hidden line
    o.add(new rhino3dm.LineCurve([0, -10, 0], [10, -10, 0]), attributes(base, { mode: rhino3dm.ObjectMode.Hidden }));
    // 10: a point
    o.add(new rhino3dm.Point([7, 8, 9]), attributes(base));
    // 11: a polyline
    o.add(new rhino3dm.PolylineCurve([[0, 50, 0], [10, 50, 0], [10, 60, 0]]), attributes(base));
    // 12: a box
    const box = new rhino3dm.BoundingBox([0, 0, 0], [10, 20, 30]);
    o.add(rhino3dm.Brep.createFromBoundingBox(box), attributes(base));
    // 13: a bilinear NURBS surface with one corner raised, named
    const surface = rhino3dm.NurbsSurface.create(3, false, 2, 2, 2, 2);
    surface.points().set(0, 0, [0, 0, 0, 1]);
    surface.points().set(1, 0, [10, 0, 0, 1]);
    surface.points().set(0, 1, [0, 10, 0, 1]);
    surface.points().set(1, 1, [10, 10, 5, 1]);
    for (const knots of [surface.knotsU(), surface.knotsV()]) {
        knots.set(0, 0);
        knots.set(1, 1);
    }
    o.add(surface, attributes(base, { name: "Patch" }));
    // lights: a spot and a point
    const spot = new rhino3dm.Light();
    spot.lightStyle = rhino3dm.LightStyle.WorldSpot;
    spot.location = [0, 0, 100];
    spot.direction = [0, 0, -1];
    spot.spotAngleRadians = Math.PI / 6;
    spot.name = "Spot";
    o.add(spot, attributes(base));
    const point = new rhino3dm.Light();
    point.lightStyle = rhino3dm.LightStyle.WorldPoint;
    point.location = [10, 20, 30];
    point.name = "Bulb";
    o.add(point, attributes(base));
    return doc;
}

function lineModel(units, length) {
    const doc = new rhino3dm.File3dm();
    doc.settings().modelUnitSystem = units;
    const layer = addLayer(doc, "Default", 0, 0, 0);
    doc.objects().add(new rhino3dm.LineCurve([0, 0, 0], [length, 0, 0]), attributes(layer));
    return doc;
}

// The import scenario's drawing, in millimetres: a red line from (0, 0, 0) to (50.8, 25.4, 0), a circle of
// radius 25.4 about (101.6, 0, 0) on a blue layer in the layer's colour, and a green quad mesh.
function scenarioModel() {
    const doc = new rhino3dm.File3dm();
    doc.settings().modelUnitSystem = rhino3dm.UnitSystem.Millimeters;
    const base = addLayer(doc, "Default", 0, 0, 0);
    const blue = addLayer(doc, "Blue", 0, 0, 255);
    const own = (r, g, b) =>
        attributes(base, { colorSource: rhino3dm.ObjectColorSource.ColorFromObject, objectColor: { r, g, b, a: 255 } });
    doc.objects().add(new rhino3dm.LineCurve([0, 0, 0], [50.8, 25.4, 0]), own(255, 0, 0));
    doc.objects().add(rhino3dm.ArcCurve.createFromCircle(new rhino3dm.Circle([101.6, 0, 0], 25.4)), attributes(blue));
    const mesh = new rhino3dm.Mesh();
    for (const [x, y] of [[0, -50.8], [50.8, -50.8], [50.8, -25.4], [0, -25.4]])
        mesh.vertices().add(x, y, 0);
    mesh.faces().addQuadFace(0, 1, 2, 3);
    doc.objects().add(mesh, own(0, 255, 0));
    return doc;
}

// Two surfaces that are not NURBS surfaces, in millimetres: a plane surface at z = 10 over 0..20 x 0..30,
// its parameters not its extents, and a cylinder of revolution of radius 40 about the z axis.
function surfacesModel() {
    const doc = new rhino3dm.File3dm();
    doc.settings().modelUnitSystem = rhino3dm.UnitSystem.Millimeters;
    const base = addLayer(doc, "Default", 0, 0, 0);
    const plane = rhino3dm.Plane.worldXY();
    plane.origin = [0, 0, 10];
    const flat = new rhino3dm.PlaneSurface(plane, [0, 20], [0, 30]);
    flat.setDomain(0, [0, 1]);
    flat.setDomain(1, [5, 7]);
    doc.objects().add(flat, attributes(base, { name: "Flat" }));
    const generatrix = new rhino3dm.LineCurve([40, 0, 0], [40, 0, 10]);
    const axis = new rhino3dm.Line([0, 0, 0], [0, 0, 10]);
    doc.objects().add(rhino3dm.RevSurface.create(generatrix, axis, 0, 2 * Math.PI), attributes(base));
    return doc;
}

for (let version = 4; version <= 8; ++version)
    save(objectsModel(), `objects-v${version}.3dm`, version);
for (let version = 4; version <= 8; ++version)
    save(surfacesModel(), `surfaces-v${version}.3dm`, version);
save(lineModel(rhino3dm.UnitSystem.Millimeters, 25.4), "line-mm.3dm", 8);
save(lineModel(rhino3dm.UnitSystem.Centimeters, 2.54), "line-cm.3dm", 8);
save(lineModel(rhino3dm.UnitSystem.Meters, 1), "line-m.3dm", 8);
save(lineModel(rhino3dm.UnitSystem.Millimeters, 25.4), "line-mm-v4.3dm", 4);
save(scenarioModel(), "scenario.3dm", 8);
