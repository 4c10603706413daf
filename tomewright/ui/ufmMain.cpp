/*
 * Builds the main window: a caption bar with language, minimize and close buttons, a menu bar of
 * picture buttons that trigger application-wide shortcut actions, and a hint line showing the
 * message of the hovered button. It tracks whether each tool window is shown, swapping that
 * window's menu button picture, and owns the faction, status, series and glyph picture lists that
 * PaintCardCell draws grid cells with. The first show loads positions, refreshes the lists and
 * starts a new deck; closing asks the deck window first, saves once and quits. Language and colour
 * changes spread from here to every existing tool window.
 */
#include "ufmMain.h"

#include "uAppClasses.h"
#include "uAppColorsQt.h"
#include "uAppLanguages.h"
#include "uBitmapCache.h"
#include "uCardClasses.h"
#include "uCardColumns.h"
#include "uCardConstants.h"
#include "uFlatButtons.h"
#include "uTextBridge.h"
#include "uUiGlobals.h"
#include "udmConfiguration.h"
#include "ufmAbout.h"
#include "ufmCardDisplay.h"
#include "ufmCardImageDisplay.h"
#include "ufmCards.h"
#include "ufmDeck.h"
#include "ufmStories.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QTimer>

#ifndef TW_VERSION
// Without a build-supplied version the string is empty, and ProgramVersion then shows N/A.
#define TW_VERSION ""
#endif

