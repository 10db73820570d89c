// The tooltip window ("VEK-TRAX ToolTip"): one line of text in the info colours, shown near a point
// without taking the activation.
#include "Platform/SysFrame.h"

#include "Foundation/StringTable.h"
#include "Platform/QtApp.h"
#include "Platform/QtFrame.h"
#include "Platform/QtText.h"
#include "UserIo/PopupPalette.h"

#include <QMainWindow>
#include <QPainter>
#include <QPointer>

namespace {

constexpr int kTooltipTextLimit = 256;

class TooltipWindow : public QWidget {
public:
    explicit TooltipWindow(QWidget* owner)
        : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
        setObjectName(QStringLiteral("VEK-TRAX ToolTip"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        QFont face(ToQString(GetSystemFontName(0)));
        const int points = GetSystemFontSize(0);
        face.setPointSize(points > 0 ? points : 8);
        face.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
        setFont(face);
        resize(100, 20);
    }
    QString text;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::ToolTipBase));
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::ToolTipText));
        const int inset = (4 - fontMetrics().leading()) / 2;
        painter.drawText(rect().adjusted(0, inset, 0, -inset), Qt::AlignCenter | Qt::TextSingleLine, text);
    }
};

QPointer<TooltipWindow> gTooltip;

} // namespace

void SYS_ShowTooltip(int mode, int32_t x, int32_t y, const char16_t* text) {
    switch (mode) {
    case 2:
        if (!gTooltip) {
            EnsureGuiApplication();
            gTooltip = new TooltipWindow(FrameWindow());
        }
        break;
    case 1: {
        if (!gTooltip || !text || !*text)
            break;
        gTooltip->text = ToQString(text).left(kTooltipTextLimit);
        const QFontMetrics metrics(gTooltip->font());
        const int width = metrics.horizontalAdvance(gTooltip->text) + 10;
        const int height = metrics.height() + 6 - metrics.leading();
        int32_t left = 0;
        int32_t top = 0;
        PlaceTooltipRect(x, y, width, height, &left, &top);
        gTooltip->setGeometry(left, top, width, height);
        gTooltip->show();
        gTooltip->update();
        break;
    }
    case 0:
        if (gTooltip && gTooltip->isVisible())
            gTooltip->hide();
        break;
    case 3:
        delete gTooltip.data();
        break;
    default:
        break;
    }
}
