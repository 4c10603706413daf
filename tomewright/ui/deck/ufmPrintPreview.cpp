/*
 * Shows a deck's printout page by page before it is printed or saved as PDF. TPrintPageView paints
 * one page of a TDeckPrintReport at a zoom that fits the whole page, fits its width or is a set
 * percent; it keeps its scroll bars in step and emits PageChanged and ZoomChanged. TfmPrintPreview
 * owns the report and lays out a title bar, a button bar and the view. It refreshes its zoom
 * field, page label and page buttons from the view's signals. Printing uses the default printer
 * through Qt's print dialog, and the PDF path renders the report to bytes and writes them in one
 * atomic step.
 */
#include "deck/ufmPrintPreview.h"
#include "app/uUiLog.h"

#include "app/uUiContext.h"
#include "app/uUiLog.h"
#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uAppMethods.h"
#include "uDeckClasses.h"
#include "uFlatButtons.h"
#include "uMessageIds.h"
#include "uPrintReport.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uBitmapCache.h"
#include "widgets/ufmMessageDlg.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTranslator>

#include <cmath>

namespace {

// Gap around the page on the desk, in pixels.
constexpr int kDesk = 12;
// These are the bounds of a set zoom in percent; the zoom field's three-digit mask holds no more
// than 999.
constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 999;

constexpr int kBarHeight = 34;
constexpr int kButtonSize = 30;
// Glyph cache entries and hint messages of the buttons, in button order.
constexpr int kGlyphs[TfmPrintPreview::ButtonCount] = {130, 125, 128, 131, 124, 129, 127, 126};
constexpr int kHints[TfmPrintPreview::ButtonCount] = {19, 20, 21, 22, 23, 24, 25, 26};
const char *const kButtonNames[TfmPrintPreview::ButtonCount] = {
    "SBPrint",     "SBWholePage",    "SBPageWidth", "SBZoom100",
    "SBFirstPage", "SBPreviousPage", "SBNextPage",  "SBLastPage"};

} // namespace

// ---------------------------------------------------------------------------------------
// The page viewer

TPrintPageView::TPrintPageView(QWidget *parent) : QAbstractScrollArea(parent) {
    // The view takes focus from clicks and Tab, so arrow and page keys reach its keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    // Qt does not fill the viewport; paintEvent paints the whole area grey itself.
    viewport()->setAutoFillBackground(false);
}

// The view always returns to the first page and emits PageChanged, even when it was already on
// page 0, so the window's label follows a new report or no report.
void TPrintPageView::SetReport(const TDeckPrintReport *report) {
    m_report = report;
    m_page = 0;
    UpdateScrollBars();
    viewport()->update();
    emit PageChanged(m_page);
}

int TPrintPageView::PageCount() const {
    // No report counts as zero pages.
    return m_report ? m_report->PageCount() : 0;
}

void TPrintPageView::SetPage(int page) {
    // The page is clamped to the pages there are. With 5 pages, -1 gives 0 and 7 gives 4; with no
    // pages, every request gives 0.
    page = std::clamp(page, 0, std::max(0, PageCount() - 1));
    if (page == m_page)
        return;
    m_page = page;
    // A newly shown page starts at its top.
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit PageChanged(m_page);
}

double TPrintPageView::PixelsPerMm() const {
    // Logical dots per inch divided by 25.4 mm gives pixels per millimetre, about 3.78 at 96 dpi.
    return logicalDpiX() / 25.4;
}

double TPrintPageView::FitZoom(bool widthOnly) const {
    // The room is the viewport less the desk gap on each side.
    const QSize room = viewport()->size() - QSize(2 * kDesk, 2 * kDesk);
    const double w = TDeckPrintReport::PageWidthMm * PixelsPerMm();
    const double h = TDeckPrintReport::PageHeightMm * PixelsPerMm();
    // For example, 576 pixels of room across a page 794 pixels wide gives z ≈ 0.725. The
    // whole-page fit also takes the height ratio when that is smaller, and the result, here 72.5
    // percent, is never below 10.
    double z = room.width() / w;
    if (!widthOnly)
        z = std::min(z, room.height() / h);
    return std::max(z * 100.0, double(kMinZoom));
}