namespace {

// Indexed by TToolWindow, so the entries follow the enum order; each word names a menu button's
// pictures, e.g. twDeck gives MAIN_MENU_DECK_UP and MAIN_MENU_DECK_DOWN.
const char *const kWindowWords[ToolWindowCount] = {"CARDS", "STORIES", "DECK", "CARDTEXT",
                                                   "CARDPICS"};

// Icons of the faction picture list, in list order.
const char *const kFactionIcons[] = {
    "FACTION_AGENCY",     "FACTION_MERRASK",    "FACTION_HASTUR",
    "FACTION_MISKATONIC", "FACTION_NEUTRAL",    "FACTION_SHUBNIGGURATH",
    "FACTION_SYNDICATE",  "FACTION_YOGSOTHOTH", "FACTION_SILVERTWILIGHT"};

// Status glyphs by index; the other indexes of the list stay empty.
struct TStatusPicture {
    // Position of the picture in the status list; it must equal a value returned by
    // StatusGlyphIndex.
    int Index;
    // Bitmap name passed to RenderPicture.
    const char *Name;
};
// The indexes are exactly the values StatusGlyphIndex returns, so each status it can report has a
// picture.
const TStatusPicture kStatusPictures[] = {
    {3, "STATUS_ERRATUM"},           {5, "STATUS_BANNED"},      {13, "STATUS_BANNED_REPRINTS"},
    {14, "STATUS_ERRATUM_REPRINTS"}, {15, "STATUS_RESTRICTED"}, {16, "STATUS_RESTRICTED_REPRINTS"},
    {17, "STATUS_REPRINTS"},
};
// One past the highest index used (17), so the list has a slot for every status glyph.
constexpr int kStatusCount = 18;

// List order fixes the glyph indexes that IconGlyph and SteadfastGlyph return, e.g. index 8 is
// GLYPH_HASTUR and index 12 is GLYPH_SILVERTWILIGHT.
const char *const kSmallGlyphs[] = {
    "GLYPH_ARCANE",        "GLYPH_COMBAT",        "GLYPH_INVESTIGATION", "GLYPH_TERROR",
    "GLYPH_AGENCY",        "GLYPH_MISKATONIC",    "GLYPH_SYNDICATE",     "GLYPH_MERRASK",
    "GLYPH_HASTUR",        "GLYPH_SHUBNIGGURATH", "GLYPH_YOGSOTHOTH",    "GLYPH_ARKHAM",
    "GLYPH_SILVERTWILIGHT"};

// Small glyph of an icon letter (A, C, I, T), -1 for a gap.
int IconGlyph(char c) {
    // The four icon letters use the first four entries of kSmallGlyphs.
    switch (c) {
    case 'A':
        return 0;
    case 'C':
        return 1;
    case 'I':
        return 2;
    case 'T':
        return 3;
    default:
        return -1;
    }
}

// Small glyph of a steadfast letter, -1 for a gap.
int SteadfastGlyph(char c) {
    // Steadfast letters map to the faction glyphs from index 4 on, e.g. 'T' gives 12 and 'M' gives
    // 5.
    switch (c) {
    case 'A':
        return 4;
    case 'C':
        return 7;
    case 'H':
        return 8;
    case 'M':
        return 5;
    case 'N':
        return 9;
    case 'S':
        return 6;
    case 'T':
        return 12;
    case 'Y':
        return 10;
    default:
        return -1;
    }
}

void DrawCellText(QPainter &p, const QRect &r, const QString &text, Qt::Alignment align) {
    // A column narrowed to nothing draws no text at all.
    if (r.width() <= 0)
        return;
    // Cut the text at the right with an ellipsis so it fits the rect's width on one line.
    const QString shown = p.fontMetrics().elidedText(text, Qt::ElideRight, r.width());
    p.drawText(r, int(align | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
}

// The tool windows of the given kinds that exist, in that order.
std::vector<TToolForm *> ToolForms(std::initializer_list<TToolWindow> order) {
    // Windows that have not been created are skipped, so callers may loop without null checks.
    std::vector<TToolForm *> forms;
    for (TToolWindow window : order)
        if (TToolForm *form = ToolWindow(window))
            forms.push_back(form);
    return forms;
}

// The picture of a main menu button: "MAIN_MENU_<word>_UP" or "_DOWN".
const QPixmap &MenuPicture(const char *word, bool down) {
    // Dereferences BitmapCache, so callers check it first.
    return BitmapCache->Bitmap(std::string("MAIN_MENU_") + word + (down ? "_DOWN" : "_UP"));
}

// The glyph row of a text of letters, starting at x, vertically centred in r.
void DrawGlyphRow(QPainter &p, const TImageList &glyphs, const QRect &r, int x,
                  const std::string &letters, int (*glyph)(char)) {
    // Centres the row vertically, e.g. a top of 10, a height of 20 and 12-pixel glyphs give y =
    // 14; x advances for every letter, so a -1 letter leaves an empty slot.
    const int y = r.top() + (r.height() - glyphs.Height()) / 2;
    for (char c : letters) {
        glyphs.Draw(p, x, y, glyph(c));
        x += glyphs.Width();
    }
}

} // namespace

QString ProgramVersion() {
    const QString v = QStringLiteral(TW_VERSION);
    const QStringList parts = v.split('.');
    if (v.isEmpty() || parts.size() < 3)
        return QStringLiteral("N/A");
    return parts[0] + '.' + parts[1] + '.' + parts[2];
}

QString ApplicationTitle() {
    return QStringLiteral("Merrask Deck Builder");
}

// Returns the global form pointer of that kind, which is null while that form does not exist.
TToolForm *ToolWindow(TToolWindow window) {
    switch (window) {
    case TToolWindow::twCards:
        return fmCards;
    case TToolWindow::twStories:
        return fmStories;
    case TToolWindow::twDeck:
        return fmDeck;
    case TToolWindow::twCardText:
        return fmCardDisplay;
    case TToolWindow::twCardPics:
        return fmCardImageDisplay;
    }
    // Reached only by a value outside the listed kinds.
    return nullptr;
}

// The three strips stack inside a 3-pixel border: title 3 to 29, menu 29 to 119, hint 119 to 143,
// leaving 3 pixels to the 146-pixel height.
TfmMain::TfmMain(QWidget *parent) : TBorderlessForm(parent, TKind::Window) {
    setObjectName("fmMain");
    setWindowTitle(ApplicationTitle());
    SetClientSize(544, 146);

    // Title bar.
    m_titleBar = new TCaptionBar(this);
    m_titleBar->setObjectName("PATitleBar");
    m_titleBar->setGeometry(3, 3, 538, 26);
    // The right margin of 538 - 370 + 4 = 172 keeps the caption text clear of the buttons that
    // start at x 370.
    m_titleBar->SetCaptionMargins(6, 538 - 370 + 4);
    m_titleBar->Caption()->setObjectName("LAMainCaption");
    // The last argument is the message number shown in the hint line while the button is hovered.
    m_english = NewHintButton(m_titleBar, "SBEnglish", QRect(370, 1, 36, 24), 197);
    m_french = NewHintButton(m_titleBar, "SBFrench", QRect(408, 1, 36, 24), 198);
    m_minimize = NewHintButton(m_titleBar, "SBMinimize", QRect(486, 1, 24, 24), 242);
    m_close = NewHintButton(m_titleBar, "SBClose", QRect(512, 1, 24, 24), 243);
    connect(m_english, &QAbstractButton::clicked, this, [this] { SetLanguage(LANG_ENGLISH); });
    connect(m_french, &QAbstractButton::clicked, this, [this] { SetLanguage(LANG_FRENCH); });
    connect(m_minimize, &QAbstractButton::clicked, this, [this] { showMinimized(); });
    connect(m_close, &QAbstractButton::clicked, this, [this] { close(); });

    // Menu bar.
    m_menuBar = new TEZTexturePanel(this);
    m_menuBar->setObjectName("PAMenuBar");
    m_menuBar->SetBevelOuter(TBevelCut::bvNone);
    m_menuBar->setGeometry(3, 29, 538, 90);
    // m_windowButtons is indexed by TToolWindow; SetWindowShown also uses these buttons as
    // shown/hidden indicators.
    m_windowButtons[TToolWindow::twCards] =
        NewHintButton(m_menuBar, "SBCards", QRect(3, 13, 88, 64), 245);
    m_windowButtons[TToolWindow::twStories] =
        NewHintButton(m_menuBar, "SBStories", QRect(97, 13, 82, 64), 244);
    m_windowButtons[TToolWindow::twDeck] =
        NewHintButton(m_menuBar, "SBDeck", QRect(186, 13, 65, 64), 246);
    m_collection = NewHintButton(m_menuBar, "SBCollection", QRect(258, 13, 74, 64), 247);
    m_options = NewHintButton(m_menuBar, "SBOptions", QRect(339, 13, 66, 64), 248);
    m_about = NewHintButton(m_menuBar, "SBAbout", QRect(410, 13, 60, 64), 249);
    m_windowButtons[TToolWindow::twCardText] =
        NewHintButton(m_menuBar, "SBCardText", QRect(482, 3, 48, 32), 250);
    m_windowButtons[TToolWindow::twCardPics] =
        NewHintButton(m_menuBar, "SBCardPics", QRect(482, 55, 48, 32), 251);
    // Sits in the 20-pixel gap between the card text button (y 3 to 35) and the card picture
    // button (y 55 to 87).
    m_cardsLabel = NewTransparentLabel(m_menuBar);
    m_cardsLabel->setObjectName("LACards");
    m_cardsLabel->setGeometry(474, 35, 64, 20);
    m_cardsLabel->setAlignment(Qt::AlignCenter);
    SetPixelFont(m_cardsLabel, 11, true);
    m_menuBar->SetShadeKind(m_cardsLabel, TShadeKind::skText);

    // Hint box.
    m_hintBox = new TEZTexturePanel(this);
    m_hintBox->setObjectName("PAHint");
    m_hintBox->SetBevelOuter(TBevelCut::bvNone);
    m_hintBox->setGeometry(3, 119, 538, 24);
    m_hintLabel = NewTransparentLabel(m_hintBox);
    m_hintLabel->setObjectName("LAHint");
    m_hintLabel->setGeometry(4, 0, 530, 24);
    m_hintLabel->setAlignment(Qt::AlignCenter);
    SetPixelFont(m_hintLabel, 12, false);
    m_hintBox->SetShadeKind(m_hintLabel, TShadeKind::skText);

    // Actions and their shortcuts; the menu buttons run the same actions.
    auto toggle = [this](TToolWindow w) { return [this, w] { ToggleWindow(w); }; };
    // Every shortcut is Ctrl+Alt with a letter; NewAction makes them application-wide, so they
    // also work while a tool window has focus.
    NewAction("ACTCards", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C),
              toggle(TToolWindow::twCards));
    NewAction("ACTStories", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S),
              toggle(TToolWindow::twStories));
    NewAction("ACTDeck", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D), toggle(TToolWindow::twDeck));
    NewAction("ACTCardText", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T),
              toggle(TToolWindow::twCardText));
    NewAction("ACTCardPics", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I),
              toggle(TToolWindow::twCardPics));
    NewAction("ACTCollection", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Q),
              [this] { RunCollection(); });
    NewAction("ACTOptions", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O), [this] { RunOptions(); });
    NewAction("ACTAbout", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), [this] { RunAbout(); });
    NewAction("ACTResetLayout", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L),
              [this] { ResetLayout(); });
    NewAction("ACTMainToTop", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M),
              [this] { BringToFront(); });
    // The buttons trigger the actions rather than calling the commands, so clicks and shortcuts
    // take one path.
    const std::pair<QAbstractButton *, const char *> clicks[] = {
        {m_windowButtons[TToolWindow::twCards], "ACTCards"},
        {m_windowButtons[TToolWindow::twStories], "ACTStories"},
        {m_windowButtons[TToolWindow::twDeck], "ACTDeck"},
        {m_windowButtons[TToolWindow::twCardText], "ACTCardText"},
        {m_windowButtons[TToolWindow::twCardPics], "ACTCardPics"},
        {m_collection, "ACTCollection"},
        {m_options, "ACTOptions"},
        {m_about, "ACTAbout"}};
    for (const auto &[button, action] : clicks) {
        QAction *a = Action(action);
        connect(button, &QAbstractButton::clicked, a, &QAction::trigger);
    }

    LoadPictureLists();
    // Sets the caption and label texts now; the button bitmaps wait for FirstShow.
    ApplyLanguage();
}

