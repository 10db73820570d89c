// Colour counts over grabbed screens, and text read with the OCR engine.
#include "Acceptance/Driver/Picture.h"

#include <set>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSaveFile>

#include <tesseract/baseapi.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <list>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include <sys/stat.h>

namespace Acceptance {

namespace {

// Whether the image's pixels are QRgb values as they lie in its scan lines (what QImage::pixel gives).
bool Raw32(const QImage& image) {
    const QImage::Format format = image.format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// The part of the region that the image covers, in the image's own coordinates.
QRect Local(const QImage& image, const QRect& region) {
    return region.translated(-image.offset()).intersected(image.rect());
}

// The OCR engine of this process, its English model loaded once: loading it costs far more than reading
// one region. Set up as the engine's command-line tool reads a region saved as an image: one uniform block of
// text, at the image's resolution.
tesseract::TessBaseAPI* Ocr() {
    static std::unique_ptr<tesseract::TessBaseAPI> engine = [] {
        auto api = std::make_unique<tesseract::TessBaseAPI>();
        if (api->Init(nullptr, "eng") != 0)
            return std::unique_ptr<tesseract::TessBaseAPI>();
        api->SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
        return api;
    }();
    return engine.get();
}

// A second engine for numbers alone: one line of the characters a number has.
tesseract::TessBaseAPI* NumberOcr() {
    static std::unique_ptr<tesseract::TessBaseAPI> engine = [] {
        auto api = std::make_unique<tesseract::TessBaseAPI>();
        if (api->Init(nullptr, "eng") != 0)
            return std::unique_ptr<tesseract::TessBaseAPI>();
        api->SetPageSegMode(tesseract::PSM_SINGLE_LINE);
        api->SetVariable("tessedit_char_whitelist", "0123456789.-");
        return api;
    }();
    return engine.get();
}

template <typename Test>
int Count(const QImage& image, const QRect& region, Test test) {
    const QRect local = Local(image, region);
    int count = 0;
    for (int y = local.top(); y <= local.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = local.left(); x <= local.right(); ++x)
            count += test(line[x]) ? 1 : 0;
    }
    return count;
}

} // namespace

bool ColourNear(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

namespace {

// The text as Simplified makes it and, when asked, for each of its characters whether a blank stood
// before it (so that numbers the blanks kept apart stay apart).
std::string SimplifiedMarkingBlanks(const std::string& text, std::vector<bool>* afterBlank) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isspace(u)) {
            blank = true;
            continue;
        }
        if (c == '&')
            continue;
        out += char(std::tolower(u));
        if (afterBlank)
            afterBlank->push_back(blank);
        blank = false;
    }
    return out;
}

} // namespace

std::string Simplified(const std::string& text) {
    return SimplifiedMarkingBlanks(text, nullptr);
}

int CountColour(const QImage& image, const QRect& region, QRgb colour, int tolerance) {
    return Count(image, region, [&](QRgb pixel) { return ColourNear(pixel, colour, tolerance); });
}

int CountOtherThan(const QImage& image, const QRect& region, QRgb colour, int tolerance) {
    return Count(image, region, [&](QRgb pixel) { return !ColourNear(pixel, colour, tolerance); });
}

int CountChanged(const QImage& before, const QImage& after, const QRect& region, int tolerance) {
    const QRect local =
        Local(before, region).intersected(Local(after, region).translated(after.offset() - before.offset()));
    const QPoint shift = before.offset() - after.offset();
    int count = 0;
    if (!Raw32(before) || !Raw32(after)) {
        for (int y = local.top(); y <= local.bottom(); ++y)
            for (int x = local.left(); x <= local.right(); ++x)
                count += ColourNear(before.pixel(x, y), after.pixel(x + shift.x(), y + shift.y()), tolerance)
                             ? 0
                             : 1;
        return count;
    }
    // Scan lines straight: waits compare whole drawing areas in every poll.
    for (int y = local.top(); y <= local.bottom(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y + shift.y())) + shift.x();
        for (int x = local.left(); x <= local.right(); ++x)
            count += ColourNear(a[x], b[x], tolerance) ? 0 : 1;
    }
    return count;
}

