/*
 * Implements a non-modal box over the deck editor for adding cards by typing. Each change of the
 * field's text searches deck and story cards by title or number, at most MaxListed of them.
 * TQuickAddModel lists the results, and the first row is made current. An event filter on the
 * field keeps the keys there: arrows and page keys move the list's current row, Enter or a double
 * click adds the current card through the deck session, Shift+Enter puts a deck card on the
 * scratch pad, and Escape closes the box. The status label reports each add, or a search that
 * found nothing.
 */
#include "deck/uQuickAdd.h"

#include "app/uUiContext.h"
#include "app/uUiLog.h"
#include "deck/uDeckEditing.h"
#include "deck/uDeckSession.h"
#include "display/uHoverPicture.h"
#include "uAppColorsQt.h"
#include "uCardClasses.h"
#include "uCardMethods.h"
#include "uCardSearch.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

// A full reset drops the old rows and the view's current index, and Search then makes row 0
// current again.
void TQuickAddModel::SetCards(std::vector<TCardInfoItem *> cards) {
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
}

TCardInfoItem *TQuickAddModel::Card(int row) const {
    // Out-of-range rows give nullptr, including -1 from an invalid index, so AddCurrent with no
    // current row does nothing.
    return row >= 0 && row < int(m_cards.size()) ? m_cards[size_t(row)] : nullptr;
}

int TQuickAddModel::rowCount(const QModelIndex &parent) const {
    // A flat list: only the root has rows.
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant TQuickAddModel::data(const QModelIndex &index, int role) const {
    const TCardInfoItem *card = Card(index.row());
    if (!card)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // The title, three spaces, then the collector code.
        return ToQ(TitleText(*card, true)) + QStringLiteral("   ") +
               ToQ(std::string_view(card->CollectorCode));
    case CardRole:
        // The role that THoverPicture::ForView is given below, so hovering a row can show that
        // card.
        return QVariant::fromValue(static_cast<const TCardInfoItem *>(card));
    default:
        return {};
    }
}

TQuickAddBox::TQuickAddBox(TUiContext &context, QWidget *deckEditor)
    : TBorderlessForm(deckEditor, TKind::Dialog), m_context(context), m_deckEditor(deckEditor) {
    setObjectName("fmQuickAdd");
    // Non-modal, so the deck editor stays usable while the box is open.
    setModal(false);
    // A caption bar and a work area in the theme's colours, as the tool windows have.
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(3, 3, 3, 3);
    frame->setSpacing(3);
    m_titleBar = new TCaptionBar(this);
    m_titleBar->setObjectName("PATitleBar");
    m_titleBar->setFixedHeight(26);
    AddDragHandle(m_titleBar);
    m_client = new TEZTexturePanel(this);
    m_client->setObjectName("PAClient");
    m_client->SetBevelOuter(TBevelCut::bvNone);
    frame->addWidget(m_titleBar);
    frame->addWidget(m_client, 1);
    auto *layout = new QVBoxLayout(m_client);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    m_fieldLabel = NewTransparentLabel(m_client);
    m_fieldLabel->setObjectName("LAQuickAddField");
    SetPixelFont(m_fieldLabel, 12, true);
    m_field = new QLineEdit(m_client);
    m_field->setObjectName("EDQuickAdd");
    m_field->setClearButtonEnabled(true);
    // The filter takes the navigation and Enter keys, because the list never gets the focus.
    m_field->installEventFilter(this);
    m_model = new TQuickAddModel(this);
    m_list = new QListView(m_client);
    m_list->setObjectName("LVQuickAdd");
    m_list->setModel(m_model);
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The keys stay in the field; the list is chosen with the arrows from there or clicked.
    m_list->setFocusPolicy(Qt::NoFocus);
    THoverPicture::ForView(context, m_list, TQuickAddModel::CardRole);
    m_keys = NewTransparentLabel(m_client);
    m_keys->setObjectName("LAQuickAddKeys");
    m_keys->setWordWrap(true);
    SetPixelFont(m_keys, 11, false);
    m_status = NewTransparentLabel(m_client);
    m_status->setObjectName("LAQuickAddStatus");
    SetPixelFont(m_status, 12, true);
    // Read out when it changes, so a screen reader user hears what was added.
    m_status->setAccessibleName(QString());
    layout->addWidget(m_fieldLabel);
    layout->addWidget(m_field);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_keys);
    layout->addWidget(m_status);
    // The label's mnemonic moves the focus to the field.
    m_fieldLabel->setBuddy(m_field);

    connect(m_field, &QLineEdit::textChanged, this, &TQuickAddBox::Search);
    // A double click on a line adds it, as Enter does.
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // The clicked row is made current first, because AddCurrent reads the current row; a
        // double click never adds to the scratch pad.
        m_list->setCurrentIndex(index);
        AddCurrent(false);
    });
    connect(&context, &TUiContext::LanguageChanged, this, &TQuickAddBox::ApplyLanguage);
    connect(&context, &TUiContext::ColorsChanged, this, &TQuickAddBox::ApplyColors);
    resize(440, 350);
    ApplyLanguage();
    ApplyColors();
}