// Clears the global only while it still points to this window, so code that checks fmMain never
// reaches a destroyed window.
TfmMain::~TfmMain() {
    if (fmMain == this)
        fmMain = nullptr;
}

// Records the button with its message in m_hints; leaving a button clears the hint only if that
// button is still the hovered one, so a late leave does not erase a newer hint.
TGlyphButton *TfmMain::NewHintButton(QWidget *parent, const char *name, QRect geometry,
                                     int hintMessage) {
    auto *b = new TGlyphButton(parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    m_hints.push_back({b, hintMessage});
    connect(b, &TGlyphButton::Hovered, this, [this, b](bool in) {
        if (in)
            ShowHintOf(b);
        else if (m_hovered == b) {
            m_hovered = nullptr;
            SetHint(QString());
        }
    });
    return b;
}

// The action joins this window's actions and m_actions, where Action finds it by name; run is
// moved into the slot.
QAction *TfmMain::NewAction(const char *name, QKeySequence shortcut, std::function<void()> run) {
    auto *a = new QAction(this);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::ApplicationShortcut);
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    addAction(a);
    m_actions.push_back(a);
    return a;
}

// Linear search by object name; null when no action has that name.
QAction *TfmMain::Action(const char *name) const {
    for (QAction *a : m_actions)
        if (a->objectName() == QLatin1String(name))
            return a;
    return nullptr;
}