std::vector<QRect> OutlineBoxes(int cx, int cy, int a, int b, const std::vector<int>& degrees) {
    std::vector<QRect> boxes;
    for (int angle : degrees) {
        const double t = angle * M_PI / 180;
        const int x = cx + int(std::lround(a * std::cos(t))), y = cy - int(std::lround(b * std::sin(t)));
        boxes.emplace_back(x - 3, y - 3, 7, 7);
    }
    return boxes;
}

int BoxesChanged(const QImage& before, const QImage& after, const std::vector<QRect>& boxes) {
    int changed = 0;
    for (const QRect& box : boxes)
        changed += CountChanged(before, after, box) > 0 ? 1 : 0;
    return changed;
}

QRgb CommonColour(const QImage& image, const QRect& region) {
    std::map<QRgb, int> counts;
    Count(image, region, [&](QRgb pixel) {
        ++counts[pixel | 0xff000000u];
        return false;
    });
    QRgb best = 0;
    int most = -1;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            best = colour;
            most = count;
        }
    return best;
}

QPointF InkCentroid(const QImage& image, const QRect& region) {
    const QRgb background = CommonColour(image, QRect(region.topLeft(), QSize(80, 80)));
    double sx = 0, sy = 0;
    long n = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                    std::abs(qBlue(p) - qBlue(background)) >
                24) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

int CountColourful(const QImage& image, const QRect& region, int minimumSpread) {
    return Count(image, region, [&](QRgb pixel) {
        const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
        const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
        return high - low >= minimumSpread;
    });
}

ColourSpread SpreadOfColour(const QImage& image, const QRect& region, QRgb colour, int tolerance) {
    ColourSpread s;
    const QRect local = Local(image, region);
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int y = local.top(); y <= local.bottom(); ++y)
        for (int x = local.left(); x <= local.right(); ++x) {
            if (!ColourNear(image.pixel(x, y), colour, tolerance))
                continue;
            const double px = x + image.offset().x(), py = y + image.offset().y();
            ++s.count;
            sx += px;
            sy += py;
            sxx += px * px;
            syy += py * py;
            sxy += px * py;
        }
    if (s.count == 0)
        return s;
    s.x = sx / s.count;
    s.y = sy / s.count;
    const double cxx = sxx / s.count - s.x * s.x, cyy = syy / s.count - s.y * s.y;
    const double cxy = sxy / s.count - s.x * s.y;
    // Screen rows grow downwards: the angle a person sees turns the other way.
    const double angle = -0.5 * std::atan2(2 * cxy, cxx - cyy) * 180 / M_PI;
    s.angle = std::fmod(angle + 360, 180);
    return s;
}

int BusiestRow(const QImage& image, const QRect& region, QRgb colour) {
    int best = -1, most = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        const int n = CountColour(image, QRect(region.left(), y, region.width(), 1), colour);
        if (n > most)
            most = n, best = y;
    }
    return best;
}

bool IsOrangeShade(QRgb pixel) {
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return r > 90 && b < r / 3 && g > r / 4 && g < r * 4 / 5;
}

int CountOranges(const QImage& image, const QRect& region) {
    return Count(image, region, IsOrangeShade);
}

