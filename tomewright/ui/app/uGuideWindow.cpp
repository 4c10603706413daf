/*
 * Shows a Markdown guide in a text browser inside a non-modal dialog. Static helpers choose the
 * guide file of a language, falling back to the other language, and map a window's class or one of
 * its base classes to a section heading through kSections. LoadGuide picks the file and Load reads
 * it once, recording the file and its language; FitPictures then shrinks the pictures to the
 * viewport, and again at each viewport resize. The contents' links are matched to headings through
 * Anchor, ScrollTo puts a heading at the top, and ApplyLanguage keeps the section in view by its
 * index when the guide turns to the other language.
 */
#include "app/uGuideWindow.h"

#include "app/uUiContext.h"
#include "app/uUiLog.h"
#include "uAppLanguages.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// WindowClass is compared with Qt class names; Heading reads English as Latin-1 and French as
// UTF-8.
struct TSection {
    const char *WindowClass;
    const char *English;
    const char *French; // UTF-8
};

// Each window and the guide's section about it, by the headings of the English and of the
// French guide.
constexpr TSection kSections[] = {
    {"TfmMain", "The first start", "Le premier démarrage"},
    {"TfmAbout", "The first start", "Le premier démarrage"},
    {"TfmCards", "Find cards", "Trouver des cartes"},
    {"TfmStories", "Find cards", "Trouver des cartes"},
    {"TfmCardDisplay", "Find cards", "Trouver des cartes"},
    {"TfmCardImageDisplay", "Find cards", "Trouver des cartes"},
    {"TfmDeck", "Build a deck", "Construire un deck"},
    {"TfmQuickAdd", "Build a deck", "Construire un deck"},
    {"TfmDeckSorting", "Build a deck", "Construire un deck"},
    {"TfmDeckCheck", "Check the deck", "Contrôler le deck"},
    {"TfmDeckDrawer", "Statistics and sample draws", "Statistiques et tirages simulés"},
    {"TfmDeckExport", "Export, import and print", "Exporter, importer et imprimer"},
    {"TfmDeckImport", "Export, import and print", "Exporter, importer et imprimer"},
    {"TfmPrintPreview", "Export, import and print", "Exporter, importer et imprimer"},
    {"TfmCardListReport", "Export, import and print", "Exporter, importer et imprimer"},
    {"TfmDeckFinder", "Find a deck among your files", "Chercher un deck parmi vos fichiers"},
    {"TfmCollection", "Your collection", "Votre collection"},
    {"TfmOptions", "Options", "Options"},
};

// Any language other than LANG_ENGLISH gets the French heading.
QString Heading(const TSection &section, int language) {
    return language == LANG_ENGLISH ? QString::fromLatin1(section.English)
                                    : QString::fromUtf8(section.French);
}

// Any language that is not English maps to English, so only English maps to French.
int OtherLanguage(int language) {
    return language == LANG_ENGLISH ? LANG_FRENCH : LANG_ENGLISH;
}

