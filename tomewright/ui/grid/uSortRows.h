// The sorting page of the card and story browsers: the four levels of a sort engine, each a
// caption, a list of sort keys and the ascending / descending picture buttons. A change is
// written to the engine at once and announced by Changed, after which the window sorts its
// cards again.
#pragma once

#include <QWidget>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class TCardSortEngine;
class TGlyphButton;
class TUiContext;

class TSortRows : public QWidget {
    Q_OBJECT
  public:
    static constexpr int LevelCount = 4;

    // keys: the sort keys the lists offer, in list order. The engine outlives the rows.
    TSortRows(TUiContext &context, TCardSortEngine &engine, std::vector<int> keys, QWidget *parent);

    // Shows the engine's keys and directions (a key the lists do not offer shows the first
    // entry; the engine keeps sorting by it).
    void Load();
    // Captions, key names and hints in the interface language, then Load.
    void ApplyLanguage();
    void ApplyColors();

    QComboBox *KeyList(int level) const { return m_keys[size_t(level)]; }
    TGlyphButton *AscendingButton(int level) const { return m_ascending[size_t(level)]; }
    TGlyphButton *DescendingButton(int level) const { return m_descending[size_t(level)]; }

  signals:
    // A key or a direction of the engine changed.
    void Changed();

  private:
    void SetDirection(int level, bool descending);

    TUiContext &m_context;
    TCardSortEngine &m_engine;
    std::vector<int> m_offeredKeys;
    bool m_loading = false;
    std::array<QLabel *, LevelCount> m_labels{};
    std::array<QComboBox *, LevelCount> m_keys{};
    std::array<TGlyphButton *, LevelCount> m_ascending{};
    std::array<TGlyphButton *, LevelCount> m_descending{};
};
