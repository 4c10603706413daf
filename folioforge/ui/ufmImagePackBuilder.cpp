/*
 * Builds the image pack builder window by hand from two gradient panels, placing each control at
 * fixed pixel positions that are recomputed on every resize. The command buttons call builder
 * functions and pass the window itself as their log, so progress, totals and pictures come back
 * through Clear, Add, AddTotal, Progress and ShowPicture. The first show defers loading the card
 * list to the event loop, then emits Ready once the pack handler has written the folder
 * instructions. Every button command goes through RunCommand, which disables the command controls
 * for its duration and turns a thrown std::exception into a logged warning and a message box.
 */
#include "ufmImagePackBuilder.h"

#include "uAppMethods.h"
#include "uBorderlessForm.h"
#include "uCardClasses.h"
#include "uEzTexturePanel.h"
#include "uFolioUiLog.h"
#include "uImagePackClasses.h"
#include "uTextBridge.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolButton>

#include <filesystem>

namespace {

// Used as the window title and as the title of each message box the window shows.
const char *const kCaption = "Merrask CCG/LCG Image Pack Builder";

// The window's own small pictures, drawn in the style of the programs' other pictures.
const char *const kFolderSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)svg"
    R"svg(<path d="M8,24 H38 L46,32 H88 V84 H8z" fill="#c9963f" stroke="#15171f" stroke-width="5" )svg"
    R"svg(stroke-linejoin="round"/><path d="M8,84 L20,44 H96 L88,84z" fill="#f3ead2" )svg"
    R"svg(stroke="#15171f" stroke-width="5" stroke-linejoin="round"/></svg>)svg";
// Rendered into the build button's icon by SvgIcon.
const char *const kBuildSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)svg"
    R"svg(<rect x="14" y="30" width="72" height="60" rx="6" fill="#5d6a80" stroke="#15171f" )svg"
    R"svg(stroke-width="5"/><rect x="26" y="8" width="40" height="56" rx="4" fill="#f3ead2" )svg"
    R"svg(stroke="#15171f" stroke-width="5" transform="rotate(-10 46 36)"/><rect x="36" y="14" )svg"
    R"svg(width="40" height="56" rx="4" fill="#f3ead2" stroke="#15171f" stroke-width="5" )svg"
    R"svg(transform="rotate(8 56 42)"/><rect x="14" y="52" width="72" height="38" rx="6" )svg"
    R"svg(fill="#76829b" stroke="#15171f" stroke-width="5"/><rect x="38" y="62" width="24" )svg"
    R"svg(height="8" rx="3" fill="#f2b93b"/></svg>)svg";
// Rendered into the test button's icon by SvgIcon.
const char *const kTestSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)svg"
    R"svg(<path d="M62,62 L88,88" stroke="#15171f" stroke-width="20" stroke-linecap="round"/>)svg"
    R"svg(<path d="M62,62 L88,88" stroke="#8a6a3a" stroke-width="11" stroke-linecap="round"/>)svg"
    R"svg(<circle cx="42" cy="42" r="30" fill="#b9d6ea" stroke="#15171f" stroke-width="6"/>)svg"
    R"svg(<path d="M28,43 L39,54 L57,31" stroke="#2f7d3a" stroke-width="8" fill="none" )svg"
    R"svg(stroke-linecap="round" stroke-linejoin="round"/></svg>)svg";

// Renders the SVG once at 16, 24, 32 and 48 pixels onto transparent pixmaps and adds each one to a
// single icon, so Qt can pick the nearest size wherever it draws the icon. With no target
// rectangle, the renderer scales the 100-unit viewBox to fill the whole pixmap.
QIcon SvgIcon(const char *svg) {
    QSvgRenderer renderer{QByteArray(svg)};
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p);
        // Painting ends before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

