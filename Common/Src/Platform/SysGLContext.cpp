// The drawing windows' OpenGL contexts and the frame set-up: each window renders off screen into a
// framebuffer of its size, and the end of a frame copies the picture into the window's canvas.
#include "Platform/SysGL.h"

#include "Dialogs/PreferencesManager.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Platform/ModalRunner.h"
#include "Platform/QtApp.h"
#include "Platform/QtDraw.h"
#include "Platform/QtGL.h"
#include "Platform/QtText.h"
#include "Platform/QtWindowTable.h"
#include "Platform/SysEvents.h"
#include "Platform/SysWindowNumbers.h"
#include "Shell/Application.h"
#include "Views/ActiveLights.h"
#include "Views/LightEntity.h"
#include "Views/RenderOptions.h"
#include "Views/ViewCamera.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLVersionFunctionsFactory>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kClipPlanes = 6;
constexpr int kDefaultViewport = 2048;
// GL_PACK_INVERT_MESA: glReadPixels hands the rows top first.
constexpr GLenum kPackInvert = 0x8758;
const char kContextName[] = "morveltaGL";
const char kNoContext[] = "morveltaNoGL";

// A drawing window's OpenGL: the context, its surface and the framebuffer frames are drawn into. A child
// of the window, so that it goes with the window even when nobody closed it.
class GLWindow : public QObject {
public:
    explicit GLWindow(QWidget* window) : QObject(window) { setObjectName(QLatin1String(kContextName)); }
    ~GLWindow() override {
        if (context && context->makeCurrent(surface.get())) {
            fbo.reset();
            context->doneCurrent();
        }
    }
    // A framebuffer of the size, bound; false when it cannot be made.
    bool BindFramebuffer(QOpenGLFunctions_2_1* gl, const QSize& size) {
        if (!fbo || fbo->size() != size) {
            fbo = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::Depth);
            if (fbo->isValid())
                StoreAsCanvas(gl, size);
        }
        return fbo->isValid() && fbo->bind();
    }

    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;

private:
    // The colour buffer is given again in the canvas' own order, BGRA words: a driver that keeps the pixels
    // as they are handed over then reads the picture back with a plain copy, where RGBA storage has it swap
    // two bytes of every pixel on the way. Eight bits a channel or the storage asked for before, so that
    // what is drawn stays the same.
    void StoreAsCanvas(QOpenGLFunctions_2_1* gl, const QSize& size) {
        GLint bound = 0;
        gl->glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        gl->glBindTexture(GL_TEXTURE_2D, fbo->texture());
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0, GL_BGRA,
                         GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
        bool eightBits = true;
        for (GLenum channel :
             {GL_TEXTURE_RED_SIZE, GL_TEXTURE_GREEN_SIZE, GL_TEXTURE_BLUE_SIZE, GL_TEXTURE_ALPHA_SIZE}) {
            GLint bits = 0;
            gl->glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, channel, &bits);
            eightBits = eightBits && bits == 8;
        }
        if (!eightBits)
            gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width(), size.height(), 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, nullptr);
        gl->glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    }
};

struct ClipPlane {
    double coefficients[4] = {0, 0, 0, 0};
    int16_t state = -1; // 0 set, -1 unset
};

struct SwapHint {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    bool on = false;
};

struct GLState {
    bool ntFamily = true;                      // vertex arrays and their locking are used
    QPointer<QWidget> window;                  // the current OpenGL window; null: the active drawing window
    QPointer<QOpenGLContext> context;          // the context last created or made current
    QPointer<QOpenGLContext> functionsContext; // the context `functions` belong to
    QOpenGLFunctions_2_1* functions = nullptr; // its fixed-function entry points
    QSurfaceFormat pixelFormat;                // the format asked for; becomes the one chosen
    bool pixelFormatChosen = false;
    GLLockArraysProc lockArrays = nullptr;
    GLUnlockArraysProc unlockArrays = nullptr;
    QFunctionPointer swapHintProc = nullptr;
    QPointer<QOpenGLContext> extensionsContext; // the context the extensions were last looked up in
    bool packInvert = false; // the context reads pixels top row first when asked (GL_MESA_pack_invert)
    SwapHint hint;
    int16_t width = 0, height = 0;
    Vec3 viewDirection{0, 0, 1};
    bool noFinish = false;
    int32_t maxViewport[2] = {0, 0};
    ClipPlane planes[kClipPlanes];
    int32_t lightCount = 0;
    int32_t maxLights = -1;
    int lastError = 0;
    String lastErrorText;
};