QRect BoxOfOranges(const QImage& image, const QRect& region) {
    const QRect local = Local(image, region);
    QRect box;
    for (int y = local.top(); y <= local.bottom(); ++y)
        for (int x = local.left(); x <= local.right(); ++x)
            if (IsOrangeShade(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box.isNull() ? box : box.translated(image.offset());
}

QRect BoxOfColour(const QImage& image, const QRect& region, QRgb colour, int tolerance) {
    const QRect local = Local(image, region);
    QRect box;
    for (int y = local.top(); y <= local.bottom(); ++y)
        for (int x = local.left(); x <= local.right(); ++x)
            if (ColourNear(image.pixel(x, y), colour, tolerance))
                box |= QRect(x, y, 1, 1);
    return box.isNull() ? box : box.translated(image.offset());
}

QRect BoxOfReds(const QImage& image, const QRect& region, int margin, int* count) {
    QRect box;
    int pixels = 0;
    const QRect inside = region.intersected(QRect(image.offset(), image.size()));
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = image.pixel(QPoint(x, y) - image.offset());
            if (qRed(pixel) > qGreen(pixel) + margin && qRed(pixel) > qBlue(pixel) + margin) {
                box |= QRect(x, y, 1, 1);
                ++pixels;
            }
        }
    if (count)
        *count = pixels;
    return box;
}

int CountRedPatches(const QImage& image, const QRect& region, int margin) {
    const QRect inside = region.intersected(QRect(image.offset(), image.size()));
    if (inside.isEmpty())
        return 0;
    const int width = inside.width(), height = inside.height();
    std::vector<char> red(size_t(width) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb p = image.pixel(QPoint(inside.left() + x, inside.top() + y) - image.offset());
            red[size_t(y) * width + x] = qRed(p) > qGreen(p) + margin && qRed(p) > qBlue(p) + margin;
        }
    std::vector<int> sizes;
    std::vector<size_t> stack;
    for (size_t start = 0; start < red.size(); ++start) {
        if (!red[start])
            continue;
        int size = 0;
        red[start] = 0;
        stack.push_back(start);
        while (!stack.empty()) {
            const size_t at = stack.back();
            stack.pop_back();
            ++size;
            const int x = int(at % width), y = int(at / width);
            const size_t next[] = {x > 0 ? at - 1 : at, x + 1 < width ? at + 1 : at, y > 0 ? at - width : at,
                                   y + 1 < height ? at + width : at};
            for (size_t n : next)
                if (red[n]) {
                    red[n] = 0;
                    stack.push_back(n);
                }
        }
        sizes.push_back(size);
    }
    const int largest = sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end());
    return int(std::count_if(sizes.begin(), sizes.end(), [&](int size) { return size * 4 >= largest; }));
}

QRect BoxOfGreens(const QImage& image, const QRect& region, int* count) {
    QRect box;
    int pixels = 0;
    const QRect inside = region.intersected(QRect(image.offset(), image.size()));
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        int left = -1, right = -1, inRow = 0;
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = image.pixel(QPoint(x, y) - image.offset());
            if (qGreen(p) > qRed(p) + 25 && qGreen(p) > qBlue(p) + 25) {
                left = left < 0 ? x : left;
                right = x;
                ++inRow;
            }
        }
        if (inRow > 20) {
            box |= QRect(left, y, right - left + 1, 1);
            pixels += inRow;
        }
    }
    if (count)
        *count = pixels;
    return box;
}

namespace {

// Interface text is small: three times larger and in grey levels the OCR engine reads it reliably.
constexpr int kTextScale = 3;

// Readings shared by every scenario of a run: the same menus, boxes and prompts come up in scenario after
// scenario, and the engine reads a picture the same whatever it read before, so a reading another scenario
// stored is the one this one's engine would give. Kept by a digest of the picture and of what reads it (the
// engine's version, this executable as built); scripts/ctest.sh empties the folder at each run's start.
QString StoredReadingFile(const std::string& pixels) {
    static const QByteArray reader = [] {
        struct stat self {};
        const bool known = stat("/proc/self/exe", &self) == 0;
        const std::string identity = std::string(tesseract::TessBaseAPI::Version()) + ":" +
                                     std::to_string(known ? self.st_size : 0) + ":" +
                                     std::to_string(known ? self.st_mtim.tv_sec : 0) + ":" +
                                     std::to_string(known ? self.st_mtim.tv_nsec : 0) + ":";
        return QByteArray::fromStdString(identity);
    }();
    static const QString folder = [] {
        const QString path = QStringLiteral(MORVELTA_ACCEPTANCE_DIR "/ocr-readings");
        QDir().mkpath(path);
        return path;
    }();
    QCryptographicHash digest(QCryptographicHash::Sha256);
    digest.addData(reader);
    digest.addData(QByteArrayView(pixels.data(), qsizetype(pixels.size())));
    return folder + "/" + QString::fromLatin1(digest.result().toHex());
}

bool LoadStoredReading(const QString& file, std::string* answer) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    *answer = in.readAll().toStdString();
    return true;
}

// Written whole under another name and renamed, so that a scenario reading at the same moment finds the
// whole reading or none.
void StoreReading(const QString& file, const std::string& answer) {
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly) &&
        out.write(answer.data(), qint64(answer.size())) == qint64(answer.size()))
        out.commit();
}