// Each list is cleared first so a repeat call does not append duplicates; RenderPicture gets the
// index the picture is about to take.
void TfmMain::LoadPictureLists() {
    m_factions.Clear();
    for (const char *name : kFactionIcons)
        m_factions.Add(RenderPicture(name, m_factions.Size()));
    m_status.Clear();
    // Fills all 18 status slots, leaving the unlisted ones as empty pixmaps, so list positions
    // equal the indexes StatusGlyphIndex returns.
    for (int i = 0; i < kStatusCount; ++i) {
        QPixmap pm;
        for (const TStatusPicture &s : kStatusPictures)
            if (s.Index == i)
                pm = RenderPicture(s.Name, m_status.Size());
        m_status.Add(pm);
    }
    m_series.Clear();
    // Names are zero-padded to two digits, e.g. i = 7 gives SERIES_07.
    for (int i = 0; i < SeriesIconCount; ++i)
        m_series.Add(RenderPicture(
            QStringLiteral("SERIES_%1").arg(i, 2, 10, QChar('0')).toStdString(), m_series.Size()));
    m_smallGlyphs.Clear();
    for (const char *name : kSmallGlyphs)
        m_smallGlyphs.Add(RenderPicture(name, m_smallGlyphs.Size()));
}

// With down true the DOWN picture is the normal one and UP the pressed one.
void TfmMain::SetButtonPictures(TGlyphButton *button, const char *word, bool down) {
    // Without the cache or a button nothing changes.
    if (!BitmapCache || !button)
        return;
    const QPixmap &up = MenuPicture(word, false);
    const QPixmap &dn = MenuPicture(word, true);
    // While pressed, a button shows the state it is about to take.
    if (down)
        button->SetPictures(dn, up);
    else
        button->SetPictures(up, dn);
}

