/*
 * Builds a read-only rich text page from queued items: text runs with a style index, plain
 * pictures and numbered jump pictures. The Append calls only queue items; nothing is shown until
 * Layout turns the queue into a new QTextDocument, using the styles and margins set beforehand. A
 * click on a jump picture's link becomes the Jump signal carrying that picture's number.
 * paintEvent draws the background picture or colour under the text.
 */
#include "widgets/uRichTextView.h"

#include "uTextBridge.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

TRichTextView::TRichTextView(QWidget *parent) : QTextBrowser(parent) {
    // With link opening off, a click only raises anchorClicked and never replaces the document.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    setFrameShape(QFrame::NoFrame);
    setUndoRedoEnabled(false);
    viewport()->setAutoFillBackground(false);
    QPalette p = palette();
    // A transparent base keeps the widget from painting over the background drawn in paintEvent.
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    // Style 0 must always exist, because Layout falls back to it for an out-of-range style index.
    m_styles.push_back(TRichTextStyle{});
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        if (url.scheme() == QLatin1String("jump"))
            emit Jump(url.path().toInt());
    });
}

void TRichTextView::SetStyles(std::vector<TRichTextStyle> styles) {
    m_styles = std::move(styles);
    // An empty list is replaced by one default style, which keeps the fallback to style 0 valid.
    if (m_styles.empty())
        m_styles.push_back(TRichTextStyle{});
}

void TRichTextView::SetMargins(int left, int right) {
    // The margins are read only by Layout, so they take effect at the next Layout.
    m_left = left;
    m_right = right;
}

void TRichTextView::SetBackgroundPicture(const QImage &picture) {
    m_background = picture;
    viewport()->update();
}

void TRichTextView::SetBackgroundColor(const QColor &color) {
    m_backgroundColor = color;
    viewport()->update();
}

void TRichTextView::Clear() {
    m_items.clear();
    // Restarts jump numbering at 0. The document shown stays until the next Layout.
    m_jumps = 0;
}

void TRichTextView::AddText(const QString &text, int style, bool newLine, bool centred) {
    TItem item;
    item.Kind = TItem::TextItem;
    item.Text = text;
    item.Style = style;
    // The first item always opens a line, so Layout gives the first block its alignment.
    item.NewLine = newLine || m_items.empty();
    item.Centred = centred;
    m_items.push_back(std::move(item));
}

void TRichTextView::AddPicture(int index, const TImageList &list, bool newLine, bool jump) {
    TItem item;
    item.Kind = jump ? TItem::JumpPictureItem : TItem::PictureItem;
    item.Image = list.Picture(index);
    item.ImageSize = list.Size();
    item.NewLine = newLine || m_items.empty();
    if (jump)
        item.Jump = m_jumps++;
    m_items.push_back(std::move(item));
}

void TRichTextView::AppendRun(std::string_view text, int style) {
    AddText(ToQ(text), style, false, false);
}
void TRichTextView::AppendRunOnNewLine(std::string_view text, int style) {
    AddText(ToQ(text), style, true, false);
}
void TRichTextView::AppendCentredLine(std::string_view text, int style) {
    AddText(ToQ(text), style, true, true);
}
void TRichTextView::AppendRun(const QString &text, int style) {
    AddText(text, style, false, false);
}
void TRichTextView::AppendRunOnNewLine(const QString &text, int style) {
    AddText(text, style, true, false);
}
void TRichTextView::AppendCentredLine(const QString &text, int style) {
    AddText(text, style, true, true);
}

void TRichTextView::SplitLines(std::string_view text, int style, bool allNewLine) {
    size_t start = 0;
    bool first = true;
    // Splits on CRLF only; each piece after a break starts a new line. For example, "a\r\nb" adds
    // "a" and then "b" on a new line, while "a\r\n" adds only "a". An empty text still adds one
    // empty item.
    while (start <= text.size()) {
        const size_t br = text.find("\r\n", start);
        const std::string_view piece =
            text.substr(start, br == std::string_view::npos ? std::string_view::npos : br - start);
        const bool last = br == std::string_view::npos;
        // A text that ends with a line break adds no empty item after it.
        if (!(last && piece.empty() && !first))
            AddText(ToQ(piece), style, allNewLine || !first, false);
        if (last)
            break;
        start = br + 2;
        first = false;
    }
}