// What the engine read in the grey picture, by the engine's kind. A scenario that waits on a text reads
// the same unchanged region many times over, so the answers for the pictures read last are kept by their
// pixels, before any of the work of reading (the enlarged copy costs more than the comparison); a picture
// not among them is looked for among the run's stored readings before the engine reads it.
template <typename Read>
std::string RecentlyRead(const QImage& grey, char kind, Read read) {
    static std::list<std::pair<std::string, std::string>> recent;
    std::string pixels;
    pixels.reserve(size_t(grey.height()) * size_t(grey.width()) + 16);
    pixels += kind + std::to_string(grey.width()) + "x" + std::to_string(grey.height()) + ":";
    for (int y = 0; y < grey.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(grey.constScanLine(y)), size_t(grey.width()));
    for (auto it = recent.begin(); it != recent.end(); ++it)
        if (it->first == pixels) {
            recent.splice(recent.begin(), recent, it);
            return recent.front().second;
        }
    const QString file = StoredReadingFile(pixels);
    std::string answer;
    if (!LoadStoredReading(file, &answer)) {
        answer = read();
        StoreReading(file, answer);
    }
    recent.emplace_front(std::move(pixels), std::move(answer));
    if (recent.size() > 16)
        recent.pop_back();
    return recent.front().second;
}

// The engine's table of words in the grey picture, enlarged.
std::string ReadTsv(const QImage& grey) {
    return RecentlyRead(grey, 'T', [&] {
        tesseract::TessBaseAPI* ocr = Ocr();
        if (!ocr)
            return std::string();
        const QImage part =
            grey.scaled(grey.size() * kTextScale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ocr->SetImage(part.constBits(), part.width(), part.height(), 1, int(part.bytesPerLine()));
        ocr->SetSourceResolution(int(std::lround(part.dotsPerMeterX() * 0.0254)));
        const std::unique_ptr<char[]> text(ocr->GetTSVText(0));
        ocr->Clear();
        return text ? std::string(text.get()) : std::string();
    });
}

} // namespace

std::vector<TextLine> ReadText(const QImage& image, const QRect& region, bool eachWord) {
    std::vector<TextLine> lines;
    const QRect local = Local(image, region);
    if (local.isEmpty())
        return lines;
    constexpr int kScale = kTextScale;
    const std::string tsv = ReadTsv(image.copy(local).convertToFormat(QImage::Format_Grayscale8));
    if (tsv.empty())
        return lines;
    // Columns: level page block paragraph line word left top width height confidence text.
    std::map<std::tuple<int, int, int>, TextLine> byLine;
    std::istringstream rows(tsv);
    std::string row;
    while (std::getline(rows, row)) {
        std::vector<std::string> cells;
        std::istringstream split(row);
        std::string cell;
        while (std::getline(split, cell, '\t'))
            cells.push_back(cell);
        if (cells.size() < 12 || cells[0] != "5")
            continue;
        std::string word = cells[11];
        while (!word.empty() && std::isspace(static_cast<unsigned char>(word.back())))
            word.pop_back();
        if (word.empty())
            continue;
        const QRect box(std::atoi(cells[6].c_str()) / kScale, std::atoi(cells[7].c_str()) / kScale,
                        std::atoi(cells[8].c_str()) / kScale + 1, std::atoi(cells[9].c_str()) / kScale + 1);
        if (eachWord) {
            lines.push_back({word, box.translated(local.topLeft() + image.offset())});
            continue;
        }
        TextLine& line =
            byLine[{std::atoi(cells[2].c_str()), std::atoi(cells[3].c_str()), std::atoi(cells[4].c_str())}];
        line.text += (line.text.empty() ? "" : " ") + word;
        line.box |= box.translated(local.topLeft() + image.offset());
    }
    for (auto& [key, line] : byLine)
        lines.push_back(line);
    if (!eachWord)
        std::stable_sort(lines.begin(), lines.end(),
                         [](const TextLine& a, const TextLine& b) { return a.box.top() < b.box.top(); });
    return lines;
}