// ---------------------------------------------------------------------------------------
// Services

void TfmMain::SetWindowShown(TToolWindow window, bool shown, bool apply) {
    // The button picture changes only when the state flips; with apply false only the state and
    // picture change and the form is left as it is.
    const int state = shown ? 1 : 0;
    if (m_states[window] != state) {
        m_states[window] = state;
        SetButtonPictures(m_windowButtons[window], kWindowWords[window], shown);
    }
    if (!apply)
        return;
    if (TToolForm *form = ToolWindow(window)) {
        if (shown) {
            form->show();
            // A shown form is also raised above the other windows.
            form->raise();
        } else {
            form->hide();
        }
    }
}

// A null card clears the display; story cards go through their own display method.
void TfmMain::ShowCurrentCard(TCardInfoItem *card) {
    if (!fmCardDisplay)
        return;
    if (!card)
        fmCardDisplay->ClearCard();
    else if (card->CardType == TCardType::ctStory)
        fmCardDisplay->ShowStoryCard(card);
    else
        fmCardDisplay->ShowCard(card);
}

// Maps a faction value to its position in kFactionIcons, e.g. 2 gives 3 (FACTION_MISKATONIC);
// faction 0 and out-of-range values give -1, and no icon is drawn.
int TfmMain::FactionIconIndex(int faction) {
    static const int kIndex[FactionCount] = {-1, 0, 3, 6, 8, 1, 2, 7, 5, 4};
    if (faction < 0 || faction >= FactionCount)
        return -1;
    return kIndex[faction];
}

void TfmMain::PaintFactionIcon(QPainter &painter, const QRect &rect, int faction) const {
    const int icon = FactionIconIndex(faction);
    if (icon < 0)
        return;
    // Drawn 4 pixels in and 1 down from the cell's corner, using the full cell rather than the
    // inset one.
    m_factions.Draw(painter, rect.left() + 4, rect.top() + 1, icon);
}

// Order of precedence: not tournament legal, then restricted, then erratum, then reprints only;
// each has a reprint variant, e.g. legal, restricted, with reprints gives 16, and none of these
// gives -1.
int TfmMain::StatusGlyphIndex(const TCardInfoItem &card) {
    const bool reprints = !card.Reprints.empty();
    if (!card.TournamentLegal)
        return reprints ? 13 : 5;
    if (card.Restricted)
        return reprints ? 16 : 15;
    if (!card.Erratum.empty())
        return reprints ? 14 : 3;
    return reprints ? 17 : -1;
}

void TfmMain::PaintStatusGlyph(const TCardInfoItem &card, QPainter &painter, int x, int y) const {
    const int glyph = StatusGlyphIndex(card);
    // -1 draws nothing.
    if (glyph >= 0)
        m_status.Draw(painter, x, y, glyph);
}

