/*
 * Builds the card text window and turns card markup into text in its rich text views. The free
 * functions assemble markup strings (game text with flavour, the erratum header), and
 * RenderCardMarkup walks a TMarkupReader over them, turning runs, breaks, icons and story boosts
 * into view calls. TfmCardDisplay lays out fixed-position labels and three views once; Show fills
 * them from a card in a normal or a story layout, and ClearCard empties them. m_card is the shared
 * state: Show skips a card equal to it, Show and ClearCard emit CardChanged when it changes, and
 * ApplyLanguage resets it to force a fresh layout. The erratum box sets the window height and,
 * with stay-on-top, is saved in the ini file.
 */
#include "display/ufmCardDisplay.h"

#include "app/uUiContext.h"
#include "grid/uCardCellDelegate.h"
#include "uAppColorsQt.h"
#include "uCardConstants.h"
#include "uCardMarkup.h"
#include "uCardMethods.h"
#include "uCardSpoilers.h"
#include "uFlatButtons.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uBitmapCache.h"
#include "widgets/uRichTextView.h"
#include "widgets/uThemedMenu.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollBar>

// ---------------------------------------------------------------------------------------
// Markup

namespace {

// View style of each markup style: normal 0, bold 3, heading 1, italic 6, bold italic 7,
// flavour 8.
int ViewStyle(TMarkupStyle style) {
    switch (style) {
    case TMarkupStyle::Bold:
        return 3;
    case TMarkupStyle::Heading:
        return 1;
    case TMarkupStyle::Italic:
        return 6;
    case TMarkupStyle::BoldItalic:
        return 7;
    case TMarkupStyle::Flavor:
        return 8;
    case TMarkupStyle::Normal:
        break;
    }
    // Normal leaves the switch and gets 0, as does any style value the switch does not list.
    return 0;
}

// Whether the markup opens with an icon or faction tag (ARCANE to SHUB-NIGGURATH).
bool StartsWithIconTag(const std::string &markup) {
    if (markup.empty() || markup.front() != '[')
        return false;
    // The first ']' ends the tag name, e.g. "[ARCANE] Draw." gives close 7 and looks up "ARCANE";
    // an opening '[' with no ']' anywhere is no tag.
    const size_t close = markup.find(']');
    if (close == std::string::npos)
        return false;
    const int tag = MarkupTagIndex(std::string_view(markup).substr(1, close - 1));
    // The range test counts every tag whose index lies from mtARCANE to mtSHUBNIGGURATH, so those
    // tags must stay consecutive in TMarkupTag.
    return tag >= TMarkupTag::mtARCANE && tag <= TMarkupTag::mtSHUBNIGGURATH;
}

void AppendStoryBoosts(TRichTextView &view, const std::string &letters, const TImageList &boosts) {
    // Each " " run on a new line makes an empty paragraph, so the boosts sit two lines below the
    // text.
    view.AppendRunOnNewLine(" ", 0);
    view.AppendRunOnNewLine(" ", 0);
    // Padding that centres one to four boosts of 48 pixels in the text view.
    static const int padding[] = {0, 28, 18, 8, 1};
    // Padding is picked by letter count, e.g. two letters get 18 spaces; five or more letters get
    // none, and a letter with no icon still counts towards it.
    if (letters.size() <= 4 && padding[letters.size()] > 0)
        view.AppendRun(std::string(size_t(padding[letters.size()]), ' '), 0);
    for (char c : letters) {
        const int picture = IconIndexOfLetter(c);
        // A letter with a negative icon index draws nothing.
        if (picture >= 0)
            view.AppendPicture(picture, boosts, false);
    }
    // An empty paragraph below the boosts.
    view.AppendRunOnNewLine(" ", 0);
}

} // namespace

std::string GameTextMarkup(const std::string &markup, const std::string &extra) {
    // The leading space is a run before the first icon, which keeps the picture off the view's
    // edge.
    std::string text = StartsWithIconTag(markup) ? " " + markup : markup;
    // After game text the extra follows an empty line, e.g. "Draw." and "Quote" give "Draw. [br]
    // [br]Quote"; with no game text, " [br]" puts it on the second line.
    if (!extra.empty())
        text += (text.empty() ? " [br]" : " [br] [br]") + extra;
    return text;
}