bool ReadNumber(const QImage& image, const QRect& region, double* value) {
    const QRect local = Local(image, region);
    if (local.isEmpty())
        return false;
    // Three times larger, in grey levels, on a white margin, read as one line of the characters a number
    // has: a lone "1" or "0" in a field reads as what it is, not as a letter.
    constexpr int kScale = kTextScale, kMargin = 12;
    QImage grey = image.copy(local).convertToFormat(QImage::Format_Grayscale8);
    // Stretched to black on white: a disabled field's grey figures read as well as black ones.
    int darkest = 255, lightest = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const int level = grey.constScanLine(y)[x];
            darkest = std::min(darkest, level);
            lightest = std::max(lightest, level);
        }
    if (lightest - darkest >= 24 && (darkest > 0 || lightest < 255))
        for (int y = 0; y < grey.height(); ++y) {
            uchar* line = grey.scanLine(y);
            for (int x = 0; x < grey.width(); ++x)
                line[x] = uchar((line[x] - darkest) * 255 / (lightest - darkest));
        }
    const std::string text = RecentlyRead(grey, 'N', [&] {
        tesseract::TessBaseAPI* ocr = NumberOcr();
        if (!ocr)
            return std::string();
        // A region taller than a field's (a drawing's large text) is brought down to a field's height
        // instead, where the engine reads best.
        constexpr int kFieldHeight = 40;
        const QSize size = grey.height() > kFieldHeight
                               ? QSize(grey.width() * kFieldHeight / grey.height(), kFieldHeight)
                               : grey.size() * kScale;
        const QImage part = grey.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QImage framed(part.width() + 2 * kMargin, part.height() + 2 * kMargin, QImage::Format_RGB32);
        framed.fill(Qt::white);
        {
            QPainter painter(&framed);
            painter.drawImage(kMargin, kMargin, part);
        }
        // The frame is grey throughout, so the order of its colour bytes does not matter to the engine.
        ocr->SetImage(framed.constBits(), framed.width(), framed.height(), 4, int(framed.bytesPerLine()));
        ocr->SetSourceResolution(int(std::lround(framed.dotsPerMeterX() * 0.0254)));
        const std::unique_ptr<char[]> read(ocr->GetUTF8Text());
        ocr->Clear();
        return read ? std::string(read.get()) : std::string();
    });
    std::string number;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-')
            number += c;
    if (number.empty())
        return false;
    char* end = nullptr;
    const double parsed = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size())
        return false;
    *value = parsed;
    return true;
}

bool ReadNumberAfter(const QImage& image, const QRect& region, const std::string& label, double* value,
                     std::string* read) {
    const std::vector<TextLine> words = ReadText(image, region, true);
    if (read)
        *read = JoinWords(words);
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        // The word after the label, read again as a number alone: the text reader takes a "1" or "0" among
        // letters for one ("I2.5", "Solids: |").
        if (Reads(words[i].text, label) && Simplified(words[i].text).size() <= Simplified(label).size() + 1)
            return ReadNumber(image, words[i + 1].box.adjusted(-3, -3, 3, 3), value);
    }
    return false;
}

namespace {

// Words of the program's vocabulary that differ from their opposites in few letters: a forgiven letter
// must never turn one into the other, so they are compared exactly. The axis letters too: "Y offset" is
// one letter from "X offset".
bool IsGuardedWord(const std::string& word) {
    static const std::set<std::string> guarded = {
        "undo",   "redo",     "show",   "hide",   "top",     "bottom",  "left",     "right",      "front",
        "back",   "on",       "off",    "yes",    "no",      "open",    "close",    "first",      "last",
        "next",   "previous", "upper",  "lower",  "inner",   "outer",   "in",       "out",        "min",
        "max",    "add",      "remove", "enable", "disable", "enabled", "disabled", "horizontal", "vertical",
        "before", "after",    "cw",     "ccw",    "x",       "y",       "z"};
    return guarded.count(word) != 0;
}

// The wanted text as Simplified makes it, and for each of its characters whether it must be read exactly:
// digits always, so that a number is never taken for another, and the letters of guarded words.
void WantedText(const std::string& words, std::string* wanted, std::vector<bool>* exact) {
    std::string word; // the run of letters being read, and where it starts in the wanted text
    size_t wordStart = 0;
    const auto endWord = [&] {
        if (IsGuardedWord(word))
            std::fill(exact->begin() + static_cast<std::ptrdiff_t>(wordStart), exact->end(), true);
        word.clear();
    };
    for (char c : words) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '&')
            continue;
        if (!std::isalpha(u))
            endWord();
        if (std::isspace(u))
            continue;
        if (std::isalpha(u) && word.empty())
            wordStart = wanted->size();
        if (std::isalpha(u))
            word += char(std::tolower(u));
        *wanted += char(std::tolower(u));
        exact->push_back(std::isdigit(u) != 0);
    }
    endWord();
}

