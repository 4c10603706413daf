/*
 * Builds the deck sorting window: one row per level with a key selector and an
 * ascending/descending pair, all read from the configuration's deck sort engine. The directions
 * live in a working array that SetDirection changes and ShowDirection draws, while the keys stay
 * in the selectors. Confirm copies both into the engine and accepts, and Execute then saves the
 * configuration. Cancel leaves the engine untouched.
 */
#include "deck/ufmDeckSorting.h"
#include "app/uUiLog.h"

#include "app/uUiContext.h"
#include "uAppLanguages.h"
#include "uFlatButtons.h"
#include "uSortClasses.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"
#include "widgets/uBitmapCache.h"
#include "widgets/ufmMessageDlg.h"

#include <QButtonGroup>
#include <QComboBox>

namespace {
constexpr int kCaption = 108;
constexpr int kCancel = 109;
constexpr int kFirstLevel = 110; // "First sort order" ... "Fourth sort order"
constexpr int kAscendingHint = 114;
constexpr int kDescendingHint = 115;

constexpr int kWidth = 520;
constexpr int kRowTop = 14;
// Rows start 14 pixels down and sit 34 apart, so level 3 is at y = 14 + 3 × 34 = 116.
constexpr int kRowHeight = 34;
} // namespace

TfmDeckSorting::TfmDeckSorting(TUiContext &context, QWidget *parent)
    : TDeckDialog(context, QStringLiteral("fmDeckSorting"), parent) {
    SetCaption(context.QMsg(kCaption));
    TEZTexturePanel *client = ClientPanel();
    const TDeckSortEngine &engine = context.Config().DeckSortEngine();
    const int language = context.Language();

    for (int level = 0; level < LevelCount; ++level) {
        const size_t l = size_t(level);
        const int y = kRowTop + level * kRowHeight;
        const QString caption = context.QMsg(kFirstLevel + level);
        m_labels[l] = NewLabel(client, QStringLiteral("LASortOrder%1").arg(level + 1), caption);
        m_labels[l]->setGeometry(12, y, 190, 24);

        auto *keys = new QComboBox(client);
        keys->setObjectName(QStringLiteral("CBSortOrder%1").arg(level + 1));
        keys->setAccessibleName(caption);
        keys->setGeometry(206, y, 200, 24);
        keys->setMaxVisibleItems(SortKeyCount);
        // The selectors keep the application's colours, whatever the theme of the window.
        KeepApplicationColors(keys);
        for (int key = 0; key < SortKeyCount; ++key)
            keys->addItem(ToQ(SortKeyCaption(key, language)), key);
        // A key outside the list shows the empty entry.
        const int index = keys->findData(int(engine.Key(level)));
        keys->setCurrentIndex(index >= 0 ? index : 0);
        m_labels[l]->setBuddy(keys);
        m_keys[l] = keys;

        // Any engine direction other than descending is shown and kept as ascending, so the
        // working array holds only those two values.
        m_directions[l] = engine.Direction(level) == TSortDirection::sdDescending
                              ? TSortDirection::sdDescending
                              : TSortDirection::sdAscending;
        // Each level gets its own exclusive group, owned by the window, so checking one button of
        // the pair unchecks the other.
        auto *group = new QButtonGroup(this);
        // The helper captures the row's level, y and caption by reference while the loop runs. The
        // click handler copies level and direction by value, because it runs long after the loop
        // has ended.
        const auto newDirection = [&](const char *name, int x, int hint, uint8_t direction) {
            auto *b = new TGlyphButton(client);
            b->setObjectName(QStringLiteral("%1%2").arg(name).arg(level + 1));
            b->setGeometry(x, y, 42, 23);
            b->setFocusPolicy(Qt::StrongFocus);
            b->setCheckable(true);
            b->setToolTip(context.QMsg(hint));
            // The level's caption tells the four pairs apart for a screen reader.
            b->setAccessibleName(context.QMsg(hint));
            b->setAccessibleDescription(caption);
            group->addButton(b);
            connect(b, &QAbstractButton::clicked, this,
                    [this, level, direction] { SetDirection(level, direction); });
            return b;
        };
        m_ascending[l] =
            newDirection("SBAscending", 418, kAscendingHint, TSortDirection::sdAscending);
        m_descending[l] =
            newDirection("SBDescending", 464, kDescendingHint, TSortDirection::sdDescending);
        ShowDirection(level);
    }

    // The buttons sit below the last row at 14 + 4 × 34 + 6 = 156. The work area is then 156 + 26
    // + 12 = 194 pixels high, and the two 100-pixel buttons stand at x 148 and 272 around the
    // middle of the 520-pixel width.
    const int buttonsTop = kRowTop + LevelCount * kRowHeight + 6;
    m_ok = NewButton(client, QStringLiteral("BBOk"), QStringLiteral("Ok"));
    m_cancel = NewButton(client, QStringLiteral("BBCancel"), context.QMsg(kCancel));
    m_ok->setGeometry(kWidth / 2 - 112, buttonsTop, 100, 26);
    m_cancel->setGeometry(kWidth / 2 + 12, buttonsTop, 100, 26);
    connect(m_ok, &QAbstractButton::clicked, this, &TfmDeckSorting::Confirm);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    SetDefaultButton(m_ok);

    SetWorkAreaSize(kWidth, buttonsTop + 26 + 12);
    ApplyColors();
    CenterOnScreen();
    m_keys[0]->setFocus();
}