std::string ErratumMarkup(const TCardInfoItem &card, int language) {
    // The label comes before its "[bold]" tag, as the title does before its own in Show; the count
    // follows and [br] ends the line.
    std::string header = std::string(Msg(TMsg::msgAvailableQuantity, language)) + "[bold] " +
                         std::to_string(card.Collection.Owned) + "[br]";
    // The header appears whenever there are reprints; the loop skips the card itself, so a list
    // holding only this card gives the header with no lines under it.
    if (!card.Reprints.empty()) {
        header += std::string(Msg(TMsg::msgOtherEditions, language)) + "[bold][br]";
        for (const TCardInfoItem *other : card.Reprints) {
            if (other == &card)
                continue;
            header += "  " + CollectorInfo(*other, true) + "   (" +
                      std::to_string(other->Collection.Owned) + ")[br]";
        }
    }
    // Prepended, so the order is illustrator, quantity, other editions, then the erratum text.
    if (!card.Illustrator.empty())
        header = std::string(Msg(TMsg::msgIllustrator, language)) + " :[bold] " + card.Illustrator +
                 "[br]" + header;
    return header + card.Erratum;
}

void RenderCardMarkup(TRichTextView &view, std::string_view markup, const TCardInfoItem *card,
                      const TImageList &smallIcons, const TImageList &boosts) {
    // The view is cleared so the same view can be filled again for each card.
    view.Clear();
    // Whether the next run starts a new paragraph.
    bool newParagraph = false;
    TMarkupReader reader(markup);
    TMarkupItem item;
    while (reader.Next(item)) {
        switch (item.Kind) {
        case TMarkupItemKind::Run:
            // A break takes effect only at the next run, so several breaks with no run between
            // give a single new line; markup writes " [br] [br]" so the space run makes the empty
            // line.
            if (newParagraph)
                view.AppendRunOnNewLine(item.Text, ViewStyle(item.Style));
            else
                view.AppendRun(item.Text, ViewStyle(item.Style));
            newParagraph = false;
            break;
        case TMarkupItemKind::LineBreak:
            newParagraph = true;
            break;
        case TMarkupItemKind::Icon:
            // Pictures never start a paragraph: one right after a break ends the line before.
            view.AppendPicture(MarkupTagTable[item.Tag].PictureIndex, smallIcons, false);
            break;
        case TMarkupItemKind::StoryBoost:
            // Story boosts need a card: with card null the tag draws nothing.
            if (card && !card->StoryIcons.empty())
                AppendStoryBoosts(view, card->StoryIcons, boosts);
            break;
        }
    }
    // Laid out once, after every run and picture is appended.
    view.Layout();
}

// ---------------------------------------------------------------------------------------
// Window