GLState gGL;

GLWindow* ContextOf(QWidget* window) {
    // Made once: every frame looks its window's context up.
    static const QString name = QLatin1String(kContextName);
    return window ? window->findChild<GLWindow*>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

// The pixel format of every drawing window: RGBA, 24 colour bits, a 32-bit depth buffer where there is
// one, the fixed-function pipeline. The framebuffer carries its own depth buffer, so the surface's matters
// less than the request suggests.
QSurfaceFormat SetDCPixelFormat() {
    if (!gGL.pixelFormatChosen) {
        QSurfaceFormat format;
        format.setRenderableType(QSurfaceFormat::OpenGL);
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setVersion(2, 1);
        format.setRedBufferSize(8);
        format.setGreenBufferSize(8);
        format.setBlueBufferSize(8);
        format.setDepthBufferSize(24);
        format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
        gGL.pixelFormat = format;
    }
    return gGL.pixelFormat;
}

// The drawing window of a number, or null.
QWidget* DrawingWindow(int32_t n) {
    return n >= 0 && n < 100 ? WindowInSlot(n) : nullptr;
}

// The canvas context of a drawing window, found through its number.
SysDC* CanvasOf(QWidget* window) {
    for (int32_t n = 0; n < 100; ++n)
        if (WindowInSlot(n) == window)
            return SYS_GetWindowContext(n);
    return nullptr;
}

bool IsMinimised(QWidget* window) {
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    return window->isMinimized() || (sub && sub->isMinimized()) || window->window()->isMinimized();
}

// A context of the same share group as the existing ones, so that textures serve every window.
QOpenGLContext* ShareContext() {
    for (int32_t n = 0; n < 100; ++n)
        if (GLWindow* gl = ContextOf(WindowInSlot(n)))
            return gl->context.get();
    return gGL.context;
}

void LoadClipPlanes(QOpenGLFunctions_2_1* gl, bool enable) {
    for (int i = 0; i < kClipPlanes; ++i) {
        if (gGL.planes[i].state == 0 && enable) {
            gl->glClipPlane(GL_CLIP_PLANE0 + i, gGL.planes[i].coefficients);
            gl->glEnable(GL_CLIP_PLANE0 + i);
        } else {
            gl->glDisable(GL_CLIP_PLANE0 + i);
        }
    }
}

// Looks the frame's extensions up while they are missing; without them arrays are drawn unlocked and no
// swap hint is given.
void FindExtensions(QOpenGLContext* context) {
    // Looked up once a context: a name the driver lacks is not looked up again every frame.
    if (gGL.extensionsContext == context)
        return;
    gGL.extensionsContext = context;
    if (gGL.ntFamily && (!gGL.lockArrays || !gGL.unlockArrays)) {
        gGL.lockArrays = reinterpret_cast<GLLockArraysProc>(context->getProcAddress("glLockArraysEXT"));
        gGL.unlockArrays = reinterpret_cast<GLUnlockArraysProc>(context->getProcAddress("glUnlockArraysEXT"));
    }
    if (!gGL.swapHintProc)
        gGL.swapHintProc = context->getProcAddress("glAddSwapHintRectWIN");
    gGL.packInvert = context->hasExtension("GL_MESA_pack_invert");
}

// The part of the frame that goes to the window: the swap-hint rectangle, else the whole client area.
QRect CopiedRect() {
    const QRect whole(0, 0, gGL.width, gGL.height);
    if (!gGL.hint.on)
        return whole;
    return QRect(QPoint(gGL.hint.left, gGL.hint.top), QPoint(gGL.hint.right - 1, gGL.hint.bottom - 1))
        .intersected(whole);
}

// Reads the rectangle (window pixels, y downwards) of the bound framebuffer into the canvas, straight into
// the canvas' own rows: top row first where the driver can read that way, else turned over in place. The
// frame's alpha stays opaque (see Init3DDraw), so the pixels go in as read; nothing is allocated a frame.
void CopyFrameToCanvas(QOpenGLFunctions_2_1* gl, SysDC* dc, QRect rect) {
    if (!dc || !dc->image || dc->image->isNull())
        return;
    QImage& canvas = *dc->image;
    rect = rect.intersected(canvas.rect());
    if (rect.isEmpty())
        return;
    const QImage::Format format = canvas.format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied) ||
        canvas.bytesPerLine() % 4 != 0)
        return;
    const int width = rect.width(), height = rect.height();
    // These formats hold a pixel as the word 0xAARRGGBB, which is OpenGL's BGRA read as one reversed word
    // of four bytes, a row after another canvas row.
    auto* first = reinterpret_cast<uint32_t*>(canvas.scanLine(rect.top())) + rect.left();
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl->glPixelStorei(GL_PACK_ROW_LENGTH, canvas.bytesPerLine() / 4);
    if (gGL.packInvert)
        gl->glPixelStorei(kPackInvert, GL_TRUE);
    gl->glReadPixels(rect.left(), gGL.height - 1 - rect.bottom(), width, height, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, first);
    gl->glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    if (gGL.packInvert) {
        gl->glPixelStorei(kPackInvert, GL_FALSE);
    } else {
        // OpenGL's rows run upwards: the first read is the rectangle's bottom row.
        const size_t stride = size_t(canvas.bytesPerLine()) / 4;
        for (int row = 0; row < height / 2; ++row) {
            uint32_t* top = first + size_t(row) * stride;
            std::swap_ranges(top, top + width, first + size_t(height - 1 - row) * stride);
        }
    }
    if (dc->changed)
        dc->changed(rect);
}

} // namespace

