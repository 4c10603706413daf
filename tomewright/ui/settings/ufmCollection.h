// The collection window: every card of the database that passes four filters (card number,
// rarity, set, owned quantity), with its owned and target quantities, the copies available
// for trade and the copies sought. The player changes quantities with the buttons of the
// grid cells, with digit keys, or for every listed card at once with the row of buttons
// above the grid; backs the collection up to a file of their choice; and puts a trade list
// on the clipboard. Closing the window writes "Collection.txt"; when that file could not be
// read at start, the window writes it only after a change, and keeps the unreadable file
// under a free name first.
#pragma once

#include "grid/uCardGrid.h"
#include "grid/uCardListModel.h"
#include "uBorderlessForm.h"
#include "uFilterClasses.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QSpinBox;
class TCardGrid;
class TCardInfoItem;
class TCardListModel;
class TFlatButton;
class TDeckList;
class TUiContext;
class IDialogServices;

class TfmCollection : public TBorderlessForm {
    Q_OBJECT
  public:
    // The columns of the grid.
    enum TColumn { cFaction, cNumber, cTitle, cOwned, cCopy, cTarget, cHave, cWant, cCount };
    // The operations of the row above the grid, on every listed card.
    enum class TBulk { Minus, One, Two, Three, Plus };

    explicit TfmCollection(TUiContext &context, QWidget *parent = nullptr);
    ~TfmCollection() override;

    // The save dialog of the backup (the standard one unless a test gives its own).
    void SetDialogs(IDialogServices *dialogs) { m_dialogs = dialogs; }
    // The file the window writes when it closes.
    std::string CollectionPath() const;

    // Takes its texts and colours, then runs modally.
    int Execute();

    // Rebuilds the list from the filters, keeping the selected card when still listed.
    void RefreshList();
    const std::vector<TCardInfoItem *> &ListedCards() const { return m_listed; }
    // The card of the selected row, nullptr for none.
    TCardInfoItem *CurrentCard() const;

    // Applies an operation of the row above the grid to the owned (target false) or target
    // quantities of every listed card.
    void ApplyBulk(TBulk operation, bool target);
    // Target = owned for every listed card.
    void CopyAllOwnedToTarget();
    // The backup: a save dialog, then the collection written to the chosen file.
    void Backup();
    // The trade list on the clipboard, then message 337.
    void MakeTradeList();
    // Lists what the collection lacks to build the current deck.
    void ShowDeckLacks();

    void ApplyLanguage() override;
    void ApplyColors() override;

    TCardGrid *Grid() const { return m_grid; }
    TCardListModel *Model() const { return m_model; }
    // The buttons of the row above the grid: owned (target false) or target, by operation;
    // and the copy button.
    TFlatButton *BulkButton(TBulk operation, bool target) const;

  public slots:
    // Closing writes the collection first; a failed write asks whether to stay (message
    // 334): Yes keeps the window open, No closes it without saving. Counts that were not
    // read from an existing collection file are written only when the user changed them,
    // and never over that file: it is renamed first and the user is told its new name.
    void done(int result) override;

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    void BuildFilters();
    void BuildBulkRow();
    void PlaceControls();
    void PlaceBulkRow();
    void FiltersChanged();
    // A press on the minus (-1) or plus (+1) button of a row's owned or target quantity.
    void StepQuantity(int row, TModelColumn::TKind quantity, int step);
    // Target = owned for one row (its copy button).
    void CopyOwnedToTarget(int row);
    // A digit sets the owned quantity of the row; + and - step it.
    void RunKey(int row, TRowKey key, int digit);
    // The row's cells again after its quantities changed.
    void RowChanged(int row);
    // Writes "Collection.txt" (see done); false when the window is to stay open.
    bool WriteCollectionFile();

    TUiContext &m_context;
    IDialogServices *m_dialogs;
    TCardFilters m_filters;
    std::vector<TCardInfoItem *> m_listed;
    bool m_settingUp = true;
    bool m_closing = false;
    // When a collection file exists that could not be read at start: the file bytes of the
    // counts as the window found them, to tell whether the user changed anything.
    std::optional<std::string> m_countsNotFromFile;
    // The collection file text of the counts as the window found them: closing writes the
    // file only when the counts changed.
    std::string m_countsAtOpen;

    TCaptionBar *m_titleBar;
    TFlatButton *m_close;
    TEZTexturePanel *m_toolBar;
    TFlatButton *m_backup;
    TFlatButton *m_trade;
    TFlatButton *m_lacks;
    TEZTexturePanel *m_client;
    std::array<QLabel *, 4> m_filterLabels{};
    QLineEdit *m_number;
    QComboBox *m_rarity;
    QComboBox *m_sets;
    QComboBox *m_ownedOperator;
    QSpinBox *m_ownedValue;
    QLabel *m_bulkLabel;
    QWidget *m_bulkRow = nullptr;
    std::array<TFlatButton *, 5> m_bulkOwned{};
    std::array<TFlatButton *, 5> m_bulkTarget{};
    TFlatButton *m_bulkCopy;
    TCardListModel *m_model;
    TCardGrid *m_grid = nullptr;
};

// What the collection lacks to build the deck: each card with the copies missing, needed and
// owned, in the report window; a deck that lacks nothing says so in a message.
void ShowCollectionLacks(TUiContext &context, const TDeckList &deck, QWidget *parent);