namespace {

// The text styles of the three views, all Arial.
std::vector<TRichTextStyle> CardTextStyles() {
    // Indexed by the style numbers ViewStyle returns; style 0 keeps the TRichTextStyle defaults
    // apart from its black colour.
    std::vector<TRichTextStyle> styles(9);
    styles[0].Color = QColor(Qt::black);
    styles[1] = {QStringLiteral("Arial"), 10, QColor(Qt::blue), true, false, false};
    styles[2] = {QStringLiteral("Arial"), 10, QColor(0, 0, 0x80), true, false, false};
    styles[3] = {QStringLiteral("Arial"), 8, QColor(Qt::black), true, false, false};
    styles[4] = {QStringLiteral("Arial"), 10, QColor(0, 0x80, 0), false, false, true};
    styles[5] = styles[4];
    styles[6] = {QStringLiteral("Arial"), 8, QColor(Qt::black), false, true, false};
    styles[7] = {QStringLiteral("Arial"), 8, QColor(Qt::black), true, true, false};
    styles[8] = {QStringLiteral("Arial"), 8, QColor(0x40, 0x40, 0x40), false, true, false};
    return styles;
}

// Views are read-only and take no focus; only the erratum view is built with scrollBar true, so
// its vertical bar is always shown and the others never show one.
TRichTextView *NewCardView(QWidget *parent, const char *name, QRect geometry, bool scrollBar) {
    auto *view = new TRichTextView(parent);
    view->setObjectName(name);
    view->setGeometry(geometry);
    view->SetStyles(CardTextStyles());
    view->SetMargins(5, 5);
    view->setFrameShape(QFrame::NoFrame);
    view->setTextInteractionFlags(Qt::NoTextInteraction);
    view->setFocusPolicy(Qt::NoFocus);
    view->setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return view;
}

QLabel *NewPictureLabel(QWidget *parent, const char *name, QRect geometry) {
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A number drawn over the cost or skill picture.
QLabel *NewNumberLabel(QWidget *parent, const char *name, QRect geometry, QColor colour) {
    // Made after the picture label at the same rectangle, so as the later sibling it paints over
    // the picture.
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Arial"));
    // A pixel size keeps the number the same height whatever the screen's point scaling.
    font.setPixelSize(19);
    font.setBold(true);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}

void SetBackground(QWidget *widget, const QColor &colour) {
    // Both roles are set so the colour holds whichever one the widget paints with;
    // autoFillBackground makes a plain QWidget fill its area at all.
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::Base, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

// Every line, the last one included, ends with CR LF.
std::string JoinLines(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines)
        text += line + "\r\n";
    return text;
}

// Light grey shown in the three views while no card is shown.
const QColor kEmptyViewColor(0xE6, 0xE6, 0xE6);

} // namespace

TfmCardDisplay::TfmCardDisplay(TUiContext &context, QWidget *parent)
    : TToolForm(context, TToolWindow::twCardText, "CardDisplayForm", false, 339, parent),
      m_pictures(nullptr) {
    setObjectName("fmCardDisplay");
    m_export = new TGlyphButton(TitleBar());
    m_export->setObjectName("SBExport");
    m_export->resize(24, 24);
    // Nothing to export until Show has a card.
    m_export->setEnabled(false);
    connect(m_export, &QAbstractButton::clicked, this, &TfmCardDisplay::ShowExportMenu);
    m_stayOnTop = new TGlyphButton(TitleBar());
    m_stayOnTop->setObjectName("SBStayOnTop");
    m_stayOnTop->resize(22, 22);
    connect(m_stayOnTop, &QAbstractButton::clicked, this, [this] {
        SetStayOnTop(!StayOnTop());
        UpdateStayOnTopPictures();
    });
    // The panel is built first: ClearCard and ApplyLanguage below use its widgets.
    BuildCardPanel();
    PlaceAtHome(QPoint(0, 148), QSize(ClientWidth, HeightWithoutErratum));
    // Starts empty, with the panel hidden and the views grey; m_card is still null, so no
    // CardChanged is emitted.
    ClearCard();
    // With no card, ApplyLanguage sets texts and tool tips and lays nothing out.
    ApplyLanguage();
    ApplyColors();
}

TfmCardDisplay::~TfmCardDisplay() = default;

void TfmCardDisplay::BuildCardPanel() {
    // Fixed geometry throughout: the panel spans 3 to 283 across and 32 to 362 down, and the
    // erratum view starts just below it at 365.
    m_cardPanel = new QWidget(this);
    m_cardPanel->setObjectName("PACard");
    m_cardPanel->setGeometry(3, 32, 280, 330);
    // The panel and each child are drag handles, so a press anywhere on the card moves the window.
    AddDragHandle(m_cardPanel);
    QWidget *p = m_cardPanel;

    m_costPicture = NewPictureLabel(p, "IMCost", QRect(2, 2, 32, 32));
    m_cost = NewNumberLabel(p, "LACost", QRect(2, 2, 32, 32), Qt::white);
    m_titlePanel = new QWidget(p);
    m_titlePanel->setObjectName("PATitle");
    m_titlePanel->setGeometry(35, 2, 209, 47);
    m_title = NewCardView(m_titlePanel, "RVTitle", QRect(0, 0, 209, 47), false);
    m_faction = NewPictureLabel(p, "IMFaction", QRect(245, 2, 32, 32));
    for (size_t i = 0; i < m_iconBoxes.size(); ++i)
        m_iconBoxes[i] = NewPictureLabel(p, "IMIcon", QRect(36 + 33 * int(i), 52, 32, 32));
    m_idPanel = new QWidget(p);
    m_idPanel->setObjectName("PAID");
    m_idPanel->setGeometry(220, 58, 56, 21);
    m_series = NewPictureLabel(m_idPanel, "IMSeries", QRect(2, 3, 20, 16));
    m_id = new QLabel(m_idPanel);
    m_id->setObjectName("LAID");
    m_id->setGeometry(24, 2, 32, 17);
    m_skillPicture = NewPictureLabel(p, "IMSkill", QRect(2, 87, 32, 32));
    m_skill = NewNumberLabel(p, "LASkill", QRect(2, 87, 32, 32), Qt::black);
    m_subtype = new QLabel(p);
    m_subtype->setObjectName("LASubtype");
    m_subtype->setGeometry(36, 87, 241, 18);
    m_subtype->setAlignment(Qt::AlignCenter);
    QFont subtypeFont(QStringLiteral("Arial"));
    subtypeFont.setPointSize(8);
    subtypeFont.setBold(true);
    subtypeFont.setItalic(true);
    m_subtype->setFont(subtypeFont);
    m_subtype->setAutoFillBackground(true);
    m_cardType = NewPictureLabel(p, "IMCardType", QRect(2, 121, 32, 88));
    m_text = NewCardView(p, "RVCardText", QRect(36, 106, 240, 170), false);
    m_resources[0] = NewPictureLabel(p, "IMResource1", QRect(2, 276, 32, 32));
    m_resources[1] = NewPictureLabel(p, "IMResource2", QRect(35, 276, 32, 32));
    m_transient = NewPictureLabel(p, "IMTransient", QRect(151, 276, 74, 32));
    m_erratumBox = new QCheckBox(p);
    m_erratumBox->setObjectName("CBErratum");
    m_erratumBox->move(3, 311);
    m_erratumBox->resize(274, 18);
    connect(m_erratumBox, &QCheckBox::toggled, this, &TfmCardDisplay::SetErratumVisible);

    // A child of the window, not of the panel, so it shows and hides apart from the panel.
    m_erratum = NewCardView(this, "RVErratum", QRect(3, 365, 280, 152), true);
    for (QLabel *label : {m_costPicture, m_cost, m_faction, m_series, m_id, m_skillPicture, m_skill,
                          m_subtype, m_cardType, m_resources[0], m_resources[1], m_transient})
        AddDragHandle(label);
    for (QLabel *box : m_iconBoxes)
        AddDragHandle(box);
    AddDragHandle(m_titlePanel);
    AddDragHandle(m_idPanel);
    // The views allow no selection: a press on their text moves the window too.
    for (TRichTextView *view : {m_title, m_text, m_erratum})
        AddDragHandle(view->viewport());
}

void TfmCardDisplay::PlaceTitleBar() {
    TToolForm::PlaceTitleBar();
    // The buttons exist only once the constructor body makes them; before that only the base title
    // bar is placed.
    if (m_export) {
        m_export->move(193, 1);
        m_stayOnTop->move(231, 2);
        // The caption runs from 6 to 190, ending before the export button at 193; e.g. a 280-pixel
        // bar gives a right margin of 90.
        TitleBar()->SetCaptionMargins(6, TitleBar()->width() - 190);
    }
}

void TfmCardDisplay::ShowCard(const TCardInfoItem *card) {
    Show(card, false);
}

void TfmCardDisplay::ShowStoryCard(const TCardInfoItem *card) {
    Show(card, true);
}

void TfmCardDisplay::ClearCard() {
    m_cardPanel->hide();
    m_erratum->hide();
    m_export->setEnabled(false);
    m_title->SetBackgroundColor(kEmptyViewColor);
    m_text->SetBackgroundColor(kEmptyViewColor);
    m_erratum->SetBackgroundColor(kEmptyViewColor);
    // Read before m_card is reset, so CardChanged fires only when a card was shown.
    const bool changed = m_card != nullptr;
    m_card = nullptr;
    // With m_card null each accessible name is the part name alone.
    UpdateAccessibleTexts();
    if (changed)
        emit CardChanged(nullptr);
}

void TfmCardDisplay::Show(const TCardInfoItem *card, bool story) {
    if (!card) {
        ClearCard();
        return;
    }
    // The same pointer is not laid out again and RenderCount does not move; ApplyLanguage clears
    // m_card to get past this.
    if (card == m_card)
        return;
    // Set first: UpdateAccessibleTexts at the end reads it.
    m_card = card;
    ++m_renderCount;
    // Small glyphs and series pictures come from the context's shared pictures; faction, resource,
    // cost, skill and type pictures from this window's own set.
    const TCardPictures &grid = Context().Pictures();
    const TImageList &smallIcons = grid.IMLSmallGlyphs();

    m_cardPanel->show();
    // The erratum view is rendered below even while hidden, so ticking the box later needs no new
    // layout.
    m_erratum->setVisible(ErratumVisible());

    // Title: the title in bold after the arkham mark or a space, the unique bullet, the
    // subtitle on a line of its own, and the steadfast line (or an empty one) above.
    std::string title = card->Title + "[bold]";
    if (story) {
        // Story layout: an empty first line, then the optional arkham mark and the title, with no
        // bullet, subtitle or steadfast line.
        title = (card->Arkham ? " [br] [arkham][norm]" : " [br] ") + title;
    } else {
        if (card->IsUnique())
            title = "\x95" + title;
        title = (card->Arkham ? " [arkham][norm]" : " ") + title;
        if (!card->Subtitle.empty())
            title += (card->IsUnique() ? "[br]   " : "[br] ") + card->Subtitle;
        // The first line is the steadfast text or empty; e.g. a unique card with a subtitle and no
        // steadfast text gives " [br]", a space or the arkham mark, the bullet, the title and
        // [bold], "[br]   " and the subtitle.
        title =
            (card->SteadfastText.empty() ? " [br]" : " " + card->SteadfastText + "[br]") + title;
    }
    RenderCardMarkup(*m_title, title, card, smallIcons, Pictures().IMLBoosts());

    // Each card's text starts scrolled to the top.
    m_text->SetScrollPos(0);
    // A negative row means the card's faction has no row.
    const int row = TCardDisplayPictures::FactionRow(card->Faction);
    if (story)
        ApplyFactionColors({QColor(Qt::black), QColor(0xD9, 0xCD, 0xD1), QColor(Qt::white)});
    else if (row >= 0)
        ApplyFactionColors(TCardDisplayPictures::RowColors(row));
    else
        ApplyFactionColors({m_cardPanel->palette().color(QPalette::Window),
                            m_titlePanel->palette().color(QPalette::Window), m_caption});

    const TImageList &factions = Pictures().IMLFactions();
    const TImageList &resources = Pictures().IMLResources();
    SetPicture(m_faction, story ? QPixmap() : factions.Picture(row));
    // Kind 1 puts the faction resource in both slots and shows the transient picture, kind 2 puts
    // ZoogResource in the first slot alone, any other kind the faction resource in the first slot
    // alone; story cards show none.
    QPixmap firstResource = resources.Picture(row);
    QPixmap secondResource;
    if (card->ResourceKind == 1)
        secondResource = firstResource;
    else if (card->ResourceKind == 2)
        firstResource = resources.Picture(TCardDisplayPictures::ZoogResource);
    SetPicture(m_resources[0], story ? QPixmap() : firstResource);
    SetPicture(m_resources[1], story ? QPixmap() : secondResource);
    const bool transient = !story && card->ResourceKind == 1;
    if (transient)
        m_transient->setPixmap(Pictures().TransientPicture());
    m_transient->setVisible(transient);

    // Story cards use at most four icon boxes; the fifth is emptied.
    SetIconBoxes(card->Icons, story ? 4 : 5);
    SetPicture(m_series, grid.IMLSeries().Picture(card->SeriesIcon));
    m_id->setText(ToQ(ShortNumber(*card)));

    // The skill picture and number show only for a non-story character.
    const bool character = !story && card->CardType == TCardType::ctCharacter;
    m_costPicture->setVisible(!story);
    m_cost->setVisible(!story);
    m_cost->setText(ToQ(card->CostText));
    SetPicture(m_costPicture, story ? QPixmap() : Pictures().CostPicture());
    m_skillPicture->setVisible(character);
    m_skill->setVisible(character);
    m_skill->setText(character ? ToQ(card->SkillText) : QString());
    SetPicture(m_skillPicture, character ? Pictures().SkillPicture() : QPixmap());
    const QPixmap typePicture = story ? QPixmap() : Pictures().CardTypePicture(card->CardType);
    SetPicture(m_cardType, typePicture);
    // The conspiracy type picture is 9 pixels taller and starts 9 higher; both end at y 209.
    if (card->CardType == TCardType::ctConspiracy)
        m_cardType->setGeometry(2, 112, 32, 97);
    else
        m_cardType->setGeometry(2, 121, 32, 88);
    // Story cards show the word "Story" in place of the subtype, in either language.
    m_subtype->setText(story ? QStringLiteral("Story") : ToQ(card->SubtypeText));

    RenderCardMarkup(*m_text, GameTextMarkup(card->GameText, card->FlavorText), card, smallIcons,
                     Pictures().IMLBoosts());
    // The erratum header uses the interface language, which is why ApplyLanguage lays the card out
    // again.
    RenderCardMarkup(*m_erratum, ErratumMarkup(*card, Context().Language()), card, smallIcons,
                     Pictures().IMLBoosts());

    m_export->setEnabled(true);
    // After rendering, since the accessible texts are read from the views' plain text.
    UpdateAccessibleTexts();
    emit CardChanged(m_card);
}

void TfmCardDisplay::ApplyFactionColors(const TFactionColors &colors) {
    SetBackground(m_cardPanel, colors.Panel);
    SetBackground(m_titlePanel, colors.Light);
    SetBackground(m_subtype, colors.Light);
    m_title->SetBackgroundColor(colors.Light);
    m_text->SetBackgroundColor(colors.Light);
    m_erratum->SetBackgroundColor(colors.Light);
    // Kept for Show's fallback when a card's faction has no row.
    m_caption = colors.Caption;
    QPalette pal = m_erratumBox->palette();
    pal.setColor(QPalette::WindowText, colors.Caption);
    // The box itself stays light whatever the panel colour (a black story panel included).
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Button, QColor(0xF0, 0xF0, 0xF0));
    m_erratumBox->setPalette(pal);
    // The ID sits on the card panel: its text takes the caption colour too.
    pal = m_id->palette();
    pal.setColor(QPalette::WindowText, colors.Caption);
    m_id->setPalette(pal);
}