// Turns off the panel's outer bevel and gives it a two-color gradient with a black shade. The
// changes sit between BeginUpdate and EndUpdate, which must stay paired.
void Style(TEZTexturePanel *panel, const QColor &top, const QColor &bottom) {
    panel->SetBevelOuter(TBevelCut::bvNone);
    TEZTextureSettings &settings = panel->Settings();
    settings.BeginUpdate();
    settings.SetTextureType(TTextureType::ttGradient);
    settings.SetGradientColor1(top);
    settings.SetGradientColor2(bottom);
    settings.SetShadeColor(Qt::black);
    settings.SetShadeAngle(315);
    settings.SetShadeHeight(2);
    settings.SetShadeDiffusion(2);
    settings.EndUpdate();
}

// Makes a step heading for the top panel: a transparent bold 13-pixel label in the same light
// color as the totals, registered with the panel so it is shaded as text.
QLabel *StepLabel(TEZTexturePanel *panel, const char *text) {
    QLabel *label = NewTransparentLabel(panel, QString::fromLatin1(text));
    SetPixelFont(label, 13, true);
    SetWidgetTextColor(label, QColor(0xF3, 0xEA, 0xD2));
    panel->SetShadeKind(label, TShadeKind::skText);
    return label;
}

} // namespace

// The card database starts empty and is filled by LoadCardList after the first show. Every control
// is a child of one of the two panels, and LayoutControls places each one rather than a Qt layout.
TfmImagePackBuilder::TfmImagePackBuilder(QWidget *parent)
    : QWidget(parent), m_database(std::make_unique<TCardDatabase>()) {
    setObjectName("fmImagePackBuilder");
    setWindowTitle(QString::fromLatin1(kCaption));
    resize(864, 693);
    setMinimumSize(640, 420);

    m_top = new TEZTexturePanel(this);
    m_top->setObjectName("PATop");
    Style(m_top, QColor(0x4A, 0x54, 0x6C), QColor(0x1D, 0x22, 0x2E));

    m_folderLabel = StepLabel(m_top, "1. Select card images origin folder:");
    m_chooseFolder = new QToolButton(m_top);
    m_chooseFolder->setObjectName("SBChooseFolder");
    m_chooseFolder->setIcon(SvgIcon(kFolderSvg));
    m_chooseFolder->setIconSize(QSize(20, 20));
    m_chooseFolder->setAutoRaise(false);
    // A picture-only button is named by its hint, for screen readers.
    m_chooseFolder->setToolTip(QStringLiteral("Choose the card images origin folder"));
    m_chooseFolder->setAccessibleName(m_chooseFolder->toolTip());
    m_rootFolder = new QLineEdit(m_top);
    m_rootFolder->setObjectName("EDRootFolder");

    m_packLabel = StepLabel(m_top, "2. Select the image pack to build:");
    m_pack = new QComboBox(m_top);
    m_pack->setObjectName("CBPack");
    // One entry per pack number from 0 to kImagePackCount - 1, so the combo's current index is the
    // pack number the build, test and instruction functions receive.
    for (int pack = 0; pack < kImagePackCount; ++pack)
        m_pack->addItem(ToQ(ImagePackInfo(pack).ListEntry));

    m_build =
        new QPushButton(SvgIcon(kBuildSvg), QStringLiteral("3. Build selected image pack"), m_top);
    m_build->setObjectName("BBBuildPack");
    m_test =
        new QPushButton(SvgIcon(kTestSvg), QStringLiteral("4. Test selected image pack"), m_top);
    m_test->setObjectName("BBTestPack");
    // Both command buttons get 22-pixel icons and bold text.
    for (QPushButton *b : {m_build, m_test}) {
        b->setIconSize(QSize(22, 22));
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    m_manifest = new QPushButton(QStringLiteral("Build Manifest"), m_top);
    m_manifest->setObjectName("BBBuildManifest");
    // Hidden at creation, yet LayoutControls still places it at the right end of the button row
    // and RunCommand still disables and enables it.
    m_manifest->setVisible(false);

    m_main = new TEZTexturePanel(this);
    m_main->setObjectName("PAMain");
    Style(m_main, QColor(0x2A, 0x30, 0x3D), QColor(0x12, 0x15, 0x1C));

    // The count of a long command and its totals stand above the log, where they are seen
    // without scrolling through a line per picture.
    m_progressBar = new QProgressBar(m_main);
    m_progressBar->setObjectName("PBProgress");
    // The bar starts with a 0..1 range at 0 and no text, so it shows as empty until Progress is
    // called; Clear returns it to this state.
    m_progressBar->setRange(0, 1);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(true);
    m_progressBar->setFormat(QString());
    m_progressBar->setAccessibleName(QStringLiteral("Card images"));
    m_totals = NewTransparentLabel(m_main);
    m_totals->setObjectName("LATotals");
    m_totals->setWordWrap(true);
    m_totals->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Selectable, so the totals of a command can be copied out.
    m_totals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SetPixelFont(m_totals, 13, true);
    SetWidgetTextColor(m_totals, QColor(0xF3, 0xEA, 0xD2));
    m_totals->setAccessibleName(QStringLiteral("Totals"));

    m_log = new QPlainTextEdit(m_main);
    m_log->setObjectName("MOLog");
    m_log->setReadOnly(true);
    // Long lines wrap at the log's width: the log scrolls vertically only.
    m_log->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_log->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    m_imageArea = new QScrollArea(m_main);
    m_imageArea->setObjectName("SBTest");
    m_imageArea->setAlignment(Qt::AlignCenter);
    QPalette ap = m_imageArea->palette();
    ap.setColor(QPalette::Window, QColor(0x1A, 0x1E, 0x28));
    m_imageArea->setPalette(ap);
    // Created without a parent; setWidget reparents the label into the scroll area, which then
    // owns it.
    m_image = new QLabel();
    m_image->setObjectName("IMTest");
    m_image->setAlignment(Qt::AlignCenter);
    m_imageArea->setWidget(m_image);
    // The label keeps the size ShowPicture gives it, so a picture larger than the area is shown at
    // full size and scrolled.
    m_imageArea->setWidgetResizable(false);

    connect(m_chooseFolder, &QToolButton::clicked, this, &TfmImagePackBuilder::ChooseFolder);
    connect(m_pack, &QComboBox::currentIndexChanged, this, &TfmImagePackBuilder::PackChanged);
    connect(m_build, &QPushButton::clicked, this, &TfmImagePackBuilder::BuildPack);
    connect(m_test, &QPushButton::clicked, this, &TfmImagePackBuilder::TestPack);
    connect(m_manifest, &QPushButton::clicked, this, &TfmImagePackBuilder::BuildManifestFile);

    // Must follow the creation of m_rootFolder, because SetPaths writes the origin folder into it.
    SetProgramFolder(ExecutableFolder());
    // The last pack is selected at creation, without running the change handler yet.
    {
        const QSignalBlocker blocker(m_pack);
        m_pack->setCurrentIndex(m_pack->count() - 1);
    }
    // Places the controls for the size set above; later size changes go through resizeEvent.
    LayoutControls();
}

TfmImagePackBuilder::~TfmImagePackBuilder() = default;

// Derives every path from the program folder, then sets them as SetPaths does.
void TfmImagePackBuilder::SetProgramFolder(const std::string &folder) {
    SetPaths(TUserPaths::ForProgramFolder(folder));
}

// The origin starts as the program folder's CardImages/ and moves to the data folder's copy only
// when the paths are not portable and that folder exists. For example, with a data folder of
// "/home/u/.fol/" that holds CardImages, the field shows "/home/u/.fol/CardImages/". The
// error_code overload makes a failed check count as "not a folder" instead of throwing.
void TfmImagePackBuilder::SetPaths(const TUserPaths &paths) {
    m_paths = paths;
    // The picture tree the user keeps in their data folder, when there is one, is the
    // one a read-only installation would build from.
    std::string origin = m_paths.ProgramFolder() + "CardImages/";
    std::error_code ec;
    if (!m_paths.Portable() &&
        std::filesystem::is_directory(m_paths.DataFolder() + "CardImages", ec))
        origin = m_paths.DataFolder() + "CardImages/";
    m_rootFolder->setText(ToQ(origin));
}

// Fixed pixel layout with a 160-pixel top panel. The log column takes three fifths of the width,
// kept between 260 and 520: at 864 wide it is 518, at 640 it is 384, and at 1000 it is 520. The
// picture area starts at 16 + 518 = 534 and takes the 864 - 518 - 24 = 322 pixels left. With a
// line spacing of 16, the totals take 52 pixels and the log starts at 8 + 22 + 4 + 52 + 4 = 90.
// The max(0, ...) keeps the log's height from going negative in a short window.
void TfmImagePackBuilder::LayoutControls() {
    const int w = width();
    constexpr int kTopHeight = 160;
    m_top->setGeometry(0, 0, w, kTopHeight);
    m_folderLabel->setGeometry(12, 8, w - 24, 20);
    m_chooseFolder->setGeometry(12, 31, 28, 26);
    m_rootFolder->setGeometry(46, 31, w - 58, 26);
    m_packLabel->setGeometry(12, 64, w - 24, 20);
    m_pack->setGeometry(12, 87, w - 24, 26);
    m_build->setGeometry(12, 122, 300, 30);
    m_test->setGeometry(320, 122, 300, 30);
    m_manifest->setGeometry(w - 152, 122, 140, 30);

    m_main->setGeometry(0, kTopHeight, w, height() - kTopHeight);
    const int mh = m_main->height();
    const int logWidth = std::min(520, std::max(260, w * 3 / 5));
    // The count and the totals (up to three lines) above the log, as wide as it.
    constexpr int kProgressHeight = 22;
    const int totalsHeight = 3 * m_totals->fontMetrics().lineSpacing() + 4;
    m_progressBar->setGeometry(8, 8, logWidth, kProgressHeight);
    m_totals->setGeometry(8, 8 + kProgressHeight + 4, logWidth, totalsHeight);
    const int logTop = 8 + kProgressHeight + 4 + totalsHeight + 4;
    m_log->setGeometry(8, logTop, logWidth, std::max(0, mh - logTop - 8));
    m_imageArea->setGeometry(16 + logWidth, 8, std::max(0, w - logWidth - 24), mh - 16);
}

// The base handler runs first, then the controls are placed again for the new size.
void TfmImagePackBuilder::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    LayoutControls();
}