// The first block that is a heading of that text.
QTextBlock HeadingBlock(const QTextDocument *document, const QString &heading) {
    // A linear scan that returns the first matching heading; an invalid block (none found) makes
    // ScrollTo go to the beginning.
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
    // Links to web pages open outside; the contents' links are followed here.
    m_text->setOpenExternalLinks(true);
    // The browser does not navigate by itself, so a link never replaces the guide; FollowLink
    // scrolls instead.
    m_text->setOpenLinks(false);
    connect(m_text, &QTextBrowser::anchorClicked, this, &TGuideWindow::FollowLink);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
    // Viewport resizes drive FitPictures through eventFilter.
    m_text->viewport()->installEventFilter(this);
    // A window to read beside the others: not modal, Escape closes it, it can be enlarged.
    setModal(false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    resize(780, 640);
    // m_file is still empty here, so this only sets the title and accessible name.
    ApplyLanguage();
}

// No existence check; every non-English language gets the French file.
QString TGuideWindow::GuideFile(const QString &programFolder, int language) {
    return QDir(programFolder)
        .filePath(language == LANG_ENGLISH ? QStringLiteral("Guide/guide.md")
                                           : QStringLiteral("Guide/guide.fr.md"));
}

QString TGuideWindow::InstalledGuide(const QString &programFolder, int language) {
    // Tries the language, then the other one; a French request with only guide.md present returns
    // the English path.
    for (int l : {language, OtherLanguage(language)}) {
        const QString file = GuideFile(programFolder, l);
        if (QFileInfo(file).isFile())
            return file;
    }
    return {};
}

bool TGuideWindow::Installed(const QString &programFolder) {
    return !InstalledGuide(programFolder, LANG_ENGLISH).isEmpty();
}

QString TGuideWindow::SectionFor(const QWidget *window, int language) {
    if (!window)
        return {};
    // Each class is checked against every entry before its base class is, so the most derived
    // listed class wins; a window with no listed class gets an empty heading, the beginning.
    for (const QMetaObject *meta = window->metaObject(); meta; meta = meta->superClass())
        for (const TSection &s : kSections)
            if (qstrcmp(meta->className(), s.WindowClass) == 0)
                return Heading(s, language);
    return {};
}

// Duplicates are dropped and first appearance kept, so the 18 entries give 9 English headings.
QStringList TGuideWindow::Headings(int language) {
    QStringList headings;
    for (const TSection &s : kSections)
        if (!headings.contains(Heading(s, language)))
            headings << Heading(s, language);
    return headings;
}

QString TGuideWindow::Anchor(const QString &heading) {
    // As the usual Markdown renderers name a heading: in lower case, spaces as hyphens,
    // punctuation left out, accented letters kept.
    QString anchor;
    // "Export, import and print" gives "export-import-and-print": the comma is dropped and each
    // space becomes one hyphen, so two spaces give two hyphens.
    for (const QChar c : heading.trimmed().toLower()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
            anchor += c;
        else if (c == QLatin1Char(' '))
            anchor += QLatin1Char('-');
    }
    return anchor;
}

bool TGuideWindow::LoadGuide() {
    const QString folder = ToQ(m_context.Config().Paths.ProgramFolder());
    // Every non-English interface language counts as French.
    const int language = m_context.Language() == LANG_ENGLISH ? LANG_ENGLISH : LANG_FRENCH;
    const QString file = InstalledGuide(folder, language);
    if (file.isEmpty()) {
        qCWarning(lcUi) << "No guide is installed in" << folder;
        return false;
    }
    // Load is told the language of the file actually found: a French interface with only guide.md
    // gives Load(guide.md, LANG_ENGLISH).
    return Load(file, file == GuideFile(folder, language) ? language : OtherLanguage(language));
}

bool TGuideWindow::Load(const QString &file, int language) {
    // The same file is not read again unless its document is empty.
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
    // FitPictures subtracts this margin, so it must be set before FitPictures runs.
    m_text->document()->setDocumentMargin(12);
    // File and language change only after a successful read; on failure the previous guide stays.
    m_file = file;
    m_language = language;
    FitPictures();
    return true;
}

// Headings of every level in document order; ApplyLanguage relies on that order to match sections
// by index.
QStringList TGuideWindow::DocumentHeadings() const {
    QStringList headings;
    for (QTextBlock b = m_text->document()->begin(); b.isValid(); b = b.next())
        if (b.blockFormat().headingLevel() > 0)
            headings << b.text().trimmed();
    return headings;
}

void TGuideWindow::FitPictures() {
    // The guide's pictures are screenshots wider than the window: each is drawn no wider than
    // the text, keeping its proportions.
    QTextDocument *document = m_text->document();
    // Viewport width minus both margins and 4, at least 120: a 756-pixel viewport with margin 12
    // gives 728.
    const qreal room =
        std::max<qreal>(120, m_text->viewport()->width() - 2 * document->documentMargin() - 4);
    // One cursor is reused to rewrite each picture's format.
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
            // The resource may be an image, a pixmap or raw bytes; bytes skip the first branch and
            // are decoded by QImage::fromData.
            if (data.canConvert<QImage>() && data.typeId() != QMetaType::QByteArray)
                picture = data.value<QImage>();
            else if (data.typeId() == QMetaType::QPixmap)
                picture = data.value<QPixmap>().toImage();
            else
                picture = QImage::fromData(data.toByteArray());
            // An unreadable or missing picture keeps its format.
            if (picture.isNull())
                continue;
            const QSizeF natural = picture.deviceIndependentSize();
            // Pictures narrower than the room keep their natural width, and shrunk ones grow back
            // when the window widens.
            const qreal width = std::min(natural.width(), room);
            // Already at that width: the format is left alone rather than rewritten.
            if (qFuzzyCompare(image.width(), width))
                continue;
            image.setWidth(width);
            // Keeps the proportions: 1456×900 in a room of 728 becomes 728×450.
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

void TGuideWindow::ShowSectionFor(const QWidget *window) {
    // Uses the language of the guide read, not the interface language, so the heading matches the
    // text shown.
    ShowSection(SectionFor(window, m_language));
}

void TGuideWindow::ShowSection(const QString &heading) {
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    ScrollTo(heading);
}

// A missing heading leaves top at 0, the beginning; QScrollBar clamps the value to its range.
void TGuideWindow::ScrollTo(const QString &heading) {
    const QTextBlock block = HeadingBlock(m_text->document(), heading);
    int top = 0;
    if (block.isValid()) {
        QTextCursor cursor(block);
        m_text->setTextCursor(cursor);
        top = int(m_text->document()->documentLayout()->blockBoundingRect(block).top());
    }
    m_text->verticalScrollBar()->setValue(top);
}

void TGuideWindow::FollowLink(const QUrl &url) {
    // Only fragment-only links such as "#find-cards" are followed; links with a path are logged
    // and ignored.
    if (!url.hasFragment() || !url.path().isEmpty()) {
        qCWarning(lcUi) << "The guide's link leads nowhere:" << url;
        return;
    }
    // Fully decoded so that percent-encoded accented letters compare equal to Anchor's output.
    const QString anchor = url.fragment(QUrl::FullyDecoded);
    for (const QString &heading : DocumentHeadings())
        if (Anchor(heading) == anchor)
            return ScrollTo(heading);
    qCWarning(lcUi) << "The guide has no section" << anchor;
}

QString TGuideWindow::TopHeading() const {
    // The point just inside the viewport's top-left corner; the walk back finds the nearest
    // heading at or above it, empty before the first heading.
    const QTextCursor at = m_text->cursorForPosition(QPoint(4, 4));
    for (QTextBlock b = at.block(); b.isValid(); b = b.previous())
        if (b.blockFormat().headingLevel() > 0)
            return b.text().trimmed();
    return {};
}

void TGuideWindow::ApplyLanguage() {
    setWindowTitle(m_context.QMsg(TMsg::msgGuideTitle));
    m_text->setAccessibleName(m_context.QMsg(TMsg::msgGuideTitle));
    // The guide in view turns to the other language at the same section: both guides have
    // the same sections in the same order. A hidden guide is read again when F1 opens it.
    if (m_file.isEmpty() || !isVisible())
        return;
    // -1 when the heading is not found; value(-1) then gives an empty heading, which scrolls to
    // the beginning.
    const qsizetype section = DocumentHeadings().indexOf(TopHeading());
    const QString shown = m_file;
    // Scrolls only when another file was read; if the other language's guide is missing, the same
    // file stays at its position.
    if (LoadGuide() && m_file != shown)
        ScrollTo(DocumentHeadings().value(section));
}
