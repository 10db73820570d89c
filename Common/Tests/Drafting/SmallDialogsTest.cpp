// The records behind the small dialogs: the Change Layer list of a layer tree, indented by level, and the
// eye-dropper filter read from and written to its settings section.
#include "../Foundation/TextTestSupport.h"
#include "Drafting/EyeDropperFilter.h"
#include "Drafting/LayerChooser.h"

#include "DraftingFixture.h"
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Model/LayerTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SmallDialogsTest : public DraftingFixture {};

TEST_F(SmallDialogsTest, LayerListIndentsSubLayersByThreeBlanksALevel) {
    LayerTree tree(false);
    LayerTree* saved = gLayers;
    // LayerChoices takes no tree and reads the global one. The tree here is local, so the saved
    // pointer has to be put back before the test ends; the checks in between are EXPECTs, which do
    // not leave the test early.
    gLayers = &tree;
    const String top(u"Top"), mid(u"Mid"), low(u"Low"), next(u"Next");
    const uint16_t a = tree.CreateLayer(&top, kRootLayer, false);
    const uint16_t b = tree.CreateLayer(&mid, a, false);
    tree.CreateLayer(&low, b, false);
    tree.CreateLayer(&next, kRootLayer, false);
    std::vector<std::string> shown;
    for (const auto& [name, id] : LayerChoices(kNoLayer, kLayerTypeOrdinary))
        shown.push_back(Narrow(name));
    // Low lies two levels down and gets 2 x 3 = 6 blanks. Next follows Low with no indent, so a
    // layer's whole branch is listed before its next sibling.
    EXPECT_EQ(shown, (std::vector<std::string>{"Top", "   Mid", "      Low", "Next"}));
    // Below a parent, its children start at no indent.
    shown.clear();
    // Indents count from the given parent, which is not listed itself: Mid drops from three blanks
    // to none and Low from six to three.
    for (const auto& [name, id] : LayerChoices(a, kLayerTypeOrdinary))
        shown.push_back(Narrow(name));
    EXPECT_EQ(shown, (std::vector<std::string>{"Mid", "   Low"}));
    gLayers = saved;
}

TEST_F(SmallDialogsTest, EyeDropperFilterReadsAllOffAsAllOn) {
    const std::string file = WriteInstallFile("dialogs.ini", "");
    const String path = W(file.c_str());
    struct Case {
        EyeDropperFilter stored;
        EyeDropperFilter read;
    } cases[] = {
        {{0, 1, 0, 1}, {0, 1, 0, 1}},
        {{0, 0, 0, 0}, {1, 1, 1, 1}},
        {{1, 0, 0, 0}, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        c.stored.Save(u"Eye Dropper Filter", path.Text());
        EyeDropperFilter read;
        // 7 occurs in no stored or expected filter, so a field that Load left untouched would fail
        // the comparison.
        read.SetAllTo(7);
        read.Load(u"Eye Dropper Filter", path.Text());
        EXPECT_TRUE(read.Equals(c.read));
    }
    EyeDropperFilter absent;
    // With its section absent, Load ends at the values of a default-built filter and does not keep
    // the zeros set here.
    absent.SetAllTo(0);
    absent.Load(u"Nothing Here", path.Text());
    EXPECT_TRUE(absent.Equals(EyeDropperFilter()));
}

} // namespace
