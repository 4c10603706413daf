// The deck sorting window: the four levels (key and direction) of the deck sort engine,
// edited on a working copy and given to the engine only when the user confirms.
#pragma once

#include "deck/uDeckDialog.h"

#include <array>
#include <cstdint>

class QComboBox;
class QLabel;
class TFlatButton;
class TGlyphButton;
class TUiContext;

class TfmDeckSorting : public TDeckDialog {
    Q_OBJECT
  public:
    static constexpr int LevelCount = 4;

    // The selectors show the engine's keys, the direction buttons its directions.
    explicit TfmDeckSorting(TUiContext &context, QWidget *parent = nullptr);

    // Shows the window modally; true when the user confirmed a new sort order (the order is
    // then in the configuration's deck sort engine and written to the configuration file).
    static bool Execute(TUiContext &context, QWidget *parent);

    QComboBox *KeySelector(int level) const { return m_keys.at(size_t(level)); }
    TGlyphButton *AscendingButton(int level) const { return m_ascending.at(size_t(level)); }
    TGlyphButton *DescendingButton(int level) const { return m_descending.at(size_t(level)); }
    // The working direction of a level (TSortDirection).
    uint8_t Direction(int level) const { return m_directions.at(size_t(level)); }

  private:
    void SetDirection(int level, uint8_t direction);
    void ShowDirection(int level);
    // Gives the engine the working directions and the selected keys, then closes confirmed.
    void Confirm();

    std::array<uint8_t, LevelCount> m_directions{};
    std::array<QLabel *, LevelCount> m_labels{};
    std::array<QComboBox *, LevelCount> m_keys{};
    std::array<TGlyphButton *, LevelCount> m_ascending{};
    std::array<TGlyphButton *, LevelCount> m_descending{};
    TFlatButton *m_ok;
    TFlatButton *m_cancel;
};