void TfmCardDisplay::SetIconBoxes(const std::string &icons, int count) {
    const TImageList &list = Pictures().IMLIcons();
    for (int i = 0; i < int(m_iconBoxes.size()); ++i) {
        // Box i gets letter i's icon while i is below both count and the letter count, else index
        // -1; e.g. icons "WA" with count 5 fill boxes 0 and 1 and pass -1 for the other three.
        const int picture =
            i < count && i < int(icons.size()) ? IconIndexOfLetter(icons[size_t(i)]) : -1;
        SetPicture(m_iconBoxes[size_t(i)], list.Picture(picture));
    }
}

void TfmCardDisplay::SetPicture(QLabel *label, const QPixmap &picture) {
    // A null pixmap clears the label rather than leaving the last card's picture in it.
    if (picture.isNull())
        label->clear();
    else
        label->setPixmap(picture);
}

bool TfmCardDisplay::ErratumVisible() const {
    return m_erratumBox->isChecked();
}

void TfmCardDisplay::SetErratumVisible(bool visible) {
    // When the box disagrees, setChecked emits toggled, which calls this again with the states
    // matching; returning here keeps the work to that one call.
    if (m_erratumBox->isChecked() != visible) {
        m_erratumBox->setChecked(visible); // comes back here through toggled
        return;
    }
    // The view shows only with a card, but the height follows the box alone: 521 with the erratum
    // and 365 without, 156 pixels for the view.
    m_erratum->setVisible(visible && m_card);
    SetClientSize(ClientWidth, visible ? HeightWithErratum : HeightWithoutErratum);
}