int TPrintPageView::Zoom() const {
    switch (m_mode) {
    case TZoomMode::WholePage:
        // Fit modes are recomputed from the current viewport on each call and rounded down, so
        // 72.5 becomes 72. The same whole number is used to paint, so the drawn page matches the
        // shown percent.
        return int(std::floor(FitZoom(false)));
    case TZoomMode::PageWidth:
        return int(std::floor(FitZoom(true)));
    case TZoomMode::Percent:
        break;
    }
    return m_percent;
}

void TPrintPageView::SetZoomMode(TZoomMode mode) {
    m_mode = mode;
    UpdateScrollBars();
    viewport()->update();
    // Scroll ranges depend on the page size, so they are reset before repainting. The signal
    // carries the percent now in effect.
    emit ZoomChanged(Zoom());
}

void TPrintPageView::SetZoom(int percent) {
    // Out-of-range values are pulled in: 5 becomes 10 and 1500 becomes 999. Setting a percent
    // always switches the view to Percent mode.
    m_percent = std::clamp(percent, kMinZoom, kMaxZoom);
    SetZoomMode(TZoomMode::Percent);
}

QSize TPrintPageView::PageSize() const {
    // This is the page's rounded pixel size at the current zoom.
    const double scale = PixelsPerMm() * Zoom() / 100.0;
    return QSize(int(std::lround(TDeckPrintReport::PageWidthMm * scale)),
                 int(std::lround(TDeckPrintReport::PageHeightMm * scale)));
}

void TPrintPageView::UpdateScrollBars() {
    // Scrolling covers the page plus the desk gap on both sides, and the ranges are 0 when
    // everything fits. A view 600 pixels high scrolls 30 pixels per step and 600 per page.
    const QSize page = PageSize() + QSize(2 * kDesk, 2 * kDesk);
    const QSize room = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, page.width() - room.width()));
    horizontalScrollBar()->setPageStep(room.width());
    horizontalScrollBar()->setSingleStep(std::max(1, room.width() / 20));
    verticalScrollBar()->setRange(0, std::max(0, page.height() - room.height()));
    verticalScrollBar()->setPageStep(room.height());
    verticalScrollBar()->setSingleStep(std::max(1, room.height() / 20));
}

void TPrintPageView::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    // In a fit mode the percent follows the window size, so a resize reports it; a set percent
    // stays as it is.
    if (m_mode != TZoomMode::Percent)
        emit ZoomChanged(Zoom());
}

void TPrintPageView::paintEvent(QPaintEvent *) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    if (!m_report)
        return;
    const QSize size = PageSize();
    // Centred across when narrower than the view; otherwise scrolled.
    const int x = size.width() + 2 * kDesk <= viewport()->width()
                      ? (viewport()->width() - size.width()) / 2
                      : kDesk - horizontalScrollBar()->value();
    // Vertically the page always starts at the desk gap, moved up by the scroll position.
    const int y = kDesk - verticalScrollBar()->value();
    const QRect page(x, y, size.width(), size.height());
    // A translucent shadow is drawn 3 pixels down and right, then the white sheet on top of it.
    p.fillRect(page.translated(3, 3), QColor(0, 0, 0, 90));
    p.fillRect(page, Qt::white);
    // The painter is clipped to the sheet, then moved and scaled by pixels per mm times the zoom.
    // The report then paints in page millimetres from the sheet's top-left corner, and nothing it
    // draws falls outside the sheet.
    p.setClipRect(page);
    p.translate(page.topLeft());
    const double scale = PixelsPerMm() * Zoom() / 100.0;
    p.scale(scale, scale);
    try {
        m_report->PaintPage(p, m_page);
    } catch (const std::exception &e) {
        // A page that cannot be painted stays blank; the viewer goes on.
        qCWarning(lcUiDeck, "Page %d of the printout was not painted: %s", m_page + 1, e.what());
    }
}