bool GLUsable() {
    return gAppState && gAppState->openGLUsable;
}

QOpenGLFunctions_2_1* CurrentGL() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context || context != gGL.context)
        return nullptr;
    // Looked up once a context: the factory makes and frees a version profile at every call, and a frame
    // asks for the functions at every primitive it draws.
    if (gGL.functionsContext != context) {
        gGL.functions = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(context);
        gGL.functionsContext = context;
    }
    return gGL.functions;
}

GLLockArraysProc GLLockArrays() {
    return gGL.lockArrays && gGL.unlockArrays ? gGL.lockArrays : nullptr;
}

GLUnlockArraysProc GLUnlockArrays() {
    return gGL.lockArrays && gGL.unlockArrays ? gGL.unlockArrays : nullptr;
}

const Vec3& GLViewDirection() {
    return gGL.viewDirection;
}

void GLSetLastError(int code, const char16_t* text) {
    gGL.lastError = code;
    gGL.lastErrorText = String(text ? text : u"");
}

void SYS_ShowLastError(const char16_t* caption) {
    if (gGL.lastError == 0)
        return;
    const QString text = ToQString(gGL.lastErrorText);
    RunMessageBox(text, QString::fromUtf16(caption ? caption : u""), SysIconError, SysButtonsOk);
}

int16_t SYS_GLInit() {
    gGL.ntFamily = true;
    for (ClipPlane& plane : gGL.planes)
        plane = ClipPlane();
    if (gAppState)
        gAppState->openGLUsable = 1;
    return 1;
}

int16_t SYS_Init3DState() {
    return gAppState && gAppState->openGLUsable ? 1 : 0;
}