void TfmCardDisplay::showEvent(QShowEvent *event) {
    TToolForm::showEvent(event);
    // Re-applies the box's height each time the window is shown.
    SetErratumVisible(ErratumVisible());
}

std::string TfmCardDisplay::ExportText(int entry) const {
    // With no card every entry gives an empty string.
    if (!m_card)
        return std::string();
    const TCardInfoItem &card = *m_card;
    const int language = Context().Language();
    const bool story = card.CardType == TCardType::ctStory;
    // Shared by entries 1 and 2; entry 2 puts "[Story] " or the faction name in brackets before
    // it.
    const std::string titleAndId = TitleText(card, true) + " (" + CollectorInfo(card, true) + ")";
    std::vector<std::string> lines;
    switch (entry) {
    case 1:
        return titleAndId;
    case 2:
        return (story ? std::string("[Story] ")
                      : "[" + std::string(FactionName(card.Faction)) + "] ") +
               titleAndId;
    case 3:
        // Entries 3, 4 and 7 fill lines and join them, each ending in CR LF.
        CompactSpoiler(card, lines, language);
        return JoinLines(lines);
    case 4:
        // Entry 4 starts with a heading line naming the faction, or Story.
        lines.push_back(story ? std::string("-- Story --")
                              : "-- " + std::string(FactionName(card.Faction)) + " --");
        FullSpoiler(card, lines, true, language);
        return JoinLines(lines);
    case 6:
        // Entry 6 uses the faction token when Faction indexes FactionTable, else a single space.
        return (story ? std::string("[Story] ")
                : card.Faction < FactionCount
                    ? std::string(FactionTable[card.Faction].FactionToken) + " "
                    : std::string(" ")) +
               TitleBBCode(card, true) + " (" + CollectorInfo(card, true) + ")";
    case 7:
        BBCodeSpoiler(card, lines, language);
        return JoinLines(lines);
    // Entries 0 and 5, the disabled menu headings, and any other number give "".
    default:
        return std::string();
    }
}