void TPrintPageView::keyPressEvent(QKeyEvent *event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    QScrollBar *v = verticalScrollBar();
    QScrollBar *h = horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_PageUp:
        // Without Ctrl, Page Up and Page Down move by one single step, a twentieth of the view.
        // With Ctrl they change page, and SetPage clamps at either end.
        ctrl ? SetPage(m_page - 1) : v->setValue(v->value() - v->singleStep());
        break;
    case Qt::Key_PageDown:
        ctrl ? SetPage(m_page + 1) : v->setValue(v->value() + v->singleStep());
        break;
    case Qt::Key_Home:
        // Plain Home and End keep the scroll area's own handling.
        if (!ctrl)
            return QAbstractScrollArea::keyPressEvent(event);
        SetPage(0);
        break;
    case Qt::Key_End:
        if (!ctrl)
            return QAbstractScrollArea::keyPressEvent(event);
        // With no pages, -1 is clamped to 0.
        SetPage(PageCount() - 1);
        break;
    case Qt::Key_Up:
        v->setValue(v->value() - v->singleStep());
        break;
    case Qt::Key_Down:
        v->setValue(v->value() + v->singleStep());
        break;
    case Qt::Key_Left:
        h->setValue(h->value() - h->singleStep());
        break;
    case Qt::Key_Right:
        h->setValue(h->value() + h->singleStep());
        break;
    default:
        // Keys not handled here go to the base class and are not accepted in this method.
        return QAbstractScrollArea::keyPressEvent(event);
    }
    event->accept();
}

// ---------------------------------------------------------------------------------------
// The preview window