void TfmMain::PaintCardCell(QPainter &painter, const QRect &cell, int column,
                            const TCardInfoItem &card) const {
    // Insets 2 pixels left and right and 1 top and bottom; the text lambda below calls ColumnText
    // only in cases that show text.
    const QRect r = cell.adjusted(2, 1, -2, -1);
    // The cell's text, for the columns that show one.
    const auto text = [&] { return ToQ(ColumnText(card, column)); };
    switch (column) {
    // Series icon at the left, vertically centred, with the text starting 21 pixels in.
    case TGridColumn::gcIDIcon:
        m_series.Draw(painter, r.left(), r.top() + (r.height() - m_series.Height()) / 2,
                      card.SeriesIcon);
        DrawCellText(painter, r.adjusted(21, 0, 0, 0), text(), Qt::AlignLeft);
        break;
    case TGridColumn::gcIDCaption:
    case TGridColumn::gcIllustrator:
        DrawCellText(painter, r, text(), Qt::AlignLeft);
        break;
    case TGridColumn::gcFactionIcon:
        PaintFactionIcon(painter, cell, card.Faction);
        break;
    // Only when a status glyph exists does the text give up 18 pixels on the right, where the
    // glyph is drawn 16 pixels from the edge.
    case TGridColumn::gcTitle: {
        const bool glyph = StatusGlyphIndex(card) >= 0;
        DrawCellText(painter, glyph ? r.adjusted(0, 0, -18, 0) : r, text(), Qt::AlignLeft);
        PaintStatusGlyph(card, painter, r.right() - 16,
                         r.top() + (r.height() - m_status.Height()) / 2);
        break;
    }
    // Centres the glyph row, e.g. 3 letters of 12-pixel glyphs give width 36, so in a 60-pixel
    // rect it starts 12 pixels in.
    case TGridColumn::gcIcons: {
        const std::string letters = ColumnText(card, column);
        const int width = int(letters.size()) * m_smallGlyphs.Width();
        DrawGlyphRow(painter, m_smallGlyphs, r, r.left() + (r.width() - width) / 2, letters,
                     IconGlyph);
        break;
    }
    // Three fixed slots: cost at x, skill at x + 40, icons from x + 80; an empty value draws
    // nothing but keeps its slot, so columns line up across rows.
    case TGridColumn::gcAllStats: {
        // Static, so each index is looked up once, on the first paint of this column.
        static const int kCostBack = BitmapCacheIndex("COST_BACK");
        static const int kSkillBack = BitmapCacheIndex("SKILL_BACK");
        int x = r.left();
        auto picture = [&](int index, const std::string &value) {
            if (value.empty() || !BitmapCache)
                return;
            const QSize s = BitmapCache->DrawSize(index);
            BitmapCache->Draw(painter, x, r.top() + (r.height() - s.height()) / 2, index);
            // The value is written as "=value" in a 26-pixel box starting 14 pixels into the slot,
            // to the right of the background picture.
            DrawCellText(painter, QRect(x + 14, r.top(), 26, r.height()),
                         QStringLiteral("=") + ToQ(value), Qt::AlignLeft);
        };
        picture(kCostBack, card.CostText);
        x += 40;
        picture(kSkillBack, card.SkillText);
        x += 40;
        DrawGlyphRow(painter, m_smallGlyphs, r, x, card.Icons, IconGlyph);
        break;
    }
    // Uses the card's steadfast letters directly with the steadfast mapping, rather than the
    // column text.
    case TGridColumn::gcSteadfast: {
        const std::string &letters = card.Steadfast;
        const int width = int(letters.size()) * m_smallGlyphs.Width();
        DrawGlyphRow(painter, m_smallGlyphs, r, r.left() + (r.width() - width) / 2, letters,
                     SteadfastGlyph);
        break;
    }
    default:
        // Columns without a case of their own show centred text.
        DrawCellText(painter, r, text(), Qt::AlignHCenter);
        break;
    }
}

void TfmMain::SetHint(const QString &text) {
    m_hintLabel->setText(text);
}

QString TfmMain::Hint() const {
    return m_hintLabel->text();
}

// Remembers the widget so ApplyLanguage can translate its hint again; a widget not in m_hints
// leaves the hint text unchanged.
void TfmMain::ShowHintOf(QWidget *widget) {
    m_hovered = widget;
    for (const THintTarget &h : m_hints)
        if (h.Widget == widget)
            SetHint(ToQ(Msg(h.Message)));
}

