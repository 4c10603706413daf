// The card text window (its frame: caption bar, close button, position and visibility, and
// the card it shows; the card mock-up is drawn on this frame).
#pragma once

#include "uCardClasses.h"

#include "uToolForm.h"

class TfmCardDisplay : public TToolForm {
    Q_OBJECT
  public:
    explicit TfmCardDisplay(TUiContext &context, QWidget *parent = nullptr);

    // The normal and the story layout; showing the card already shown does nothing.
    virtual void ShowCard(const TCardInfoItem *card);
    virtual void ShowStoryCard(const TCardInfoItem *card);
    // Forgets the card.
    virtual void ClearCard();
    const TCardInfoItem *CurrentCard() const { return m_card; }

  signals:
    // The card shown changed (the card picture window follows it).
    void CardChanged(const TCardInfoItem *card);

  protected:
    const TCardInfoItem *m_card = nullptr;
};