TfmPrintPreview::TfmPrintPreview(TUiContext &context, const TDeckList &deck, QWidget *parent)
    : TBorderlessForm(parent, TKind::Dialog), m_context(context), m_deck(deck) {
    SetColorManager(&context.Colors());
    setObjectName("fmPrintPreview");
    setModal(true);
    // The window is not deleted on close, because ShowDeckPrintout keeps it on the stack and
    // destroys it when that function returns.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The report is built once from the deck, the configuration and the language, and this window
    // owns it; the view only points at it.
    m_report = std::make_unique<TDeckPrintReport>(deck, context.Config(), context.Language());

    m_titleBar = new TCaptionBar(this);
    m_titleBar->setObjectName("PATitleBar");
    m_close = new TFlatButton(m_titleBar);
    m_close->setObjectName("SBClose");
    SetPixelFont(m_close, 12, true);
    connect(m_close, &QAbstractButton::clicked, this, &QDialog::reject);

    m_buttonBar = new TEZTexturePanel(this);
    m_buttonBar->setObjectName("PAButtons");
    m_buttonBar->SetBevelOuter(TBevelCut::bvNone);
    // The buttons take no focus, so keyboard focus stays with the view or the zoom field.
    for (int i = 0; i < ButtonCount; ++i) {
        auto *b = new TFlatButton(m_buttonBar);
        b->setObjectName(kButtonNames[i]);
        b->SetFramed(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->SetGlyph(context.Bitmaps().Bitmap(kGlyphs[i]));
        m_buttons[size_t(i)] = b;
    }
    // The same pages as a PDF file: always offered, a printer installed or not.
    m_savePdf = new TFlatButton(m_buttonBar);
    m_savePdf->setObjectName("SBSaveAsPdf");
    m_savePdf->SetFramed(false);
    m_savePdf->setFocusPolicy(Qt::NoFocus);
    m_savePdf->SetGlyph(context.Bitmaps().Bitmap(BitmapCacheIndex("BUTTON_DECK_SAVEAS")));
    m_savePdf->setText(QStringLiteral("PDF"));
    SetPixelFont(m_savePdf, 12, true);
    auto *savePdf = new QAction(this);
    savePdf->setObjectName("ACTSaveAsPdf");
    // The standard Save key runs SaveAsPdf from anywhere in this window, the same as the PDF
    // button.
    savePdf->setShortcut(QKeySequence::Save);
    savePdf->setShortcutContext(Qt::WindowShortcut);
    addAction(savePdf);
    connect(savePdf, &QAction::triggered, this, [this] { SaveAsPdf(); });
    connect(m_savePdf, &QAbstractButton::clicked, this, [this] { SaveAsPdf(); });
    // The default file chooser is held as a member. An empty path from it means the user
    // cancelled, and nothing is written.
    m_choosePdfFile = [](QWidget *parent, const QString &title, const QString &proposed) {
        return QFileDialog::getSaveFileName(parent, title, proposed, QStringLiteral("PDF (*.pdf)"));
    };

    m_zoom = new QLineEdit(m_buttonBar);
    m_zoom->setObjectName("EDZoom");
    // The mask takes up to three digits followed by a literal " %". The digits are optional, so
    // the field can be left short or empty.
    m_zoom->setInputMask(QStringLiteral("999 %"));
    m_zoom->setAlignment(Qt::AlignRight);
    m_pageLabel = NewTransparentLabel(m_buttonBar);
    m_pageLabel->setObjectName("LAPage");
    SetPixelFont(m_pageLabel, 12, true);

    m_view = new TPrintPageView(this);
    m_view->setObjectName("PVPages");
    // The view gets the report before its signals are connected below, so the PageChanged it fires
    // is not caught here. ApplyLanguage later calls ShowZoom to fill the field and the label.
    m_view->SetReport(m_report.get());

    connect(m_buttons[bnPrint], &QAbstractButton::clicked, this, &TfmPrintPreview::PrintReport);
    // Each zoom button first marks itself as the lowered one among the three zoom buttons, then
    // sets the view's mode. The view's ZoomChanged then refreshes the field.
    connect(m_buttons[bnWholePage], &QAbstractButton::clicked, this, [this] {
        SetZoomButton(bnWholePage);
        m_view->SetZoomMode(TPrintPageView::TZoomMode::WholePage);
    });
    connect(m_buttons[bnPageWidth], &QAbstractButton::clicked, this, [this] {
        SetZoomButton(bnPageWidth);
        m_view->SetZoomMode(TPrintPageView::TZoomMode::PageWidth);
    });
    connect(m_buttons[bnZoom100], &QAbstractButton::clicked, this, [this] {
        SetZoomButton(bnZoom100);
        m_view->SetZoom(100);
    });
    connect(m_buttons[bnFirst], &QAbstractButton::clicked, this, [this] { m_view->SetPage(0); });
    // Previous and Next need no bounds check here, because SetPage clamps.
    connect(m_buttons[bnPrevious], &QAbstractButton::clicked, this,
            [this] { m_view->SetPage(m_view->Page() - 1); });
    connect(m_buttons[bnNext], &QAbstractButton::clicked, this,
            [this] { m_view->SetPage(m_view->Page() + 1); });
    connect(m_buttons[bnLast], &QAbstractButton::clicked, this,
            [this] { m_view->SetPage(m_view->PageCount() - 1); });
    // Enter applies the field whatever it holds (the line edit itself reports Enter only for
    // input that fills its mask).
    m_zoom->installEventFilter(this);
    // Either signal refreshes the zoom field, the page label and the page buttons.
    connect(m_view, &TPrintPageView::ZoomChanged, this, [this] { ShowZoom(); });
    connect(m_view, &TPrintPageView::PageChanged, this, [this] { ShowZoom(); });

    // Over the screen's full height, as wide as the smaller of its width and height, centred
    // across, less 30 pixels on every side.
    QScreen *screen =
        parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    // When there is no screen at all, a 1024 × 768 area is assumed.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int w = std::min(area.width(), area.height());
    // For example, an area of 1920 × 1040 at the origin gives w = 1040 and left = 440. After the
    // 30-pixel inset, the window is 980 × 980 at (470, 30).
    setGeometry(QRect(area.left() + (area.width() - w) / 2, area.top(), w, area.height())
                    .adjusted(30, 30, -30, -30));
    setMinimumSize(420, 300);
    SetResizable(true);

    // The whole-page button starts lowered. ApplyLanguage then fills in the texts and the zoom
    // field, and PlaceControls sets every position from the window's size.
    SetZoomButton(bnWholePage);
    ApplyLanguage();
    ApplyColors();
    PlaceControls();
    m_view->setFocus();
}

TfmPrintPreview::~TfmPrintPreview() {
    // The viewer, a child widget, outlives the report it shows.
    m_view->SetReport(nullptr);
}

void TfmPrintPreview::PlaceControls() {
    const int w = width();
    m_titleBar->setGeometry(3, 3, w - 6, 26);
    m_titleBar->SetCaptionMargins(8, 95);
    // The close button's left edge stands 85 pixels from the window's right edge.
    m_close->setGeometry(w - 85 - 3, 2, 80, 22);
    m_buttonBar->setGeometry(3, 31, w - 6, kBarHeight);
    // Buttons are 30 pixels wide with 2-pixel gaps, starting at x = 6. After Print comes the PDF
    // button at its own width, then 10 extra pixels. After the 100% button come 10 extra pixels
    // and the 64-pixel zoom field, then 12 more. The page buttons follow, and the page label takes
    // whatever width is left.
    int x = 6;
    for (int i = 0; i < ButtonCount; ++i) {
        m_buttons[size_t(i)]->setGeometry(x, 2, kButtonSize, kButtonSize);
        x += kButtonSize + 2;
        if (i == bnPrint) {
            const int pdfWidth = std::max(kButtonSize, m_savePdf->sizeHint().width());
            m_savePdf->setGeometry(x, 2, pdfWidth, kButtonSize);
            x += pdfWidth + 2;
        }
        // Gaps between the print, zoom and page groups.
        if (i == bnPrint || i == bnZoom100)
            x += 10;
        if (i == bnZoom100) {
            m_zoom->setGeometry(x, 6, 64, 22);
            x += 64 + 12;
        }
    }
    m_pageLabel->setGeometry(x + 8, 0, std::max(0, w - x - 20), kBarHeight);
    // The view fills the window under the bar: it starts at y = 67 and its height is the window's
    // height less 70, never negative.
    m_view->setGeometry(3, 31 + kBarHeight + 2, w - 6, std::max(0, height() - 31 - kBarHeight - 5));
}

void TfmPrintPreview::resizeEvent(QResizeEvent *event) {
    TBorderlessForm::resizeEvent(event);
    PlaceControls();
}

void TfmPrintPreview::ApplyLanguage() {
    // The caption and the close button's texts come from the interface language. The zoom field's
    // accessible name and the page label's "Page n / m" stay in English.
    const QString caption = m_context.QMsg(TMsg::msgPrintCaption);
    m_titleBar->SetCaptionText(caption);
    setWindowTitle(caption);
    setAccessibleName(caption);
    m_close->setText(m_context.QMsg(TMsg::msgClose));
    m_close->setToolTip(m_context.QMsg(TMsg::msgCloseScreen));
    m_close->setAccessibleName(m_context.QMsg(TMsg::msgClose));
    m_close->setAccessibleDescription(m_context.QMsg(TMsg::msgCloseScreen));
    for (int i = 0; i < ButtonCount; ++i) {
        m_buttons[size_t(i)]->setToolTip(m_context.QMsg(kHints[i]));
        m_buttons[size_t(i)]->setAccessibleName(m_context.QMsg(kHints[i]));
    }
    const QString savePdf = m_context.QMsg(TMsg::msgSaveAsPdf);
    // The tooltip adds the platform's own text for the Save shortcut in brackets.
    m_savePdf->setToolTip(QStringLiteral("%1 (%2)").arg(
        savePdf, QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText)));
    m_savePdf->setAccessibleName(savePdf);
    m_zoom->setAccessibleName(QStringLiteral("Zoom"));
    ShowZoom();
}