void SYS_3DLibInit(QWidget* window) {
    if (!window)
        return;
    EnsureGuiApplication();
    delete ContextOf(window);
    auto* gl = new GLWindow(window);
    gl->surface = std::make_unique<QOffscreenSurface>();
    gl->surface->setFormat(SetDCPixelFormat());
    gl->surface->create();
    gl->context = std::make_unique<QOpenGLContext>();
    gl->context->setFormat(SetDCPixelFormat());
    gl->context->setShareContext(ShareContext());
    if (!gl->surface->isValid() || (!gl->context->isValid() && !gl->context->create())) {
        GLSetLastError(1, u"No OpenGL context can be made on this display.");
        SYS_ShowLastError(u"SYS_3DLibInit: CreateContext Failed: ");
        delete gl;
        return;
    }
    if (!gl->context->makeCurrent(gl->surface.get())) {
        GLSetLastError(1, u"The OpenGL context cannot be made current.");
        SYS_ShowLastError(u"SYS_3DLibInit: wglMakeCurrent Failed: ");
        delete gl;
        return;
    }
    // Later windows ask for the format this one got.
    gGL.pixelFormat = gl->context->format();
    gGL.pixelFormatChosen = true;
    gGL.context = gl->context.get();
    QOpenGLFunctions_2_1* f = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(gl->context.get());
    // A framebuffer of one pixel shows that the context has them: the window's own is made at its size
    // by its first frame, and a new window is not yet at the size it is drawn at, so one made here at
    // the window's size would be allocated, cleared and thrown away again.
    const QSize size(1, 1);
    if (!f || !gl->BindFramebuffer(f, size)) {
        GLSetLastError(1, u"The OpenGL context lacks the fixed-function pipeline or framebuffers.");
        SYS_ShowLastError(u"SYS_3DLibInit: CreateContext Failed: ");
        gGL.context = nullptr;
        delete gl;
        return;
    }
    f->glViewport(0, 0, size.width(), size.height());
    f->glDepthFunc(GL_LEQUAL);
    f->glEnable(GL_DEPTH_TEST);
    f->glEnable(GL_COLOR_MATERIAL);
    f->glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    const GLfloat black[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1}, grey[4] = {0.2f, 0.2f, 0.2f, 1};
    f->glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    f->glMaterialfv(GL_FRONT, GL_SPECULAR, white);
    f->glMaterialfv(GL_FRONT, GL_DIFFUSE, grey);
    f->glMaterialf(GL_FRONT, GL_SHININESS, 25);
    f->glLineStipple(1, 0x0F0F);
    for (GLenum array : {GL_COLOR_ARRAY, GL_EDGE_FLAG_ARRAY, GL_INDEX_ARRAY, GL_NORMAL_ARRAY,
                         GL_TEXTURE_COORD_ARRAY, GL_VERTEX_ARRAY})
        f->glDisableClientState(array);
    GLForgetSentColor();
    const RgbColor white8{255, 255, 255}, blue8{0, 0, 255};
    SYS_GLSetZebraTexture(4, white8, blue8);
    SYS_GLSetZebraTexture(0, white8, blue8);
    gGL.window = window;
}

void SYS_3DLibClose(QWidget* window) {
    GLWindow* gl = ContextOf(window);
    if (!gl)
        return;
    if (QOpenGLContext* current = QOpenGLContext::currentContext())
        current->doneCurrent();
    if (gGL.context == gl->context.get())
        gGL.context = nullptr;
    if (gGL.window == window)
        gGL.window = nullptr;
    delete gl;
}

void SYS_GLSetWindow(QWidget* window) {
    gGL.window = window;
}

int16_t SYS_GLReleaseCurrent() {
    if (QOpenGLContext* current = QOpenGLContext::currentContext())
        current->doneCurrent();
    gGL.window = nullptr;
    return 1;
}

