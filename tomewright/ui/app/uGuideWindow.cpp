#include "app/uGuideWindow.h"

#include "app/uUiContext.h"
#include "app/uUiLog.h"
#include "uMessageIds.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace {

struct TSection {
    const char *WindowClass;
    const char *Heading;
};

// Each window and the guide's section about it. The headings are those of the guide.
constexpr TSection kSections[] = {
    {"TfmMain", "The first start"},
    {"TfmAbout", "The first start"},
    {"TfmCards", "Find cards"},
    {"TfmStories", "Find cards"},
    {"TfmCardDisplay", "Find cards"},
    {"TfmCardImageDisplay", "Find cards"},
    {"TfmDeck", "Build a deck"},
    {"TfmQuickAdd", "Build a deck"},
    {"TfmDeckSorting", "Build a deck"},
    {"TfmDeckCheck", "Check the deck"},
    {"TfmDeckDrawer", "Statistics and sample draws"},
    {"TfmDeckExport", "Export, import and print"},
    {"TfmDeckImport", "Export, import and print"},
    {"TfmPrintPreview", "Export, import and print"},
    {"TfmCardListReport", "Export, import and print"},
    {"TfmDeckFinder", "Find a deck among your files"},
    {"TfmCollection", "Your collection"},
    {"TfmOptions", "Options"},
};

// The first block that is a heading of that text.
QTextBlock HeadingBlock(const QTextDocument *document, const QString &heading) {
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        if (b.blockFormat().headingLevel() > 0 && b.text().trimmed() == heading)
            return b;
    return {};
}

} // namespace

TGuideWindow::TGuideWindow(TUiContext &context, QWidget *parent)
    : QDialog(parent), m_context(context) {
    setObjectName("fmGuide");
    m_text = new QTextBrowser(this);
    m_text->setObjectName("TBGuide");
    m_text->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
    m_text->viewport()->installEventFilter(this);
    // A window to read beside the others: not modal, Escape closes it, it can be enlarged.
    setModal(false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    resize(780, 640);
    ApplyLanguage();
}

QString TGuideWindow::GuideFile(const QString &programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("Guide/guide.md"));
}

bool TGuideWindow::Installed(const QString &programFolder) {
    return QFileInfo(GuideFile(programFolder)).isFile();
}

QString TGuideWindow::SectionFor(const QWidget *window) {
    if (!window)
        return {};
    for (const QMetaObject *meta = window->metaObject(); meta; meta = meta->superClass())
        for (const TSection &s : kSections)
            if (qstrcmp(meta->className(), s.WindowClass) == 0)
                return QString::fromLatin1(s.Heading);
    return {};
}

QStringList TGuideWindow::Headings() {
    QStringList headings;
    for (const TSection &s : kSections)
        if (!headings.contains(QLatin1String(s.Heading)))
            headings << QString::fromLatin1(s.Heading);
    return headings;
}

bool TGuideWindow::Load(const QString &file) {
    if (file == m_file && !m_text->document()->isEmpty())
        return true;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        qCWarning(lcUi) << "The guide could not be read:" << file << in.errorString();
        return false;
    }
    // The pictures are named relative to the guide's folder.
    m_text->setSearchPaths({QFileInfo(file).absolutePath()});
    m_text->setMarkdown(QString::fromUtf8(in.readAll()));
    m_text->document()->setDocumentMargin(12);
    m_file = file;
    FitPictures();
    return true;
}

void TGuideWindow::FitPictures() {
    // The guide's pictures are screenshots wider than the window: each is drawn no wider than
    // the text, keeping its proportions.
    QTextDocument *document = m_text->document();
    const qreal room =
        std::max<qreal>(120, m_text->viewport()->width() - 2 * document->documentMargin() - 4);
    QTextCursor cursor(document);
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QVariant data =
                document->resource(QTextDocument::ImageResource, QUrl(image.name()));
            QImage picture;
            if (data.canConvert<QImage>() && data.typeId() != QMetaType::QByteArray)
                picture = data.value<QImage>();
            else if (data.typeId() == QMetaType::QPixmap)
                picture = data.value<QPixmap>().toImage();
            else
                picture = QImage::fromData(data.toByteArray());
            if (picture.isNull())
                continue;
            const QSizeF natural = picture.deviceIndependentSize();
            const qreal width = std::min(natural.width(), room);
            if (qFuzzyCompare(image.width(), width))
                continue;
            image.setWidth(width);
            image.setHeight(natural.height() * width / natural.width());
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
}

bool TGuideWindow::eventFilter(QObject *watched, QEvent *event) {
    // The text's width is known once the view is laid out: the pictures follow it.
    if (watched == m_text->viewport() && event->type() == QEvent::Resize && !m_file.isEmpty())
        FitPictures();
    return QDialog::eventFilter(watched, event);
}

void TGuideWindow::ShowSection(const QString &heading) {
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    const QTextBlock block = HeadingBlock(m_text->document(), heading);
    int top = 0;
    if (block.isValid()) {
        QTextCursor cursor(block);
        m_text->setTextCursor(cursor);
        top = int(m_text->document()->documentLayout()->blockBoundingRect(block).top());
    }
    m_text->verticalScrollBar()->setValue(top);
}

QString TGuideWindow::TopHeading() const {
    const QTextCursor at = m_text->cursorForPosition(QPoint(4, 4));
    for (QTextBlock b = at.block(); b.isValid(); b = b.previous())
        if (b.blockFormat().headingLevel() > 0)
            return b.text().trimmed();
    return {};
}

void TGuideWindow::ApplyLanguage() {
    setWindowTitle(m_context.QMsg(TMsg::msgGuideTitle));
    m_text->setAccessibleName(m_context.QMsg(TMsg::msgGuideTitle));
}