void TfmPrintPreview::ApplyColors() {
    const TColorManager &colors = m_context.Colors();
    // The title bar takes the caption bar colours. The button bar, its buttons, the PDF button and
    // the page label take the menu bar colours, while the zoom field and the view keep their own.
    ApplyColorSet(colors.CaptionBar, {m_titleBar, m_titleBar->Caption(), m_close});
    std::vector<QWidget *> bar{m_buttonBar, m_pageLabel, m_savePdf};
    for (TFlatButton *b : m_buttons)
        bar.push_back(b);
    ApplyColorSet(colors.MenuBar, bar);
    update();
}

void TfmPrintPreview::ShowZoom() {
    // The field shows three digits, padded with spaces on the left.
    // The digits fill the mask from the left; the mask adds " %".
    m_zoom->setText(QString::number(m_view->Zoom()));
    m_pageLabel->setText(
        QStringLiteral("Page %1 / %2").arg(m_view->Page() + 1).arg(m_view->PageCount()));
    // First and Previous are enabled only after page 1, and Next and Last only before the last
    // page. With a single page, all four are disabled.
    m_buttons[bnFirst]->setEnabled(m_view->Page() > 0);
    m_buttons[bnPrevious]->setEnabled(m_view->Page() > 0);
    m_buttons[bnNext]->setEnabled(m_view->Page() + 1 < m_view->PageCount());
    m_buttons[bnLast]->setEnabled(m_view->Page() + 1 < m_view->PageCount());
}