// m_shownOnce keeps a later show of the same window from loading the card list a second time. The
// zero-delay timer runs the load from the event loop after this event has been handled.
void TfmImagePackBuilder::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // After the window has painted: load the card list, then show the instructions.
    QTimer::singleShot(0, this, [this] {
        LoadCardList();
        emit Ready();
    });
}

// Reads CardList.dat from the program folder, showing the progress window if one was set. A load
// failure is logged and shown, and the database is kept in whatever state the loader left it.
// PackChanged runs in every case, so the folder instructions for the selected pack are written
// even after a failure.
void TfmImagePackBuilder::LoadCardList() {
    const std::string cardList = m_paths.ProgramFolder() + "CardList.dat";
    if (!FileExists(cardList)) {
        QMessageBox::critical(this, QString::fromLatin1(kCaption),
                              QStringLiteral("Missing Card Database !"), QMessageBox::Ok);
        // The program ends; the following steps still run on a card list with no cards.
        m_endRequested = true;
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    try {
        m_database->LoadCardList(cardList, m_progress);
    } catch (const std::exception &e) {
        qCWarning(lcFolioUi, "The card list %s was not loaded: %s", cardList.c_str(), e.what());
        QMessageBox::critical(this, QString::fromLatin1(kCaption), ToQ(e.what()));
    }
    PackChanged();
}

// The dialog opens at the folder currently in the field. A cancel returns an empty string, which
// leaves the field as it was. A chosen folder goes through WithTrailingSeparator before it is
// written back, in line with the slash-ended folder SetPaths writes.
void TfmImagePackBuilder::ChooseFolder() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("1. Select card images origin folder:"), m_rootFolder->text(),
        QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    m_rootFolder->setText(ToQ(WithTrailingSeparator(FromQ(folder))));
}