// ---------------------------------------------------------------------------------------
// Commands

void TfmMain::ToggleWindow(TToolWindow window) {
    // Any state other than 1 counts as hidden, so the toggle then shows the window.
    SetWindowShown(window, m_states[window] != 1, true);
}

void TfmMain::UpdateLanguageButtons() {
    // The button of the active language is disabled.
    m_english->setEnabled(CurrentLanguage != LANG_ENGLISH);
    m_french->setEnabled(CurrentLanguage != LANG_FRENCH);
}

void TfmMain::SetLanguage(int language) {
    // Any value other than English becomes French.
    CurrentLanguage = language == LANG_ENGLISH ? LANG_ENGLISH : LANG_FRENCH;
    if (dmConfiguration) {
        dmConfiguration->Language = CurrentLanguage;
        try {
            dmConfiguration->SaveLanguage();
        } catch (const std::exception &) {
            // The language still changes; the file keeps its old value.
        }
    }
    UpdateLanguageButtons();
    ApplyLanguageToAll();
}

void TfmMain::ApplyLanguageToAll() {
    // The main window first, then each existing tool window.
    ApplyLanguage();
    for (TToolForm *form :
         ToolForms({TToolWindow::twDeck, TToolWindow::twCards, TToolWindow::twStories,
                    TToolWindow::twCardText, TToolWindow::twCardPics}))
        form->ApplyLanguage();
}

void TfmMain::ResetLayout() {
    // The main window returns to the origin and each existing tool form to its home position.
    move(0, 0);
    for (TToolForm *form :
         ToolForms({TToolWindow::twCardText, TToolWindow::twCardPics, TToolWindow::twStories,
                    TToolWindow::twCards, TToolWindow::twDeck}))
        form->move(form->HomePosition());
}

// Both pictures are set to DOWN so the button stays pressed-looking while run executes, then
// returns to its UP state.
void TfmMain::RunModal(TGlyphButton *button, const char *word, const std::function<void()> &run) {
    if (BitmapCache) {
        const QPixmap &dn = MenuPicture(word, true);
        button->SetPictures(dn, dn);
    }
    run();
    SetButtonPictures(button, word, false);
}

void TfmMain::RunCollection() {
    // Afterwards both lists refresh and the current card is shown again.
    RunModal(m_collection, "COLLECTION", [this] {
        if (CollectionRunner)
            CollectionRunner();
    });
    if (fmStories)
        fmStories->RefreshList();
    if (fmCards)
        fmCards->RefreshList();
    if (fmCardDisplay) {
        // Quantities may have changed: show the card again.
        TCardInfoItem *card = fmCardDisplay->CurrentCard();
        // The pointer is read before clearing, and ShowCurrentCard clears again if it is null.
        fmCardDisplay->ClearCard();
        ShowCurrentCard(card);
    }
}

void TfmMain::RunOptions() {
    // Stays false when no runner is set, so colours are then left alone.
    bool confirmed = false;
    RunModal(m_options, "OPTIONS", [&] {
        if (OptionsRunner)
            confirmed = OptionsRunner();
    });
    if (confirmed) {
        UpdateLanguageButtons();
        ApplyColors();
        for (TToolForm *form :
             ToolForms({TToolWindow::twCardText, TToolWindow::twCardPics, TToolWindow::twStories,
                        TToolWindow::twCards, TToolWindow::twDeck}))
            form->ApplyColors();
    }
    // Runs whether or not the options were confirmed.
    ApplyLanguageToAll();
}

void TfmMain::RunAbout() {
    RunModal(m_about, "ABOUT", [] {
        if (fmAbout)
            fmAbout->Execute();
    });
}

void TfmMain::BringToFront() {
    // showNormal restores a minimized window before it is raised and activated.
    showNormal();
    raise();
    activateWindow();
}

// ---------------------------------------------------------------------------------------
// Texts and colours