void TfmPrintPreview::ApplyZoomField() {
    QString digits = m_zoom->text();
    // The mask's percent sign and spaces are stripped, so " 75 %" gives 75. An empty or
    // non-numeric field gives 100.
    digits.remove(QLatin1Char('%'));
    bool ok = false;
    int percent = digits.trimmed().toInt(&ok);
    if (!ok)
        percent = 100;
    // No zoom button has the value -1, so all three zoom buttons are raised when a percent is
    // typed.
    SetZoomButton(TButton(-1));
    // SetZoom clamps, so a typed 5 becomes 10, and the field then shows 10.
    m_view->SetZoom(percent);
    ShowZoom();
}

void TfmPrintPreview::SetZoomButton(TButton which) {
    for (TButton b : {bnWholePage, bnPageWidth, bnZoom100})
        m_buttons[size_t(b)]->SetLowered(b == which);
}

bool TfmPrintPreview::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_zoom && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return or Enter is applied and consumed here, so the key goes no further than the zoom
        // field.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ApplyZoomField();
            return true;
        }
    }
    return TBorderlessForm::eventFilter(watched, event);
}

void TfmPrintPreview::keyPressEvent(QKeyEvent *event) {
    // Page and scroll keys reach the viewer from anywhere in the window but the zoom field.
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!m_view->hasFocus()) {
            // A copy with the same key, modifiers and text is sent to the view, and the view's
            // handling takes the place of the window's.
            QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
            QCoreApplication::sendEvent(m_view, &copy);
            return;
        }
        break;
    default:
        break;
    }
    TBorderlessForm::keyPressEvent(event);
}