void TfmDeckSorting::SetDirection(int level, uint8_t direction) {
    // A click on the direction already chosen changes nothing and redraws nothing.
    if (m_directions[size_t(level)] == direction)
        return;
    m_directions[size_t(level)] = direction;
    ShowDirection(level);
}

void TfmDeckSorting::ShowDirection(int level) {
    const size_t l = size_t(level);
    const bool descending = m_directions[l] == TSortDirection::sdDescending;
    const TBitmapCache &bitmaps = Context().Bitmaps();
    // The active button shows its highlighted picture.
    const auto show = [&](TGlyphButton *b, const char *word, bool active) {
        // Picture names are built from the word, such as B4223_ASCENDING plus _UP or _DOWN. An
        // active button uses its down picture in both states.
        const std::string name = std::string("B4223_") + word;
        const QPixmap &up = bitmaps.Bitmap(name + "_UP");
        const QPixmap &down = bitmaps.Bitmap(name + "_DOWN");
        b->SetPictures(active ? down : up, down);
        b->setChecked(active);
    };
    show(m_ascending[l], "ASCENDING", !descending);
    show(m_descending[l], "DESCENDING", descending);
}

void TfmDeckSorting::Confirm() {
    TDeckSortEngine &engine = Context().Config().DeckSortEngine();
    // Each level gets its direction before its key.
    for (int level = 0; level < LevelCount; ++level) {
        const size_t l = size_t(level);
        engine.SetDirection(level, m_directions[l]);
        // The key is read from the item data stored when the selector was filled.
        engine.SetKey(level, uint8_t(m_keys[l]->currentData().toInt()));
    }
    accept();
}

bool TfmDeckSorting::Execute(TUiContext &context, QWidget *parent) {
    TfmDeckSorting window(context, parent);
    if (window.exec() != QDialog::Accepted)
        return false;
    // The configuration is saved only after the window is accepted. A failed save is logged and
    // shown, but Execute still returns true because the engine already holds the new order.
    try {
        context.Config().SaveDeckSort();
    } catch (const std::exception &e) {
        // The new order stays in use for this run; the user learns it was not kept.
        qCWarning(lcUiDeck, "The deck sort order was not saved: %s", e.what());
        MessageDialog(std::string(), e.what(), mbOKOnly, TMsgDlgType::mtError, context.Language());
    }
    return true;
}