void TfmCardDisplay::ShowExportMenu() {
    // With no card there is nothing to copy and the menu does not open.
    if (!m_card)
        return;
    TThemedMenu menu(this);
    menu.setObjectName("PMExport");
    menu.SetColors(GridMenuColors(Context().Colors().ClientArea));
    // Eight entries take consecutive message ids from msgCardExportMenuFirst; the entry number is
    // the one ExportText takes.
    for (int entry = 0; entry < 8; ++entry) {
        QAction *action = menu.addAction(Context().QMsg(TMsg::msgCardExportMenuFirst + entry));
        if (entry == 0 || entry == 5) {
            action->setEnabled(false);
            continue;
        }
        // entry is captured by value and the text is built when the entry is chosen, from the card
        // shown at that moment.
        connect(action, &QAction::triggered, this, [this, entry] {
            if (QClipboard *clipboard = QGuiApplication::clipboard())
                clipboard->setText(ToQ(ExportText(entry)));
        });
    }
    // exec blocks until the menu closes; it opens at the export button's bottom-left corner.
    menu.exec(m_export->mapToGlobal(QPoint(0, m_export->height())));
}

void TfmCardDisplay::UpdateStayOnTopPictures() {
    const bool onTop = StayOnTop();
    const TBitmapCache &bitmaps = Context().Bitmaps();
    const QPixmap &picture = bitmaps.Bitmap(onTop ? "B2222_STAYONTOP_DOWN" : "B2222_STAYONTOP_UP");
    m_stayOnTop->SetPictures(picture, picture);
    // The same picture serves both states; the held-down look shows whether the window stays on
    // top.
    m_stayOnTop->SetHeldDown(onTop);
}