void TfmPrintPreview::PrintReport() {
    const int language = m_context.Language();
    // A printer list with no default printer also counts as no printer installed.
    if (QPrinterInfo::availablePrinters().isEmpty() || QPrinterInfo::defaultPrinter().isNull()) {
        MessageDialog(std::string(), "No printer installed", mbOKOnly, TMsgDlgType::mtError,
                      language);
        return;
    }
    // Printing starts from the default printer at high resolution. Full-page mode puts the origin
    // at the paper's corner rather than at the printable area.
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setDocName(TDeckPrintReport::DocumentName());
    printer.setFullPage(true);
    // Pages 1 to the report's page count are offered, both on the printer and as the dialog's
    // limits.
    printer.setFromTo(1, m_report->PageCount());
    // The print dialog speaks the interface language when Qt's own French texts are
    // installed (English otherwise), for as long as it is open.
    QTranslator qtTexts;
    const bool translated =
        language != LANG_ENGLISH &&
        qtTexts.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(&qtTexts);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, m_report->PageCount());
    const int answer = dialog.exec();
    // The translator is removed as soon as the dialog closes, whatever the answer.
    if (translated)
        QCoreApplication::removeTranslator(&qtTexts);
    if (answer != QDialog::Accepted)
        return;
    std::string failure;
    try {
        // A chosen range is turned into zero-based pages, so pages 2 to 3 give first 1 and last 2.
        // Otherwise first 0 and last -1 are passed.
        const bool range = printer.printRange() == QPrinter::PageRange;
        const int first = range ? printer.fromPage() - 1 : 0;
        const int last = range ? printer.toPage() - 1 : -1;
        if (!m_report->Render(printer, first, last))
            failure = "The printer could not be started.";
    } catch (const std::exception &e) {
        failure = e.what();
    }
    // A false result from Render and any exception both end in the same logged warning and error
    // box.
    if (!failure.empty()) {
        qCWarning(lcUiDeck, "The deck was not printed: %s", failure.c_str());
        MessageDialog(std::string(), "Printing Error:\r\n" + failure, mbOKOnly,
                      TMsgDlgType::mtError, language);
    }
}

QString TfmPrintPreview::ProposedPdfPath() const {
    // A deck that has a file proposes that file's folder and name. For example,
    // "/decks/Mono.red.txt" gives "/decks/Mono.red.pdf", because only the last suffix is replaced.
    if (!m_deck.FileName.empty()) {
        const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(m_deck.FileName)));
        return file.dir().filePath(file.completeBaseName() + QStringLiteral(".pdf"));
    }
    // A new deck: its title, without the characters a file name cannot hold.
    QString name = ToQ(m_deck.DeckTitle).trimmed();
    // For example, "Red/Blue: v2" becomes "Red_Blue_ v2".
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")),
                 QStringLiteral("_"));
    // A title that is empty after trimming falls back to the report's document name.
    if (name.isEmpty())
        name = TDeckPrintReport::DocumentName();
    return QDir::home().filePath(name + QStringLiteral(".pdf"));
}

void TfmPrintPreview::SaveAsPdf() {
    const QString path =
        m_choosePdfFile(this, m_context.QMsg(TMsg::msgSaveAsPdf), ProposedPdfPath());
    if (path.isEmpty())
        return;
    SaveAsPdfFile(path);
}

bool TfmPrintPreview::SaveAsPdfFile(const QString &path) {
    // The path is converted to the file system's local encoding for the writer.
    const std::string file = QFile::encodeName(path).toStdString();
    std::string reason;
    // The whole PDF is rendered into memory first, given the application name, and nothing is
    // written if rendering yields no bytes. The write is atomic; an EFileWriteError keeps its
    // Reason, and any other exception keeps its what().
    try {
        const QByteArray bytes = m_report->PdfBytes(QStringLiteral("Tomewright"));
        if (bytes.isEmpty())
            reason = "The PDF file could not be rendered.";
        else
            WriteFileAtomic(file, std::string_view(bytes.constData(), size_t(bytes.size())));
    } catch (const EFileWriteError &e) {
        reason = e.Reason;
    } catch (const std::exception &e) {
        reason = e.what();
    }
    // The method returns true only when no reason was recorded.
    if (reason.empty())
        return true;
    qCWarning(lcUi) << "PDF not saved:" << path << QString::fromStdString(reason);
    // The message joins the failed-save text, the path and the reason in brackets.
    MessageDialog(std::string(),
                  m_context.Msg(TMsg::msgPdfNotSaved) + FromQ(path) + " (" + reason + ")", mbOKOnly,
                  TMsgDlgType::mtError, m_context.Language());
    return false;
}

void ShowDeckPrintout(TUiContext &context, const TDeckList &deck, QWidget *parent) {
    // The preview is shown modally on the stack. This function returns when the window closes, and
    // the report is destroyed with the window.
    TfmPrintPreview preview(context, deck, parent);
    preview.exec();
}
