// The colour-scheme block every window runs: the scheme's button looks and gradient background.
#include "controls/colour_scheme_block.h"

#include "controls/colour_schemes.h"
#include "controls/skin_button.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "database/app_state.h"
#include "platform/vb.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

namespace qiv {

namespace {

// Passed as the gradient's step count; containers take the colour of step kSteps + 1.
constexpr int kSteps = 170;
// Added by schemeOuterSizeTwips to the client width and height in twips.
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 405;
// The name the gradient helper is found by; PaintSchemeBackground looks for it before creating
// one, so a window gets one helper however often a scheme is painted.
const QString kBackgroundName = QStringLiteral("qivSchemeBackground");

// A function-local static, so the provider exists at first use whatever the order of static
// initialisation; it stays empty until setSchemeMenuProvider is called.
std::function<int()> &menuProvider()
{
    static std::function<int()> provider;
    return provider;
}

// The painted gradient, kept as the window's background: drawn under
// everything else whenever the window paints.
class SchemeBackground : public QObject {
public:
    // Parented to the window, so it is deleted with it. It watches the window's own events to
    // catch its paints.
    explicit SchemeBackground(QWidget *window)
        : QObject(window)
    {
        setObjectName(kBackgroundName);
        window->installEventFilter(this);
    }
    // A new gradient covers the old one where it paints and leaves the rest.
    void paintOver(const QImage &picture)
    {
        // The first picture is adopted as it is.
        if (m_picture.isNull()) {
            m_picture = picture;
            return;
        }
        // The merged picture grows to the larger of the two sizes, so a window that grew keeps its
        // old area. Where the new picture is transparent, the old one shows through.
        QImage merged(m_picture.size().expandedTo(picture.size()), QImage::Format_ARGB32_Premultiplied);
        merged.fill(Qt::transparent);
        QPainter painter(&merged);
        painter.drawImage(0, 0, m_picture);
        painter.drawImage(0, 0, picture);
        painter.end();
        m_picture = merged;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning false lets the window's own paint handling run afterwards, so the gradient
        // lies under whatever the window draws.
        if (event->type() == QEvent::Paint && watched == parent()) {
            QPainter painter(static_cast<QWidget *>(watched));
            painter.drawImage(0, 0, m_picture);
        }
        return false;
    }

private:
    QImage m_picture;
};

// The controls under `window` that are not in a window of their own; the
// summary window passes its client area, so the test is against the window
// that area belongs to.
template <typename T> QList<T *> ownControls(QWidget *window)
{
    QList<T *> controls;
    // findChildren searches the whole subtree, so the window test drops controls that sit in child
    // windows of their own.
    for (T *control : window->findChildren<T *>())
        if (control->window() == window->window())
            controls.append(control);
    return controls;
}

void setBackColor(QWidget *control, const QColor &colour)
{
    // A control with a BackColor property takes the colour through it. Any other control gets a
    // palette Window colour, with auto-fill turned on so the colour is painted.
    if (control->metaObject()->indexOfProperty("BackColor") >= 0) {
        control->setProperty("BackColor", colour);
        return;
    }
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void applyScheme(QWidget *window, const ColourSchemeParams &params, int k)
{
    // k comes from SchemesToApply, so it is 1 to 9.
    const ColourScheme &scheme = *colourScheme(k);
    if (params.buttons == SchemeButtons::StyleButtons) {
        for (StyleButton *button : ownControls<StyleButton>(window))
            button->setStyle(scheme.style);
    } else if (params.buttons == SchemeButtons::SkinButtons) {
        for (SkinButton *button : ownControls<SkinButton>(window)) {
            // Skinned buttons that serve as labels keep their designed look.
            const QString name = button->objectName();
            if (name.startsWith(u"lbl") || name.startsWith(u"label"))
                continue;
            button->setButtonType(scheme.buttonType);
            // A skin colour scheme of 0 leaves each button's own colour scheme as it is.
            if (scheme.skinColorScheme != 0)
                button->setColorScheme(scheme.skinColorScheme);
        }
    }

    // The gradient is painted after the buttons change, and it is merged into any background
    // already on the window rather than replacing it.
    PaintSchemeBackground(
        window, k, kSteps, schemeOuterSizeTwips(window), params.rightMargin, params.bottomMargin, params.topOffset);

    if (params.containers) {
        // Containers get a flat colour, the step after the gradient's last.
        const QColor closing = SchemeStepColour(k, kSteps + 1);
        for (QWidget *control : ownControls<QWidget>(window))
            if (params.containers(control))
                setBackColor(control, closing);
    }
}

// The remaining fields keep their defaults; top is 0 unless a window gives one.
ColourSchemeParams params(SchemeRule rule, SchemeButtons buttons, int right, int bottom, int top = 0)
{
    ColourSchemeParams p;
    p.rule = rule;
    p.buttons = buttons;
    p.rightMargin = right;
    p.bottomMargin = bottom;
    p.topOffset = top;
    return p;
}

} // namespace

// Frames are group boxes, picture boxes are labels, and option buttons are radio buttons.
std::function<bool(const QWidget *)> schemeFrames()
{
    return [](const QWidget *w) { return qobject_cast<const QGroupBox *>(w) != nullptr; };
}

std::function<bool(const QWidget *)> schemePictureBoxes()
{
    return [](const QWidget *w) { return qobject_cast<const QLabel *>(w) != nullptr; };
}

std::function<bool(const QWidget *)> schemeOptionButtons()
{
    return [](const QWidget *w) { return qobject_cast<const QRadioButton *>(w) != nullptr; };
}

std::function<bool(const QWidget *)> schemeControlsNamed(const QStringList &names)
{
    // The names are copied into the predicate and matched exactly, case included, against
    // objectName.
    return [names](const QWidget *w) { return names.contains(w->objectName()); };
}

ColourSchemeParams colourSchemeParamsFor(const QString &windowName, SchemeMoment moment)
{
    using enum SchemeRule;
    using enum SchemeButtons;
    const QString &n = windowName;
    // Resize changes only the buttons of frmEditResearch, frmChain and frmSummary: they become
    // skinned buttons, or are left untouched.
    const bool resize = moment == SchemeMoment::Resize;
    if (n == u"frmUseMode" || n == u"frmIntegratorDatabase" || n == u"frmIntegratorExist") {
        ColourSchemeParams p = params(MenuElseSaved, StyleButtons, 100, 380);
        p.containers = schemeFrames();
        p.bottomCaptions = true;
        // Every own style button's caption moves to the bottom except the named one. Its
        // objectName is lower-cased before the comparison, so the exception is written in lower
        // case.
        if (n == u"frmIntegratorDatabase")
            p.bottomCaptionsExcept = QStringLiteral("cmdexit");
        else if (n == u"frmIntegratorExist")
            p.bottomCaptionsExcept = QStringLiteral("cmdback");
        return p;
    }
    if (n == u"frmTree" || n == u"frmCreate") {
        ColourSchemeParams p = params(ClearedSaved, StyleButtons, 100, 380);
        p.containers = schemePictureBoxes();
        return p;
    }
    if (n == u"frmSubmit") {
        ColourSchemeParams p = params(MenuOnly, StyleButtons, 100, 380);
        p.containers = schemeFrames();
        return p;
    }
    if (n == u"frmQuery") {
        ColourSchemeParams p = params(MenuOnly, SkinButtons, 100, 480);
        p.containers = schemeOptionButtons();
        return p;
    }
    if (n == u"frmDocCon")
        return params(MenuOnly, SkinButtons, 100, 480);
    if (n.startsWith(u"frmWizard")) {
        ColourSchemeParams p = params(MenuOnly, SkinButtons, 100, 400);
        p.containers = schemeControlsNamed({ QStringLiteral("Picture1"), QStringLiteral("chkOpen") });
        return p;
    }
    if (n == u"frmEditPaths" || n == u"frmEditKeywords" || n == u"frmChangeKeyword" || n == u"frmRStructure")
        return params(MenuOnly, SkinButtons, 100, 380);
    if (n == u"frmEditResearch")
        return params(MenuOnly, resize ? SkinButtons : StyleButtons, 120, 450);
    if (n == u"frmRecover")
        return params(MenuOnly, StyleButtons, 100, 450);
    if (n == u"frmChain")
        return params(MenuOnly, resize ? None : StyleButtons, 120, 450);
    if (n == u"frmPereferences")
        return params(MenuOnly, StyleButtons, 120, 450);
    // The only window with a top offset, of 699 twips.
    if (n == u"frmSummary")
        return params(MenuOnly, resize ? None : StyleButtons, 120, 740, 699);
    if (n == u"frmBlankSummary") {
        ColourSchemeParams p = params(MenuOnly, StyleButtons, 100, 380);
        p.containers = schemeOptionButtons();
        return p;
    }
    // frmNewPath, frmExclude, frmKeyword, frmOpen, frmResults,
    // frmComputer, frmSimilarKeys, frmRReport, frmHierarInt and the rest.
    return params(MenuOnly, StyleButtons, 100, 380);
}

void PaintSchemeBackground(QWidget *window, int k, int steps, const QSize &outerTwips, int right, int bottom, int top)
{
    // Nothing is painted for a missing window or an unknown scheme.
    if (!window || !colourScheme(k))
        return;
    // The picture starts transparent at the window's current pixel size, so where
    // PaintSchemeGradient paints nothing, paintOver keeps the older gradient.
    QImage picture(window->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    PaintSchemeGradient(picture, k, steps, outerTwips, right, bottom, top);
    // Only the window's own helper is found, not one belonging to a child widget with the same
    // name.
    auto *background = window->findChild<SchemeBackground *>(kBackgroundName, Qt::FindDirectChildrenOnly);
    if (!background)
        background = new SchemeBackground(window);
    background->paintOver(picture);
    window->update();
}

void ClearSchemeBackground(QWidget *window)
{
    if (!window)
        return;
    // Deleting the helper also removes its event filter, because Qt drops the filters of a deleted
    // object; a window without a helper deletes nullptr, which does nothing.
    delete window->findChild<SchemeBackground *>(kBackgroundName, Qt::FindDirectChildrenOnly);
    window->update();
}

QSize schemeOuterSizeTwips(const QWidget *window)
{
    return { pixelsToTwips(window->width()) + kFrameWidthTwips, pixelsToTwips(window->height()) + kFrameHeightTwips };
}

int CheckedSchemeItem()
{
    // With no provider set, no menu item counts as checked.
    return menuProvider() ? menuProvider()() : 0;
}

void setSchemeMenuProvider(std::function<int()> provider)
{
    menuProvider() = std::move(provider);
}

QList<int> SchemesToApply(SchemeRule rule, int checkedItem, QString &schemeNumber)
{
    // Only items 1 to 9 count; 0 or any other value means no menu choice.
    const bool itemChecked = checkedItem >= 1 && checkedItem <= 9;
    // The reset is written through the reference, so the caller's saved number becomes "0" as
    // well.
    if (rule == SchemeRule::ClearedSaved || (rule == SchemeRule::MenuElseSaved && itemChecked))
        schemeNumber = QStringLiteral("0");
    // MenuOnly ignores the saved number; otherwise Val reads it as a number, so a saved "3" gives
    // 3.
    const double saved = rule == SchemeRule::MenuOnly ? 0 : vb::Val(schemeNumber);
    QList<int> schemes;
    // Under these three rules only one source can match, so at most one scheme results:
    // MenuElseSaved with no item checked and a saved 3 applies scheme 3.
    for (int k = 1; k <= 9; ++k)
        if (checkedItem == k || saved == k)
            schemes.append(k);
    return schemes;
}

void ApplyColourScheme(QWidget *window, SchemeMoment moment)
{
    if (!window)
        return;
    // appState().SchemeNumber is passed by reference, so SchemesToApply may reset it.
    ApplyColourScheme(
        window, colourSchemeParamsFor(window->objectName(), moment), CheckedSchemeItem(), appState().SchemeNumber);
}

void ApplyColourScheme(QWidget *window, const ColourSchemeParams &params, int checkedItem, QString &schemeNumber)
{
    if (!window)
        return;
    // Bottom captions are set even when no scheme applies.
    for (int k : SchemesToApply(params.rule, checkedItem, schemeNumber))
        applyScheme(window, params, k);
    if (!params.bottomCaptions)
        return;
    for (StyleButton *button : ownControls<StyleButton>(window))
        if (params.bottomCaptionsExcept.isEmpty() || button->objectName().toLower() != params.bottomCaptionsExcept)
            button->setCaptionAlign(4);
}

} // namespace qiv
