// The card text window: the card the user points at in any browser or deck list, drawn as a
// mock-up (cost, icons, title, type, text, faction, resources, collector number) with its
// erratum, available quantity, illustrator and other editions below, and a menu that copies
// the card's texts to the clipboard. Story cards have a layout of their own.
#pragma once

#include "grid/uCardMetaType.h"
#include "uCardClasses.h"

#include "display/uCardDisplayPictures.h"
#include "widgets/uToolForm.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

class QCheckBox;
class QLabel;
class TRichTextView;
class TThemedMenu;

// The text of the card text view: the game text, then the extra (flavour) text after one or
// two line breaks; a leading space when the markup opens with an icon or faction tag, so
// the first picture does not sit against the view's edge.
std::string GameTextMarkup(const std::string &markup, const std::string &extra);
// The text of the erratum view: the illustrator line, the available quantity line, the
// other editions with their quantities, then the erratum itself.
std::string ErratumMarkup(const TCardInfoItem &card, int language);
// Renders card markup into a view (cleared first), in the view's styles 0 (normal), 1
// (heading), 3 (bold), 6 (italic), 7 (bold italic) and 8 (flavour); icons from
// smallIcons, story boosts (for a card with story icons) from boosts.
void RenderCardMarkup(TRichTextView &view, std::string_view markup, const TCardInfoItem *card,
                      const TImageList &smallIcons, const TImageList &boosts);

class TfmCardDisplay : public TToolForm {
    Q_OBJECT
  public:
    static constexpr int ClientWidth = 286;
    static constexpr int HeightWithErratum = 521;
    static constexpr int HeightWithoutErratum = 365;

    explicit TfmCardDisplay(TUiContext &context, QWidget *parent = nullptr);
    ~TfmCardDisplay() override;

    // The normal and the story layout; showing the card already shown does nothing.
    virtual void ShowCard(const TCardInfoItem *card);
    virtual void ShowStoryCard(const TCardInfoItem *card);
    // Hides the card panel and the erratum view and forgets the card.
    virtual void ClearCard();
    const TCardInfoItem *CurrentCard() const { return m_card; }
    // How many times a card was laid out (showing the same card again lays out nothing).
    int RenderCount() const { return m_renderCount; }

    // The text a clipboard menu entry (0-7, in menu order) copies for the card shown; ""
    // for a heading or when no card is shown.
    std::string ExportText(int entry) const;
    void SetErratumVisible(bool visible);
    bool ErratumVisible() const;

    void LoadPosition() override;
    void SavePosition() override;
    void ApplyLanguage() override;
    void ApplyColors() override;

    TRichTextView *TextView() const { return m_text; }

  signals:
    // The card shown changed (the card picture window follows it).
    void CardChanged(const TCardInfoItem *card);

  protected:
    void PlaceTitleBar() override;
    void showEvent(QShowEvent *event) override;

  private:
    void BuildCardPanel();
    void Show(const TCardInfoItem *card, bool story);
    void ApplyFactionColors(const TFactionColors &colors);
    void SetIconBoxes(const std::string &icons, int count);
    void SetPicture(QLabel *label, const QPixmap &picture);
    void ShowExportMenu();
    void UpdateStayOnTopPictures();
    void UpdateAccessibleTexts();

    const TCardInfoItem *m_card = nullptr;
    int m_renderCount = 0;
    TCardDisplayPictures &Pictures();

    std::unique_ptr<TCardDisplayPictures> m_pictures;

    TGlyphButton *m_export = nullptr;
    TGlyphButton *m_stayOnTop = nullptr;
    QWidget *m_cardPanel = nullptr;
    QLabel *m_costPicture = nullptr;
    QLabel *m_cost = nullptr;
    QWidget *m_titlePanel = nullptr;
    TRichTextView *m_title = nullptr;
    QLabel *m_faction = nullptr;
    std::array<QLabel *, 5> m_iconBoxes{};
    QWidget *m_idPanel = nullptr;
    QLabel *m_series = nullptr;
    QLabel *m_id = nullptr;
    QLabel *m_skillPicture = nullptr;
    QLabel *m_skill = nullptr;
    QLabel *m_subtype = nullptr;
    QLabel *m_cardType = nullptr;
    TRichTextView *m_text = nullptr;
    std::array<QLabel *, 2> m_resources{};
    QLabel *m_transient = nullptr;
    QCheckBox *m_erratumBox = nullptr;
    TRichTextView *m_erratum = nullptr;
    QColor m_caption{Qt::black};
};