void TQuickAddBox::ApplyColors() {
    const TColorManager &colors = m_context.Colors();
    ApplyColorSet(colors.CaptionBar, {m_titleBar, m_titleBar->Caption()});
    ApplyColorSet(colors.ClientArea, {m_client, m_fieldLabel, m_keys, m_status});
    update();
}

void TQuickAddBox::ApplyLanguage() {
    const QString caption = m_context.QMsg(TMsg::msgQuickAddCaption);
    m_titleBar->SetCaptionText(caption);
    setWindowTitle(caption);
    setAccessibleName(caption);
    m_fieldLabel->setText(m_context.QMsg(TMsg::msgQuickAddField));
    m_field->setAccessibleName(m_context.QMsg(TMsg::msgQuickAddField));
    m_list->setAccessibleName(m_context.QMsg(TMsg::msgQuickAddCaption));
    m_keys->setText(m_context.QMsg(TMsg::msgQuickAddKeys));
    // Any old status is in the previous language.
    m_status->clear();
}

void TQuickAddBox::Open() {
    // Over the deck editor's top, centred on it, and whole on the screen.
    const QRect editor = m_deckEditor->frameGeometry();
    // For example, an editor at left 100 and 1000 wide with the box 440 wide gives x = 100 + 280 =
    // 380, and y is 40 pixels below the editor's top.
    QPoint at(editor.left() + (editor.width() - width()) / 2, editor.top() + 40);
    if (const QScreen *screen = m_deckEditor->screen()) {
        const QRect area = screen->availableGeometry();
        // std::clamp needs its low bound no greater than its high bound, and std::max keeps it so.
        // A box wider than the screen therefore sits at the screen's left or top edge.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
    }
    move(at);
    show();
    raise();
    activateWindow();
    m_field->setFocus(Qt::ShortcutFocusReason);
    // Selected, so typing replaces the previous search.
    m_field->selectAll();
}

bool TQuickAddBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Up:
            MoveCurrent(-1);
            return true;
        case Qt::Key_Down:
            MoveCurrent(+1);
            return true;
        case Qt::Key_PageUp:
            // A page step of MaxListed rows; MoveCurrent clamps it to the first or last row.
            MoveCurrent(-MaxListed);
            return true;
        case Qt::Key_PageDown:
            MoveCurrent(+MaxListed);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Shift matters only for deck cards; a story card is added as a story either way.
            AddCurrent(key->modifiers() & Qt::ShiftModifier);
            return true;
        case Qt::Key_Escape:
            close();
            return true;
        default:
            break;
        }
    }
    return TBorderlessForm::eventFilter(watched, event);
}

void TQuickAddBox::Search() {
    // Assumes the card database is loaded.
    TCardDatabase &cards = *m_context.Config().CardDatabase;
    m_model->SetCards(FindCardsByTitleOrNumber(FromQ(m_field->text()),
                                               {&cards.DeckCards, &cards.StoryCards}, MaxListed));
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(0));
    // "Nothing found" appears only for non-blank text; clearing the field clears the status.
    SetStatus(m_model->rowCount() == 0 && !m_field->text().trimmed().isEmpty()
                  ? m_context.QMsg(TMsg::msgQuickAddNothing)
                  : QString());
}

void TQuickAddBox::MoveCurrent(int by) {
    const int count = m_model->rowCount();
    if (count == 0)
        return;
    // With 5 rows, row 3 and by +10, clamp(13, 0, 4) gives 4. With no current row (-1) and by +1,
    // it gives 0.
    const int row = std::clamp(m_list->currentIndex().row() + by, 0, count - 1);
    m_list->setCurrentIndex(m_model->index(row));
}

void TQuickAddBox::AddCurrent(bool toScratchPad) {
    TCardInfoItem *card = m_model->Card(m_list->currentIndex().row());
    if (!card)
        return;
    TDeckSession &session = m_context.DeckSession();
    const QString title = ToQ(TitleText(*card, false));
    // Anything that is not a deck card is added as a story.
    if (!card->IsDeckCard()) {
        session.AddStory(card);
    } else if (toScratchPad) {
        session.AddToScratchPad(card);
    } else {
        // A negative DeckSelection counts as 0. With 9 copies held the deck gets 10; with 10 only
        // the at-most message is shown.
        const int held = std::max(card->DeckSelection, 0);
        if (held >= MaxSteppedQuantity) {
            SetStatus(m_context.QMsg(TMsg::msgQuickAddAtMost) + title);
            return;
        }
        session.SetDeckQuantity(card, held + 1);
    }
    SetStatus(m_context.QMsg(TMsg::msgQuickAdded) + title);
    // The text stays, selected: Enter adds another copy, typing starts the next search.
    m_field->selectAll();
}

void TQuickAddBox::SetStatus(const QString &text) {
    m_status->setText(text);
    // Changing the accessible name along with the text lets screen readers announce the result.
    m_status->setAccessibleName(text);
}