void TRichTextView::AppendLines(std::string_view text, int style) {
    SplitLines(text, style, false);
}
void TRichTextView::AppendLinesOnNewLine(std::string_view text, int style) {
    SplitLines(text, style, true);
}

void TRichTextView::AppendPicture(int index, const TImageList &list, bool fromNewLine) {
    AddPicture(index, list, fromNewLine, false);
}

void TRichTextView::AppendJumpPicture(int index, const TImageList &list, bool fromNewLine) {
    AddPicture(index, list, fromNewLine, true);
}

void TRichTextView::Layout() {
    auto *doc = new QTextDocument(this);
    doc->setDocumentMargin(0);
    QTextFrameFormat root = doc->rootFrame()->frameFormat();
    root.setLeftMargin(m_left);
    root.setRightMargin(m_right);
    root.setTopMargin(2);
    root.setBottomMargin(2);
    doc->rootFrame()->setFrameFormat(root);

    QTextCursor cursor(doc);
    bool firstBlock = true;
    int imageNo = 0;
    for (const TItem &item : m_items) {
        if (item.NewLine) {
            QTextBlockFormat bf;
            bf.setAlignment(item.Centred ? Qt::AlignHCenter : Qt::AlignLeft);
            // The new document already has one empty block, so the first line reuses it instead of
            // leaving an empty paragraph at the top.
            if (firstBlock)
                cursor.setBlockFormat(bf);
            else
                cursor.insertBlock(bf);
            firstBlock = false;
        }
        if (item.Kind == TItem::TextItem) {
            // An out-of-range style index uses style 0.
            const TRichTextStyle &st = (item.Style >= 0 && item.Style < int(m_styles.size()))
                                           ? m_styles[item.Style]
                                           : m_styles[0];
            QTextCharFormat cf;
            cf.setFontFamilies({st.FontName});
            cf.setFontPointSize(st.Size);
            cf.setForeground(st.Color);
            cf.setFontWeight(st.Bold ? QFont::Bold : QFont::Normal);
            cf.setFontItalic(st.Italic);
            cf.setFontUnderline(st.Underline);
            cursor.insertText(item.Text, cf);
        } else {
            // Each picture gets its own resource name in this document; a null image gets a name
            // but no resource.
            const QString name = QStringLiteral("twpicture://%1").arg(imageNo++);
            if (!item.Image.isNull())
                doc->addResource(QTextDocument::ImageResource, QUrl(name),
                                 QVariant(item.Image.toImage()));
            QTextImageFormat f;
            f.setName(name);
            f.setWidth(item.ImageSize.width());
            f.setHeight(item.ImageSize.height());
            f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            if (item.Kind == TItem::JumpPictureItem) {
                f.setAnchor(true);
                // The "jump:" scheme here is the one the anchorClicked handler in the constructor
                // recognises.
                f.setAnchorHref(QStringLiteral("jump:%1").arg(item.Jump));
                f.setToolTip(QString());
            }
            cursor.insertImage(f);
        }
    }
    // The previous document is a child of the view: setDocument deletes it.
    setDocument(doc);
    viewport()->update();
}

int TRichTextView::ScrollPos() const {
    return verticalScrollBar()->value();
}
void TRichTextView::SetScrollPos(int pos) {
    verticalScrollBar()->setValue(pos);
}
int TRichTextView::ScrollMax() const {
    return verticalScrollBar()->maximum();
}

void TRichTextView::paintEvent(QPaintEvent *event) {
    {
        // The painter lives in its own block, so it ends before the base class opens its own
        // painter on the same viewport to draw the text.
        QPainter p(viewport());
        if (!m_background.isNull())
            p.drawImage(viewport()->rect(), m_background);
        else if (m_backgroundColor.isValid())
            p.fillRect(viewport()->rect(), m_backgroundColor);
    }
    QTextBrowser::paintEvent(event);
}
