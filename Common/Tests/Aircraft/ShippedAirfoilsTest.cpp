// The airfoil files the program ships, one set a layout, are our generator's sections: each reads back
// as the section it was written from. MORVELTA_UPDATE_AIRFOILS=1 writes them into Resources/Airfoil.
#include "Aircraft/AirfoilData.h"
#include "Aircraft/NacaAirfoil.h"

#include "AircraftFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

namespace {

// Points on each side of a section. Layout 3 joins the two sides into one run with the first point
// shared, so its files hold 2 * 61 - 1 = 121 points.
constexpr int16_t kShippedPoints = 61;

struct Shipped {
    const char* file;
    // Picks the branch of FileText that writes the file, and is also the value DetectAirfoilLayout
    // has to find.
    int16_t layout;
    int16_t series;
    const char16_t* designation;
    const char* title;
};

// The layout 1 entries are uncambered 00xx sections because that layout stores a single half
// thickness for each x. A cambered section written that way would lose its lower side.
const Shipped kShipped[] = {
    {"naca0009.dat", 1, kNacaFourDigit, u"0009", "NACA 0009 thickness, FORMAT 1 (percent of chord)"},
    {"naca0012.dat", 1, kNacaFourDigit, u"0012", "NACA 0012 thickness, FORMAT 1 (percent of chord)"},
    {"naca0015.dat", 1, kNacaFourDigit, u"0015", "NACA 0015 thickness, FORMAT 1 (percent of chord)"},
    {"naca2412.dat", 2, kNacaFourDigit, u"2412", "NACA 2412"},
    {"naca4415.dat", 2, kNacaFourDigit, u"4415", "NACA 4415"},
    {"naca23012.dat", 3, kNacaFiveDigit, u"23012", "NACA 23012"},
    {"naca16212.dat", 3, kNacaSixteen, u"16212", "NACA 16-212"},
};

// Six decimals round by at most 0.0000005, which stays inside the 1e-6 the test allows when it
// reads the values back.
std::string Pair(double x, double y) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(6) << x << "  " << y << "\r\n";
    return out.str();
}

std::string FileText(const Shipped& s, const Vec3* upper, const Vec3* lower) {
    const int n = kShippedPoints;
    std::string text = std::string(s.title) + "\r\n";
    // Layout 1 is in percent, so x = 0.3 is written as 30.000000, and the lower side is left out
    // as the mirror image of the upper.
    if (s.layout == 1) {
        text += "x (%)  half thickness (%)\r\n";
        for (int i = 0; i < n; ++i)
            text += Pair(upper[i].x * 100, upper[i].y * 100);
    } else if (s.layout == 2) {
        // Layout 2 starts with the point count of each side, here "61.  61.", and a blank line
        // parts the two sides.
        text += std::to_string(n) + ".  " + std::to_string(n) + ".\r\n\r\n";
        for (int i = 0; i < n; ++i)
            text += Pair(upper[i].x, upper[i].y);
        text += "\r\n";
        for (int i = 0; i < n; ++i)
            text += Pair(lower[i].x, lower[i].y);
    } else {
        // Layout 3 is one run round the section: back along the upper side from its last point to
        // its first, then out along the lower side.
        for (int i = n - 1; i >= 0; --i)
            text += Pair(upper[i].x, upper[i].y);
        // Starting at 1 keeps the point both sides share from being written twice.
        for (int i = 1; i < n; ++i)
            text += Pair(lower[i].x, lower[i].y);
    }
    return text;
}

class ShippedAirfoilsTest : public AircraftFixture {};

TEST_F(ShippedAirfoilsTest, EachFileReadsBackAsItsSection) {
    // Setting the variable is enough, whatever its value: MORVELTA_UPDATE_AIRFOILS=0 also rewrites
    // the files.
    const bool update = std::getenv("MORVELTA_UPDATE_AIRFOILS") != nullptr;
    for (const Shipped& s : kShipped) {
        Vec3 upper[kNacaMaxPoints], lower[kNacaMaxPoints];
        ASSERT_EQ(
            GenerateNacaAirfoil(s.series, kNacaSpacingLeading, kShippedPoints, s.designation, upper, lower),
            1);
        const std::string path = std::string(MORVELTA_RESOURCES "/Airfoil/") + s.file;
        // Binary mode keeps the "\r\n" of FileText as it is on Windows. The stream is a temporary,
        // so the file is closed before the lines below read it.
        if (update)
            std::ofstream(path, std::ios::binary) << FileText(s, upper, lower);

        const String wide = W(path);
        EXPECT_EQ(DetectAirfoilLayout(wide.Text()), s.layout) << s.file;
        AirfoilData data;
        ASSERT_TRUE(data.LoadFile(wide.Text())) << s.file;
        const int16_t expectedUpper = s.layout == 3 ? 2 * kShippedPoints - 1 : kShippedPoints;
        EXPECT_EQ(data.upper.count, expectedUpper) << s.file;
        EXPECT_EQ(data.lower.count, s.layout == 3 ? 0 : kShippedPoints) << s.file;
        for (int i = 0; i < kShippedPoints; ++i) {
            // In layout 3 both sides count outwards from index 60: upper point 60 is at index 0
            // and lower point 60 at index 120.
            const Vec3& up = s.layout == 3 ? data.upper.points[kShippedPoints - 1 - i] : data.upper.points[i];
            EXPECT_NEAR(up.x, upper[i].x, 1e-6) << s.file << " " << i;
            EXPECT_NEAR(up.y, upper[i].y, 1e-6) << s.file << " " << i;
            const Vec3& down =
                s.layout == 3 ? data.upper.points[kShippedPoints - 1 + i] : data.lower.points[i];
            // A layout 1 file has no lower points, so here this checks the side that the reader
            // has to supply itself.
            EXPECT_NEAR(down.x, lower[i].x, 1e-6) << s.file << " " << i;
            EXPECT_NEAR(down.y, lower[i].y, 1e-6) << s.file << " " << i;
        }
    }
}

} // namespace
