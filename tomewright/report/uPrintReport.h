// The printed deck list laid out on A4 pages: a header band (picture, event and player
// information) on every page, one detail band per print line, and a footer band with the
// page number, the page count and the program's name and address. One layout serves the
// print preview, the printer and the PDF file; it paints with a QPainter in millimetres, so
// text stays text on every device.
#pragma once

#include "uPrintClasses.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QSvgRenderer;
class TDeckList;
class TdmConfiguration;

class TDeckPrintReport {
  public:
    static constexpr double PageWidthMm = 210.0;
    static constexpr double PageHeightMm = 297.0;
    static constexpr double MarginMm = 15.0;
    static constexpr double HeaderHeightMm = 57.944;
    static constexpr double DetailHeightMm = 4.5;
    static constexpr double FooterHeightMm = 10.0;
    static QString DocumentName() { return QStringLiteral("Decklist Printout"); }

    // Gathers what the printout shows: the deck's header values, the labels and section
    // titles in language, the fonts and "PrintWithID" of the settings, the header picture
    // "header.jpg" of the installation folder (none when it cannot be loaded), and the print
    // lines. The deck must outlive the report.
    TDeckPrintReport(const TDeckList &deck, const TdmConfiguration &config, int language);
    ~TDeckPrintReport();
    TDeckPrintReport(const TDeckPrintReport &) = delete;
    TDeckPrintReport &operator=(const TDeckPrintReport &) = delete;

    const TPrintLineList &Lines() const { return m_lines; }
    // Pages, known once every line is placed; a report without lines still has one page.
    int PageCount() const { return int(m_pages.size()); }
    // The print lines of a page: first index and count.
    std::pair<int, int> PageLines(int page) const;
    // Detail lines that fit between the header and the footer of a page.
    static int LinesPerPage();

    // Paints page `page` (0-based) onto a painter whose coordinates are millimetres from the
    // paper's top-left corner. Nothing for a page outside the report.
    void PaintPage(QPainter &painter, int page) const;
    // Paints every page onto a paged device (printer, PDF writer), A4 without device margins,
    // one device page per report page, from page `first` to page `last` (0-based, inclusive;
    // -1 for the last page). False when the device cannot be painted on.
    bool Render(QPagedPaintDevice &device, int first = 0, int last = -1) const;
    // Every page as the bytes of a PDF file (text stays text), the same layout as printed:
    // document name as title, `creator` as its creator. Empty when it cannot be rendered.
    QByteArray PdfBytes(const QString &creator) const;

    // The texts of the header, for tests: label and value of field i (0-6: event, date, deck
    // title, player, team, e-mail, player ID).
    QString HeaderLabel(int i) const { return m_labels[size_t(i)]; }
    QString HeaderValue(int i) const { return m_values[size_t(i)]; }
    bool HasHeaderPicture() const { return !m_picture.isNull(); }

  private:
    void Paginate();
    void PaintHeader(QPainter &painter) const;
    void PaintLine(QPainter &painter, const TPrintLineItem &line) const;
    void PaintFooter(QPainter &painter, int page) const;
    void Text(QPainter &painter, const QFont &font, const QRectF &rect, int flags,
              const QString &text) const;
    void Picture(QPainter &painter, const QString &resource, const QRectF &rect) const;

    const TDeckList &m_deck;
    bool m_withID;
    int m_language;
    TPrintLineList m_lines;
    std::vector<std::pair<int, int>> m_pages;
    std::array<QString, 7> m_labels;
    std::array<QString, 7> m_values;
    QString m_footer1, m_footer2;
    QImage m_picture;
    // Fonts: header labels, section titles and the total ("FixedTitleFont"); card lines
    // ("CardTitleFont"); header values ("MiscTitleFont"); the footer.
    QString m_fixedFamily, m_cardFamily, m_miscFamily;
    // The drawings of the series icons and the status marks, by resource.
    mutable std::map<QString, std::unique_ptr<QSvgRenderer>> m_renderers;
};