void SYS_GLGetMaxViewport(int32_t* width, int32_t* height) {
    int32_t w = kDefaultViewport, h = kDefaultViewport;
    if (GLUsable()) {
        if (gGL.maxViewport[0] <= 0) {
            if (QOpenGLFunctions_2_1* gl = CurrentGL()) {
                GLint dims[2] = {0, 0};
                gl->glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
                gGL.maxViewport[0] = dims[0];
                gGL.maxViewport[1] = dims[1];
            }
        }
        if (gGL.maxViewport[0] > 0) {
            w = gGL.maxViewport[0];
            h = gGL.maxViewport[1];
        } else if (QGuiApplication::instance()) {
            // No context has been current yet: windows make theirs with their first frame. OpenGL's
            // limit is never below the screen's size, so the screens stand in for it meanwhile, or a
            // window on a screen larger than the fallback could not be made as large as its screen.
            for (const QScreen* screen : QGuiApplication::screens()) {
                w = std::max(w, int32_t(screen->size().width()));
                h = std::max(h, int32_t(screen->size().height()));
            }
        }
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
}

void SYS_GLSetSwapHint(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    if (left == -1) {
        gGL.hint.on = false;
        return;
    }
    gGL.hint = SwapHint{left, top, right, bottom, true};
}

int16_t SYS_GLCommand(int16_t kind, ViewRecord* view, int16_t mode) {
    if (!GLUsable())
        return 0;
    switch (kind) {
    case 1:
        return Init3DDraw(view, mode);
    case 2:
        SYS_GLEndFrame();
        break;
    case 4:
        gGL.noFinish = true;
        break;
    case 5:
        gGL.noFinish = false;
        break;
    default:
        break;
    }
    return 1;
}

int16_t Init3DDraw(ViewRecord* view, int16_t mode) {
    if (!GLUsable() || !view)
        return 0;
    if (!gGL.window)
        gGL.window = DrawingWindow(SYS_GetActiveWindowNumber());
    QWidget* window = gGL.window;
    // Only a window disabled itself refuses the frame: a modal dialog disables the frame around the
    // drawing windows, and what that dialog's command changes in the drawing must still be drawn.
    if (!window || g3DDrawingSuspended || IsMinimised(window) || window->testAttribute(Qt::WA_ForceDisabled))
        return 0;
    GLWindow* context = ContextOf(window);
    // A window gets its context with its first frame: a drawing that never needs one never loads the
    // driver, which costs more memory than the rest of the program. A window whose context could not be
    // made is not asked again, nor is the failure shown at every frame.
    if (!context && !window->property(kNoContext).toBool()) {
        SYS_3DLibInit(window);
        context = ContextOf(window);
        if (!context)
            window->setProperty(kNoContext, true);
    }
    if (!context || !context->context->makeCurrent(context->surface.get())) {
        GLSetLastError(context ? 1 : 0, u"The window's OpenGL context cannot be made current.");
        SYS_ShowLastError(u"Init3DDraw::wglMakeCurrent");
        // Without a current context no OpenGL call may be made: the frame is refused.
        return 0;
    }
    gGL.context = context->context.get();
    QOpenGLFunctions_2_1* gl = CurrentGL();
    const QSize size = window->size().expandedTo(QSize(1, 1));
    if (!gl || !context->BindFramebuffer(gl, size))
        return 0;
    GLForgetSentColor();

    gGL.width = int16_t(size.width());
    gGL.height = int16_t(size.height());
    FindExtensions(context->context.get());
    gGL.viewDirection = view->ref - view->eye;

    double left, right, bottom, top, z;
    if (gGL.hint.on) {
        gl->glViewport(gGL.hint.left, gGL.height - gGL.hint.bottom, gGL.hint.right - gGL.hint.left,
                       gGL.hint.bottom - gGL.hint.top);
        left = view->viewMin.x;
        right = view->viewMax.x;
        bottom = view->viewMin.y;
        top = view->viewMax.y;
    } else {
        gl->glViewport(0, 0, gGL.width, gGL.height);
        view->ScreenToViewPlane(0, 0, &left, &top, &z);
        view->ScreenToViewPlane(gGL.width, gGL.height, &right, &bottom, &z);
    }

    gl->glMatrixMode(GL_PROJECTION);
    gl->glLoadIdentity();
    Vec3 eye{0, 0, 0}, ref{0, 0, 0};
    double nearDistance = 0.01, farDistance = 1.0;
    GetViewCamera(view, eye, ref, nearDistance, farDistance, view->IsPerspective());
    if (view->IsPerspective()) {
        const double aspect = top != bottom ? (right - left) / (top - bottom) : 1.0;
        gluPerspective(view->GetViewAngle(false) * 180.0 / M_PI * 1.02, aspect, nearDistance, farDistance);
        // A panned perspective view looks at the centre of its window.
        Vec3 projected = ref;
        view->ProjectPoints(1, &projected);
        Vec3 from, to;
        view->ViewToWorld(projected.x, projected.y, 0, &from.x, &from.y, &from.z);
        view->ViewToWorld((left + right) / 2, (bottom + top) / 2, 0, &to.x, &to.y, &to.z);
        const Vec3 offset = to - from;
        eye = eye + offset;
        ref = ref + offset;
    } else {
        gl->glOrtho(left, right, bottom, top, nearDistance, farDistance);
    }
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, ref.x, ref.y, ref.z, view->up.x, view->up.y, view->up.z);

    RgbColor background{255, 255, 255};
    if (gPrefsManager && gPrefsManager->colorGroup)
        background = gPrefsManager->colorGroup->background;
    gl->glClearColor(background.red / 255.0f, background.green / 255.0f, background.blue / 255.0f, 1.0f);
    // The clear makes every pixel opaque and nothing after it writes alpha (colours below full alpha,
    // smoothed lines and blending would leave it below one), so the picture goes into the opaque canvas as
    // it is read.
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

    if (mode != 7 && mode != 9)
        BuildActiveLightList(1, 1.0, 1);
    gl->glShadeModel(mode == 2 || mode == 7 ? GL_FLAT : GL_SMOOTH);
    const bool shiny = mode == 5 || mode == 6;
    const GLfloat specular[4] = {shiny ? 1.0f : 0.0f, shiny ? 1.0f : 0.0f, shiny ? 1.0f : 0.0f,
                                 shiny ? 1.0f : 0.0f};
    gl->glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    gl->glMaterialf(GL_FRONT, GL_SHININESS, shiny ? 25.0f : 0.0f);
    gl->glPointSize(3);
    gl->glLineWidth(1);
    gl->glDisable(GL_LINE_STIPPLE);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    SYS_GLSetLineSmooth(0);
    LoadClipPlanes(gl, gRenderOptions && gRenderOptions->UseClipPlanes);
    return 1;
}

