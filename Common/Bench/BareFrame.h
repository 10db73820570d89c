// The bare OpenGL program the redraw benchmarks compare a drawing window with: a context and a framebuffer
// of its own in the same process, of the window's format and size, its colour buffer kept in the order the
// picture is read back in (BGRA words, which a driver then copies without swapping bytes), cleared and set to
// the view's matrices, and the picture read back once a frame into memory of its own.
#pragma once

#include "Model/RgbColor.h"
#include "Platform/SysDraw.h"
#include "Platform/SysWindowNumbers.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace bench {

class BareFrame {
public:
    // Made while the window's context is current, whose format it takes; leaves its own current.
    BareFrame(int width, int height, const double projection[16], const double modelView[16],
              RgbColor background)
        : width_(width), height_(height), background_(background) {
        std::copy(projection, projection + 16, projection_);
        std::copy(modelView, modelView + 16, modelView_);
        surface_.setFormat(QOpenGLContext::currentContext()->format());
        surface_.create();
        context_.setFormat(surface_.format());
        if (!context_.create() || !context_.makeCurrent(&surface_))
            std::abort();
        gl_ = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(&context_);
        fbo_ =
            std::make_unique<QOpenGLFramebufferObject>(QSize(width, height), QOpenGLFramebufferObject::Depth);
        // A driver that keeps the pixels as they are handed over reads them back with a plain copy.
        gl_->glBindTexture(GL_TEXTURE_2D, fbo_->texture());
        gl_->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                          nullptr);
        gl_->glBindTexture(GL_TEXTURE_2D, 0);
        pixels_.resize(size_t(width) * size_t(height));
    }
    ~BareFrame() {
        if (context_.makeCurrent(&surface_)) {
            fbo_.reset();
            context_.doneCurrent();
        }
    }
    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;

    QOpenGLFunctions_2_1* GL() const { return gl_; }
    bool MakeCurrent() { return context_.makeCurrent(&surface_); }

    // Its context current, its framebuffer bound and cleared, the view's matrices loaded, depth tested.
    void Begin() {
        MakeCurrent();
        fbo_->bind();
        gl_->glViewport(0, 0, width_, height_);
        gl_->glClearColor(background_.red / 255.0f, background_.green / 255.0f, background_.blue / 255.0f, 1);
        gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl_->glMatrixMode(GL_PROJECTION);
        gl_->glLoadMatrixd(projection_);
        gl_->glMatrixMode(GL_MODELVIEW);
        gl_->glLoadMatrixd(modelView_);
        gl_->glEnable(GL_DEPTH_TEST);
        gl_->glDepthFunc(GL_LEQUAL);
    }
    // The picture read back.
    void End() {
        gl_->glPixelStorei(GL_PACK_ALIGNMENT, 4);
        gl_->glReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels_.data());
    }

    // The pixels of the last picture that are not the background.
    long long DrawnPixels() const {
        const uint32_t back =
            uint32_t(background_.red) << 16 | uint32_t(background_.green) << 8 | background_.blue;
        long long drawn = 0;
        for (uint32_t p : pixels_)
            drawn += (p & 0xFFFFFFu) != back;
        return drawn;
    }

private:
    int width_, height_;
    RgbColor background_;
    double projection_[16], modelView_[16];
    QOffscreenSurface surface_;
    QOpenGLContext context_;
    QOpenGLFunctions_2_1* gl_ = nullptr;
    std::unique_ptr<QOpenGLFramebufferObject> fbo_;
    std::vector<uint32_t> pixels_;
};

// The pixels of a window's canvas of the size that are not the background.
inline long long CanvasDrawnPixels(int32_t window, int width, int height, RgbColor background) {
    SysDC* dc = SYS_GetWindowContext(window);
    const int32_t back = int32_t(background.red) << 16 | int32_t(background.green) << 8 | background.blue;
    long long drawn = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            drawn += SYS_GetContextPixel(dc, x, y) != back;
    return drawn;
}

} // namespace bench