bool IsDigitAt(const std::string& text, size_t at) {
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
}

} // namespace

bool Reads(const std::string& text, const std::string& words) {
    std::string wanted;
    std::vector<bool> exact;
    WantedText(words, &wanted, &exact);
    std::vector<bool> afterBlank;
    const std::string read = SimplifiedMarkingBlanks(text, &afterBlank);
    if (wanted.empty())
        return true;
    // The OCR engine misreads a letter now and then (an underlined mnemonic "F" as "E"): one letter in
    // four may differ, but no digit and no letter of a guarded word.
    size_t letters = 0;
    for (size_t i = 0; i < wanted.size(); ++i)
        letters += exact[i] ? 0 : 1;
    const size_t allowed = letters / 4;
    const bool startsWithDigit = IsDigitAt(wanted, 0);
    const bool endsWithDigit = IsDigitAt(wanted, wanted.size() - 1);
    for (size_t at = 0; at + wanted.size() <= read.size(); ++at) {
        // A number is read whole: "1" is not found in "17", nor in "21".
        const size_t end = at + wanted.size();
        if ((startsWithDigit && at > 0 && !afterBlank[at] && IsDigitAt(read, at - 1)) ||
            (endsWithDigit && end < read.size() && !afterBlank[end] && IsDigitAt(read, end)))
            continue;
        size_t differ = 0;
        bool fits = true;
        for (size_t i = 0; i < wanted.size() && fits; ++i) {
            if (read[at + i] == wanted[i])
                continue;
            fits = !exact[i] && ++differ <= allowed;
        }
        if (fits)
            return true;
    }
    return false;
}

bool FindFieldLabel(const std::vector<TextLine>& words, const std::string& label, const QImage& screen,
                    QRect* place) {
    const auto fieldUnder = [&](const QRect& box) {
        const QRect under(box.left() + 2, box.bottom() + 6, 30, 12);
        return CountColour(screen, under, qRgb(255, 255, 255), 8) > under.width() * under.height() / 2;
    };
    // Each word's middle lies within the other's height.
    const auto oneRow = [](const QRect& a, const QRect& b) {
        return a.top() <= b.center().y() && b.center().y() <= a.bottom() && b.top() <= a.center().y() &&
               a.center().y() <= b.bottom();
    };
    *place = QRect();
    for (size_t first = 0; first < words.size(); ++first) {
        std::string text;
        QRect box;
        for (size_t last = first; last < words.size() && last < first + 3; ++last) {
            if (!oneRow(words[first].box, words[last].box))
                break;
            text += words[last].text;
            box |= words[last].box;
            if (Reads(text, label) && Simplified(text).size() <= Simplified(label).size() + 1) {
                const bool hasField = fieldUnder(box);
                if (place->isNull() || hasField)
                    *place = box;
                if (hasField)
                    return true;
                break;
            }
        }
    }
    return !place->isNull();
}

bool FindText(const std::vector<TextLine>& lines, const std::string& words, QRect* box) {
    for (const TextLine& line : lines) {
        if (Reads(line.text, words)) {
            if (box)
                *box = line.box;
            return true;
        }
    }
    return false;
}

std::string JoinText(const std::vector<TextLine>& lines) {
    std::string text;
    for (const TextLine& line : lines)
        text += "  \"" + line.text + "\"\n";
    return text;
}

std::string JoinWords(const std::vector<TextLine>& words) {
    std::string text;
    for (const TextLine& word : words)
        text += word.text + " ";
    return text;
}

std::string Joined(const std::vector<TextLine>& lines) {
    std::string text;
    for (const TextLine& line : lines)
        text += line.text + " | ";
    return text;
}

const TextLine* FindLine(const std::vector<TextLine>& lines, const std::string& word) {
    for (const TextLine& line : lines)
        if (Simplified(line.text).find(Simplified(word)) != std::string::npos)
            return &line;
    return nullptr;
}

std::string DescribeGreen(const QRect& box, int count) {
    return std::to_string(box.width()) + " x " + std::to_string(box.height()) + " pixels (" +
           std::to_string(count) + " green)";
}

} // namespace Acceptance