void SYS_GLEndFrame() {
    QOpenGLFunctions_2_1* gl = CurrentGL();
    if (!gl)
        return;
    gl->glFlush();
    // The off-screen frame takes the place of the back buffer: presenting it is copying it into the canvas.
    CopyFrameToCanvas(gl, CanvasOf(gGL.window), CopiedRect());
    if (gAppState)
        RefreshWindow(gAppState->currentWindow, 0);
    // Copying the frame into the canvas has already waited for OpenGL to finish it; the pause that gave a
    // swap chain time to present has nothing to wait for here.
    if (!gGL.noFinish)
        gl->glFinish();
}

int32_t SYS_GLMaxLights() {
    if (!GLUsable())
        return 0;
    if (gGL.maxLights < 0) {
        QOpenGLFunctions_2_1* gl = CurrentGL();
        if (!gl)
            return 0;
        GLint limit = 0;
        gl->glGetIntegerv(GL_MAX_LIGHTS, &limit);
        gGL.maxLights = limit;
    }
    return gGL.maxLights;
}

void SYS_GLClearLights() {
    QOpenGLFunctions_2_1* gl = GLUsable() ? CurrentGL() : nullptr;
    if (!gl)
        return;
    for (int32_t i = 0; i < SYS_GLMaxLights(); ++i)
        gl->glDisable(GL_LIGHT0 + i);
    gGL.lightCount = 0;
}

