// The preview of native drawings in the Open dialog; for the platform layer's sources and tests only.
#pragma once

#include "Platform/QtHandles.h"

#include <QGroupBox>

#include <memory>

// Where a preview picture goes in the preview area: 1:1 and centred when it fits, else stretched over
// the whole area.
QRect PreviewTarget(const QRect& area, const QSize& picture);

// What the area shows when a drawing has no preview: a note for the old 2.0 files (versions 5.5, 5.51
// and 5.52), else the text that no preview is available.
QString PreviewMissingText(float version);

// The "Preview" group box beside the standard controls of the Open dialog.
class PreviewPane : public QGroupBox {
public:
    explicit PreviewPane(QWidget* parent = nullptr);
    ~PreviewPane() override;

    // A new file is under the cursor: its preview is read at the next paint.
    void SetFile(const QString& path);

    // The dialog moved to another folder: no file, no preview.
    void ClearFile();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Refresh();

    QString path_;
    bool load_ = false;
    std::unique_ptr<SysBitmap> picture_;
    float version_ = 0;
};
