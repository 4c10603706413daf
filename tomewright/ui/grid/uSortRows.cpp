/*
 * Builds one row per sort level, each with a caption, a list of the offered sort keys and
 * ascending and descending buttons, and keeps the rows in step with a TCardSortEngine. Picking a
 * key or a direction writes it to the engine at once and emits Changed, while Load reads the
 * engine back into the rows. The key lists stay empty until ApplyLanguage fills them, and it then
 * calls Load. m_loading is set while the code itself changes the lists, so that those changes
 * reach neither the engine nor Changed.
 */
#include "grid/uSortRows.h"

#include "app/uUiContext.h"
#include "uAppColorsQt.h"
#include "uBorderlessForm.h"
#include "uFlatButtons.h"
#include "uSortClasses.h"
#include "uTextBridge.h"
#include "widgets/uBitmapCache.h"

#include <QComboBox>
#include <QLabel>

namespace {

// Messages of the level captions (one per level) and of the direction hints.
constexpr int kFirstSortMessage = 138;
constexpr int kAscendingHint = 142;
constexpr int kDescendingHint = 143;

} // namespace

TSortRows::TSortRows(TUiContext &context, TCardSortEngine &engine, std::vector<int> keys,
                     QWidget *parent)
    : QWidget(parent), m_context(context), m_engine(engine), m_offeredKeys(std::move(keys)) {
    setObjectName("PASorting");
    for (int level = 0; level < LevelCount; ++level) {
        const size_t l = size_t(level);
        // Rows are 34 pixels apart: level 0 sits at y 8, level 1 at 42, level 2 at 76.
        const int y = 8 + level * 34;
        m_labels[l] = NewTransparentLabel(this);
        m_labels[l]->setObjectName(QStringLiteral("LASort%1").arg(level + 1));
        m_labels[l]->setGeometry(12, y, 190, 24);
        SetPixelFont(m_labels[l], 12, true);
        auto *keyList = new QComboBox(this);
        keyList->setObjectName(QStringLiteral("CBSort%1").arg(level + 1));
        keyList->setGeometry(206, y, 240, 24);
        // The open list shows at least ten items, or every offered key when there are more.
        keyList->setMaxVisibleItems(std::max(10, int(m_offeredKeys.size())));
        m_labels[l]->setBuddy(keyList);
        connect(keyList, &QComboBox::currentIndexChanged, this, [this, level, keyList](int index) {
            // Clearing a list sends index -1, and refilling or loading sends indexes that the
            // engine already holds.
            if (m_loading || index < 0)
                return;
            // The item data is the sort key number, not the item's position in the list.
            m_engine.SetKey(level, uint8_t(keyList->itemData(index).toInt()));
            emit Changed();
        });
        m_keys[l] = keyList;
        // Captures level and y by reference, which holds because it is called only within this
        // pass of the loop.
        const auto newDirection = [&](const char *name, const char *word, bool descending) {
            auto *b = new TGlyphButton(this);
            b->setObjectName(QStringLiteral("%1%2").arg(name).arg(level + 1));
            b->setFocusPolicy(Qt::StrongFocus);
            b->setGeometry(descending ? 506 : 458, y, 42, 23);
            b->SetHoverGlow(true);
            // Load builds the button's picture names from this word.
            b->setProperty("tw_word", word);
            connect(b, &QAbstractButton::clicked, this,
                    [this, level, descending] { SetDirection(level, descending); });
            return b;
        };
        m_ascending[l] = newDirection("SBAscending", "ASCENDING", false);
        m_descending[l] = newDirection("SBDescending", "DESCENDING", true);
    }
}

void TSortRows::Load() {
    m_loading = true;
    const TBitmapCache &bitmaps = m_context.Bitmaps();
    for (int level = 0; level < LevelCount; ++level) {
        const size_t l = size_t(level);
        const int index = m_keys[l]->findData(int(m_engine.Key(level)));
        // An engine key that is not offered shows the first item; since m_loading is set, that
        // item is not written back to the engine.
        m_keys[l]->setCurrentIndex(index >= 0 ? index : 0);
        const bool descending = m_engine.Direction(level) == TSortDirection::sdDescending;
        for (TGlyphButton *b : {m_ascending[l], m_descending[l]}) {
            const std::string word = b->property("tw_word").toString().toStdString();
            const bool selected = (b == m_descending[l]) == descending;
            const QPixmap &up = bitmaps.Bitmap("B4223_" + word + "_UP");
            const QPixmap &down = bitmaps.Bitmap("B4223_" + word + "_DOWN");
            // The chosen button shows its down picture even at rest, so the current direction
            // looks pressed.
            b->SetPictures(selected ? down : up, down);
            b->setChecked(selected);
        }
    }
    m_loading = false;
}

void TSortRows::SetDirection(int level, bool descending) {
    const uint8_t wanted = descending ? TSortDirection::sdDescending : TSortDirection::sdAscending;
    // Clicking the direction already chosen leaves the engine alone and emits no Changed.
    if (m_engine.Direction(level) == wanted)
        return;
    m_engine.SetDirection(level, wanted);
    Load();
    emit Changed();
}

void TSortRows::ApplyLanguage() {
    m_loading = true;
    const int language = m_context.Language();
    for (int level = 0; level < LevelCount; ++level) {
        const size_t l = size_t(level);
        const QString caption = m_context.QMsg(kFirstSortMessage + level);
        m_labels[l]->setText(caption);
        m_keys[l]->setAccessibleName(caption);
        // Clearing drops the current item, so the Load below selects the engine's key again.
        m_keys[l]->clear();
        for (int key : m_offeredKeys)
            m_keys[l]->addItem(ToQ(SortKeyTable[key].Captions[language]), key);
        const QString number = QString::number(level + 1);
        m_ascending[l]->setToolTip(m_context.QMsg(kAscendingHint));
        // The level number is added so that a screen reader tells apart the same buttons of
        // different levels.
        m_ascending[l]->setAccessibleName(m_context.QMsg(kAscendingHint) + ' ' + number);
        m_descending[l]->setToolTip(m_context.QMsg(kDescendingHint));
        m_descending[l]->setAccessibleName(m_context.QMsg(kDescendingHint) + ' ' + number);
    }
    m_loading = false;
    Load();
}

void TSortRows::ApplyColors() {
    // Only the captions take the client area colours.
    ApplyColorSet(m_context.Colors().ClientArea,
                  std::vector<QWidget *>(m_labels.begin(), m_labels.end()));
}