// Writes the instructions for the newly selected pack through this window as the log.
void TfmImagePackBuilder::PackChanged() {
    WriteFolderInstructions(m_pack->currentIndex(), *this);
}

// Add pumps the event loop while a command runs, so a click could arrive here mid-command;
// m_running turns that click away, and the disabled controls stop it at the source. The controls
// are enabled again after a caught failure as well as after success.
void TfmImagePackBuilder::RunCommand(const std::function<void()> &command) {
    if (m_running)
        return;
    const auto enableControls = [this](bool enabled) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{m_build, m_test, m_manifest, m_pack, m_chooseFolder})
            w->setEnabled(enabled);
    };
    m_running = true;
    enableControls(false);
    try {
        command();
    } catch (const std::exception &e) {
        qCWarning(lcFolioUi, "The command failed: %s", e.what());
        QMessageBox::critical(this, QString::fromLatin1(kCaption), ToQ(e.what()));
    }
    enableControls(true);
    m_running = false;
}

// The pack number, the output file (placed where the paths allow writing) and the origin folder
// are all read at click time, inside the command.
void TfmImagePackBuilder::BuildPack() {
    RunCommand([this] {
        BuildImagePack(*m_database, m_pack->currentIndex(),
                       m_paths.WriteFolder(PackFileName(m_pack->currentIndex())),
                       FromQ(m_rootFolder->text()), *this);
    });
}