void TfmCardDisplay::UpdateAccessibleTexts() {
    // A screen reader reads each part of the card by its name: the part, then its text.
    const bool english = Context().Language() == 1;
    const std::pair<QWidget *, QString> parts[] = {
        {m_title, english ? QStringLiteral("Title") : QStringLiteral("Titre")},
        {m_subtype, QStringLiteral("Type")},
        {m_text, english ? QStringLiteral("Game text") : QStringLiteral("Texte de jeu")},
        {m_erratum, Context().QMsg(TMsg::msgShowErratum)},
    };
    for (const auto &[widget, part] : parts) {
        QString text;
        if (m_card) {
            // Views give their plain text and labels their text, with runs of white space folded
            // to one space.
            if (auto *view = qobject_cast<TRichTextView *>(widget))
                text = view->toPlainText().simplified();
            else if (auto *label = qobject_cast<QLabel *>(widget))
                text = label->text().simplified();
        }
        // e.g. "Title : " followed by the text; with no card or no text, just the part name and an
        // empty description.
        widget->setAccessibleName(text.isEmpty() ? part : part + QStringLiteral(" : ") + text);
        widget->setAccessibleDescription(text);
    }
}

void TfmCardDisplay::LoadPosition() {
    const TIniFile &ini = Context().Config().Ini();
    // With no saved key the erratum stays hidden.
    m_erratumBox->setChecked(ini.ReadBool(Section(), "ErratumVisible", false));
    // setChecked emits toggled only on a change; this call sets the height when the box kept its
    // state.
    SetErratumVisible(m_erratumBox->isChecked());
    SetStayOnTop(ini.ReadBool(Section(), "StayOnTop", false));
    UpdateStayOnTopPictures();
    // The base position is loaded after the erratum height and stay-on-top are set.
    TToolForm::LoadPosition();
}