int16_t SYS_GLAddLight(LightEntity* light) {
    QOpenGLFunctions_2_1* gl = GLUsable() ? CurrentGL() : nullptr;
    if (!gl || !light)
        return 0;
    RgbColor rgb;
    light->GetColor(rgb);
    const float k = float(light->intensity);
    const GLfloat color[4] = {rgb.red / 255.0f * k, rgb.green / 255.0f * k, rgb.blue / 255.0f * k, 1.0f};
    const uint8_t kind = light->attributes.subtype;
    if (kind == kLightAmbient) {
        gl->glLightModelfv(GL_LIGHT_MODEL_AMBIENT, color);
        gl->glEnable(GL_LIGHTING);
        return 1;
    }
    if (kind != kLightDistant && kind != kLightPoint && kind != kLightSpot)
        return 0;
    if (gGL.lightCount >= SYS_GLMaxLights())
        return 0;
    const GLenum slot = GL_LIGHT0 + GLenum(gGL.lightCount);
    gl->glLightfv(slot, GL_DIFFUSE, color);
    gl->glLightfv(slot, GL_SPECULAR, color);
    Vec3 direction;
    light->GetDirection(direction);
    const Vec3 at = light->pointCount > 0 ? light->points[0] : Vec3{0, 0, 0};
    if (kind == kLightDistant) {
        const GLfloat position[4] = {float(-direction.x), float(-direction.y), float(-direction.z), 0.0f};
        gl->glLightfv(slot, GL_POSITION, position);
        gl->glLightf(slot, GL_SPOT_CUTOFF, 180.0f);
    } else {
        const GLfloat position[4] = {float(at.x), float(at.y), float(at.z), 1.0f};
        gl->glLightfv(slot, GL_POSITION, position);
        if (kind == kLightSpot) {
            const GLfloat spot[3] = {float(direction.x), float(direction.y), float(direction.z)};
            gl->glLightfv(slot, GL_SPOT_DIRECTION, spot);
            gl->glLightf(slot, GL_SPOT_CUTOFF, float(light->coneAngle / 2));
            gl->glLightf(slot, GL_SPOT_EXPONENT, float(light->spotExponent));
        } else {
            gl->glLightf(slot, GL_SPOT_CUTOFF, 180.0f);
        }
        // Other fall-off codes keep OpenGL's own attenuation (none).
        float constant = 1, linear = 0, quadratic = 0;
        switch (light->attenuation) {
        case 2:
        case 4:
            constant = 0, linear = 1;
            break;
        case 3:
        case 5:
            constant = 0, quadratic = 1;
            break;
        default:
            break;
        }
        gl->glLightf(slot, GL_CONSTANT_ATTENUATION, constant);
        gl->glLightf(slot, GL_LINEAR_ATTENUATION, linear);
        gl->glLightf(slot, GL_QUADRATIC_ATTENUATION, quadratic);
    }
    const GLfloat none[4] = {0, 0, 0, 0};
    gl->glLightfv(slot, GL_AMBIENT, none);
    gl->glEnable(slot);
    ++gGL.lightCount;
    gl->glEnable(GL_LIGHTING);
    return 1;
}

void SYS_GLSetClipPlane(int16_t index, const double plane[4], bool on) {
    QOpenGLFunctions_2_1* gl = GLUsable() ? CurrentGL() : nullptr;
    if (on) {
        if (index < 0 || index >= kClipPlanes || !plane)
            return;
        ClipPlane& p = gGL.planes[index];
        std::copy(plane, plane + 4, p.coefficients);
        p.state = 0;
        if (gl)
            gl->glClipPlane(GL_CLIP_PLANE0 + index, p.coefficients);
        return;
    }
    for (int i = 0; i < kClipPlanes; ++i) {
        gGL.planes[i] = ClipPlane();
        if (gl)
            gl->glDisable(GL_CLIP_PLANE0 + i);
    }
}
