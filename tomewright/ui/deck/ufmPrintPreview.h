// The print preview: the printed deck list page by page, with a button bar to print, to save
// the same pages as a PDF file, to zoom (whole page, page width, 100 % or a typed percentage)
// and to move between pages.
#pragma once

#include "uBorderlessForm.h"

#include <QAbstractScrollArea>

#include <array>
#include <functional>
#include <memory>

class QLineEdit;
class TDeckList;
class TDeckPrintReport;
class TFlatButton;
class TUiContext;

// The page viewer: one page of a report on a grey desk, at a zoom in percent of the paper's
// real size on the screen.
class TPrintPageView : public QAbstractScrollArea {
    Q_OBJECT
  public:
    enum class TZoomMode { Percent, WholePage, PageWidth };

    explicit TPrintPageView(QWidget *parent = nullptr);

    void SetReport(const TDeckPrintReport *report);
    int Page() const { return m_page; }
    int PageCount() const;
    void SetPage(int page);

    // The zoom applied, in percent (for the whole-page and page-width modes, the percentage
    // that fits the view).
    int Zoom() const;
    TZoomMode ZoomMode() const { return m_mode; }
    void SetZoomMode(TZoomMode mode);
    // A fixed percentage, kept within 10 to 999.
    void SetZoom(int percent);

    // The size of the page in pixels at the current zoom.
    QSize PageSize() const;

  signals:
    void PageChanged(int page);
    void ZoomChanged(int percent);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    double PixelsPerMm() const;
    double FitZoom(bool widthOnly) const;
    void UpdateScrollBars();

    const TDeckPrintReport *m_report = nullptr;
    int m_page = 0;
    TZoomMode m_mode = TZoomMode::WholePage;
    int m_percent = 100;
};

class TfmPrintPreview : public TBorderlessForm {
    Q_OBJECT
  public:
    // The buttons of the bar, in their order.
    enum TButton {
        bnPrint,
        bnWholePage,
        bnPageWidth,
        bnZoom100,
        bnFirst,
        bnPrevious,
        bnNext,
        bnLast
    };
    static constexpr int ButtonCount = 8;

    TfmPrintPreview(TUiContext &context, const TDeckList &deck, QWidget *parent = nullptr);
    ~TfmPrintPreview() override;

    const TDeckPrintReport &Report() const { return *m_report; }
    TPrintPageView *View() const { return m_view; }
    TFlatButton *Button(TButton which) const { return m_buttons[size_t(which)]; }

    // Prints the report: "No printer installed" when the system has none; otherwise the
    // print dialog, then the pages; a failure shows "Printing Error:" and the reason.
    void PrintReport();

    // Where to save the PDF file: the chosen path, empty when cancelled. The preview starts
    // with the system's save dialog; tests put their own answer in place.
    using TPdfFileChooser =
        std::function<QString(QWidget *parent, const QString &title, const QString &proposed)>;
    void SetPdfFileChooser(TPdfFileChooser chooser) { m_choosePdfFile = std::move(chooser); }
    // Asks for a file name, then saves the pages there as a PDF file, whether a printer is
    // installed or not.
    void SaveAsPdf();
    // Saves the pages as a PDF file at path, written under a temporary name and renamed
    // when complete; a failure is shown with the path and the system's reason. True when
    // the file is written.
    bool SaveAsPdfFile(const QString &path);
    // The name offered for the PDF file: the deck file's name with ".pdf", else the deck's
    // title, in the deck's folder or the home folder.
    QString ProposedPdfPath() const;

    void ApplyLanguage() override;
    void ApplyColors() override;

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void PlaceControls();
    void ShowZoom();
    void ApplyZoomField();
    void SetZoomButton(TButton which);

    TUiContext &m_context;
    const TDeckList &m_deck;
    std::unique_ptr<TDeckPrintReport> m_report;
    TPdfFileChooser m_choosePdfFile;
    TFlatButton *m_savePdf;
    TCaptionBar *m_titleBar;
    TEZTexturePanel *m_buttonBar;
    std::array<TFlatButton *, ButtonCount> m_buttons{};
    QLineEdit *m_zoom;
    QLabel *m_pageLabel;
    TFlatButton *m_close;
    TPrintPageView *m_view;
};

// The deck editor's print command: the preview of the deck's printout, modal, from which the
// player prints.
void ShowDeckPrintout(TUiContext &context, const TDeckList &deck, QWidget *parent);