void TfmCardDisplay::SavePosition() {
    TToolForm::SavePosition();
    TIniFile &ini = Context().Config().Ini();
    // Both keys are written inside one Update call.
    ini.Update([&] {
        ini.WriteBool(Section(), "ErratumVisible", ErratumVisible());
        ini.WriteBool(Section(), "StayOnTop", StayOnTop());
    });
}

void TfmCardDisplay::ApplyLanguage() {
    TToolForm::ApplyLanguage();
    m_erratumBox->setText(Context().QMsg(TMsg::msgShowErratum));
    m_erratumBox->setAccessibleName(Context().QMsg(TMsg::msgShowErratum));
    m_export->setToolTip(Context().QMsg(TMsg::msgExportCardText));
    m_export->setAccessibleName(Context().QMsg(TMsg::msgExportCardText));
    m_stayOnTop->setToolTip(Context().QMsg(TMsg::msgAlwaysOnTop));
    m_stayOnTop->setAccessibleName(Context().QMsg(TMsg::msgAlwaysOnTop));
    UpdateAccessibleTexts();
    if (m_card) {
        // The erratum header is in the interface language: lay the card out again.
        const TCardInfoItem *card = m_card;
        // Clearing m_card gets past Show's same-card test; the layout is picked from the card
        // type, so only ctStory cards get the story layout.
        m_card = nullptr;
        Show(card, card->CardType == TCardType::ctStory);
    }
}

void TfmCardDisplay::ApplyColors() {
    TToolForm::ApplyColors();
    const QPixmap &copy = Context().Bitmaps().Bitmap("BUTTON_COPY");
    m_export->SetPictures(copy, copy);
    UpdateStayOnTopPictures();
}

TCardDisplayPictures &TfmCardDisplay::Pictures() {
    // The card pictures are drawn when the first card is shown, not at start-up.
    if (!m_pictures)
        m_pictures = std::make_unique<TCardDisplayPictures>();
    return *m_pictures;
}
