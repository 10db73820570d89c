// The Open dialog's drawing preview: reading the picture once per file, placing it, the notes without one.
#include "Platform/PreviewPane.h"

#include "Files/DrawingPreview.h"
#include "Foundation/StringTable.h"
#include "Platform/QtText.h"

#include <QPainter>

#include <cmath>

namespace {

// The preview area inside the group box: 8 pixels in from every side, and clear of the caption.
QRect PreviewArea(const QRect& box) {
    // At the minimum size of 240 by 216 this leaves 224 by 188 pixels. A box smaller than its
    // margins gives an empty rectangle, which paintEvent tests for.
    return box.adjusted(8, 8 + 12, -8, -8);
}

} // namespace

QRect PreviewTarget(const QRect& area, const QSize& picture) {
    // Both sides must fit: in an area of 224 by 188, a picture of 300 by 100 is stretched to 224
    // by 188, so its proportions are not kept.
    if (area.width() >= picture.width() && area.height() >= picture.height()) {
        QRect target(QPoint(0, 0), picture);
        target.moveCenter(area.center());
        return target;
    }
    return area;
}

QString PreviewMissingText(float version) {
    for (float old : {5.5f, 5.51f, 5.52f}) {
        // The versions lie at least 0.01 apart, so this tolerance absorbs float rounding without
        // mixing them up.
        if (std::fabs(version - old) < 0.001f)
            return QStringLiteral("*** UNSUPPORTED 2.0 VERSION ***");
    }
    return ToQString(StringRef(StringNo(5501)).GetString());
}

PreviewPane::PreviewPane(QWidget* parent) : QGroupBox(QStringLiteral("Preview"), parent) {
    setObjectName(QStringLiteral("Preview"));
    setMinimumSize(240, 216);
}

PreviewPane::~PreviewPane() = default;

void PreviewPane::SetFile(const QString& path) {
    path_ = path;
    Refresh();
}

void PreviewPane::ClearFile() {
    path_.clear();
    Refresh();
}

void PreviewPane::Refresh() {
    // Dropping the picture and setting load_ belong together: paintEvent reads a file only when it
    // has no picture and load_ is set.
    picture_.reset();
    load_ = true;
    update();
}

void PreviewPane::paintEvent(QPaintEvent* event) {
    QGroupBox::paintEvent(event);
    QRect area = PreviewArea(rect());
    if (area.isEmpty())
        return;
    if (!picture_ && load_ && !path_.isEmpty()) {
        String path = ToString(path_);
        picture_.reset(ReadDrawingPreview(path.Text(), &version_));
        // Cleared even when the read gave no picture, so later repaints show the note without
        // opening the file again.
        load_ = false;
    }
    QPainter painter(this);
    if (!picture_) {
        painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, PreviewMissingText(version_));
        return;
    }
    if (picture_->image.isNull()) {
        painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("*** BLT FAILED ***"));
        return;
    }
    painter.drawImage(PreviewTarget(area, picture_->image.size()), picture_->image);
}