// Tests the pack file where the paths object reads it, which it decides apart from the place
// BuildPack writes to.
void TfmImagePackBuilder::TestPack() {
    RunCommand([this] {
        const int pack = m_pack->currentIndex();
        TestImagePack(*m_database, pack, m_paths.ReadFolder(PackFileName(pack)), *this);
    });
}

// Uses the paths only; the selected pack plays no part.
void TfmImagePackBuilder::BuildManifestFile() {
    RunCommand([this] { BuildManifest(m_paths, *this); });
}

// Empties the log and the totals and returns the bar to its starting empty state.
void TfmImagePackBuilder::Clear() {
    m_log->clear();
    m_totals->clear();
    m_progressBar->setRange(0, 1);
    m_progressBar->setValue(0);
    m_progressBar->setFormat(QString());
}

// Appends the line to the totals label, separated by newlines, and also to the log. For example,
// totals "A" followed by AddTotal("B") gives "A\nB". LayoutControls reserves room for three lines.
void TfmImagePackBuilder::AddTotal(const std::string &line) {
    const QString text = ToQ(line);
    m_totals->setText(m_totals->text().isEmpty() ? text : m_totals->text() + '\n' + text);
    Add(line);
}

// max(1, total) avoids a 0..0 range, which Qt draws as a busy bar, and done is capped to that
// maximum. For example, Progress(5, 0, 0) gives range 0..1, value 1 and "5 / 0 card images", while
// Progress(40, 120, 3) gives "40 / 120 card images (3 not found)".
void TfmImagePackBuilder::Progress(int done, int total, int missing) {
    m_progressBar->setRange(0, std::max(1, total));
    m_progressBar->setValue(std::min(done, std::max(1, total)));
    QString text = QStringLiteral("%1 / %2 card images").arg(done).arg(total);
    if (missing > 0)
        text += QStringLiteral(" (%1 not found)").arg(missing);
    m_progressBar->setFormat(text);
    m_progressBar->setAccessibleDescription(text);
}

// Scrolls to the newest line, then processes pending events so the window repaints and answers
// during long loops. This is also why RunCommand has to guard against re-entry.
void TfmImagePackBuilder::Add(const std::string &line) {
    m_log->appendPlainText(ToQ(line));
    m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
    QApplication::processEvents();
}

// A null or empty picture clears the label and shrinks it to 0x0, leaving the scroll area with
// nothing to scroll. Any other picture is converted and the label is sized to it.
void TfmImagePackBuilder::ShowPicture(const TRGBBitmap *picture) {
    if (!picture || picture->Empty()) {
        m_image->clear();
        m_image->resize(0, 0);
        return;
    }
    const QImage image = ToQImage(*picture);
    m_image->setPixmap(QPixmap::fromImage(image));
    m_image->resize(image.size());
}