void TfmMain::ApplyLanguage() {
    // The title followed by the first three version parts, or by N/A.
    const QString caption = ApplicationTitle() + ' ' + ProgramVersion();
    m_titleBar->SetCaptionText(caption);
    m_cardsLabel->setText(ToQ(Msg(125)));
    // The hint of the button under the mouse follows the language at once.
    if (m_hovered)
        ShowHintOf(m_hovered);
}

void TfmMain::ApplyColors() {
    // Without a colour manager the parts keep their colours, but the window still repaints.
    if (const TColorManager *colors = AppColors()) {
        ApplyColorSet(colors->CaptionBar, {m_titleBar, m_titleBar->Caption()});
        ApplyColorSet(colors->MenuBar, {m_menuBar, m_cardsLabel});
        ApplyColorSet(colors->ClientArea, {m_hintBox, m_hintLabel});
    }
    update();
}

// ---------------------------------------------------------------------------------------
// Showing and closing

void TfmMain::showEvent(QShowEvent *event) {
    // The base handler runs first; later shows, such as after a restore, skip FirstShow.
    TBorderlessForm::showEvent(event);
    if (!m_firstShowDone) {
        m_firstShowDone = true;
        FirstShow();
    }
}

// Runs once: bounds from the "MainForm" section, texts, colours and button bitmaps, then tool
// window positions and lists, and last a new deck and the FirstShown signal.
void TfmMain::FirstShow() {
    if (dmConfiguration)
        LoadBounds(dmConfiguration->Ini(), "MainForm", false);
    UpdateLanguageButtons();
    ApplyLanguage();
    ApplyColors();
    if (BitmapCache) {
        const auto set = [](TGlyphButton *b, const char *name) {
            // The same bitmap serves as normal and pressed picture.
            b->SetPictures(BitmapCache->Bitmap(name), BitmapCache->Bitmap(name));
        };
        set(m_minimize, "BUTTON_MINIMIZEWINDOW");
        set(m_close, "BUTTON_CLOSEWINDOW");
        set(m_english, "BUTTON_ENGLISH");
        set(m_french, "BUTTON_FRENCH");
    }
    SetButtonPictures(m_collection, "COLLECTION", false);
    SetButtonPictures(m_options, "OPTIONS", false);
    SetButtonPictures(m_about, "ABOUT", false);
    for (TToolForm *form :
         ToolForms({TToolWindow::twCardText, TToolWindow::twCardPics, TToolWindow::twDeck,
                    TToolWindow::twCards, TToolWindow::twStories}))
        form->LoadPosition();
    if (fmCards)
        fmCards->RefreshList();
    if (fmStories)
        fmStories->RefreshList();
    // Set before the new deck starts, so it is already true while NewDeck runs.
    m_startupFinished = true;
    raise();
    activateWindow();
    if (fmDeck)
        fmDeck->NewDeck();
    emit FirstShown();
}

// Bounds and recent files are written into Ini() and each tool form saves its position before
// SaveSettings; any exception stops the rest of the saving.
void TfmMain::SaveOnExit() {
    if (!dmConfiguration)
        return;
    try {
        SaveBounds(dmConfiguration->Ini(), "MainForm", false);
        if (dmConfiguration->RecentFiles)
            dmConfiguration->RecentFiles->Save(dmConfiguration->Ini());
        for (TToolForm *form :
             ToolForms({TToolWindow::twCardText, TToolWindow::twCardPics, TToolWindow::twDeck,
                        TToolWindow::twCards, TToolWindow::twStories}))
            form->SavePosition();
        dmConfiguration->SaveSettings();
    } catch (...) {
        // Nothing the user can do about it at this point: the program ends anyway.
    }
}

void TfmMain::closeEvent(QCloseEvent *event) {
    // m_exitDone makes a second close skip the deck query and the saving.
    if (!m_exitDone) {
        // A false answer from the deck window ignores the close, and the program stays open.
        if (fmDeck && !fmDeck->CloseQuery()) {
            event->ignore();
            return;
        }
        SaveOnExit();
        m_exitDone = true;
    }
    event->accept();
    // Quitting is posted with a zero delay, so it happens after this event is handled and ends the
    // whole application, tool windows included.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
